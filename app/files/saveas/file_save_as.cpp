#include "files/saveas/file_save_as.h"

#include <QCoreApplication>

#include "files/dispatch/files_hooks.h"
#include "files/dispatch/save_by_ext.h"
#include "files/saveas/save_as_offer.h"
#include "files/texts/files_text_ids.h"
#include "services/core/errors/run_error.h"
#include "services/core/failure/failure_report.h"
#include "services/core/texts/lang.h"
#include "services/ui/status/ready_state.h"
#include "windows/lifecycle/busy_scope.h"
#include "windows/lists/window_list.h"

namespace zk {
namespace {

bool chooseWindows(int16_t window) {
  if (WindowCountOfKind(0) < 2) {
    WindowListActive(kKindsAll);
  } else {
    WindowChooseList(kKindsAll, kListSave, window);
  }
  return windowList().count > 0;
}

bool saveChosen() {
  const WindowList list = windowList();
  const LastFilePath last = FileLastPath();
  const SaveAsOffer offer = FileSaveAsOffer(list, last);
  QString folder = last.folder;
  if (folder.size() > 1 && folder.endsWith(u'/')) folder.chop(1);
  const SaveDialogCall call{LangText(files_text::kSaveTitle),
                            offer.filter,
                            offer.preselect,
                            static_cast<int16_t>(files_text::kSaveTitle),
                            folder,
                            offer.name};
  QString path;
  for (;;) {
    // The name chosen is the name written: trimmed, it would be another
    // file, which the dialog never asked about replacing.
    path = filesHooks().saveDialog(call);
    QCoreApplication::processEvents();
    if (path.isEmpty()) break;
    if (FileSaveByExt(path, offer.allowedTypes, list, false)) break;
  }
  if (path.isEmpty()) return false;
  FileSplitLastPath(path);
  return true;
}

}  // namespace

bool FileSaveAsDialog(int16_t window) {
  bool written = false;
  try {
    if (chooseWindows(window)) written = saveChosen();
  } catch (const RunError& e) {
    // The writers replace a file only when complete, so the user's file
    // stays as it was and nothing needs deleting.
    MsgProgramFailure(QStringLiteral("FileSaveAsDialog"), static_cast<int16_t>(e.number()),
                      QString::fromStdString(e.what()));
    written = false;
  }
  StatClearMessage();
  return written;
}

void FileSaveAsCommand() {
  const BusyScope busy;
  FileSaveAsDialog(WindowActiveGet());
}

}  // namespace zk
