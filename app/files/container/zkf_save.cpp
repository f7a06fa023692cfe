#include "files/container/zkf_save.h"

#include <QFile>
#include <vector>

#include "files/container/current_file.h"
#include "files/curve/cur_errors.h"
#include "files/curve/cur_save.h"
#include "files/paths/zk_file_object.h"
#include "files/sheet/sheet_work.h"
#include "files/sheet/zks_save.h"
#include "files/texts/files_text_ids.h"
#include "services/core/binding/zksections_exports.h"
#include "services/core/libcheck/library_check.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/progress/progress.h"
#include "services/ui/status/ready_state.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

// Graphs go into curve sections, every other kind into sheet sections.
int16_t sectionTypeOf(int16_t n) {
  FileFace* face = DocumentKindFor(WindowKindOf(n))->file();
  return face && face->section(n) == FileSection::kCurve ? ZKF_TYPE_CURVE : ZKF_TYPE_SHEET;
}

struct Run {
  int16_t type;
  WindowList windows;
};

std::vector<Run> runsOf(const WindowList& list) {
  std::vector<Run> runs;
  for (int i = 0; i < list.count; ++i) {
    const int16_t type = sectionTypeOf(list.at(i));
    if (runs.empty() || runs.back().type != type) runs.push_back({type, {}});
    runs.back().windows.append(list.at(i));
  }
  return runs;
}

bool writeRun(ZkFile& file, const Run& run) {
  if (libzksections::ZkfSectCreate(&file, run.type) != ZKF_OK) return false;
  const bool written = run.type == ZKF_TYPE_SHEET ? ZksSave(file, QString(), run.windows)
                                                  : CurSaveWindows(file, QString(), run.windows);
  return written && libzksections::ZkfSectClose(&file) == ZKF_OK;
}

}  // namespace

bool ZkfSave(const QString& path, const WindowList& list) {
  if (!libcheck::LangCheckLibrariesFor(libcheck::LibraryWork::kContainerFiles)) return false;
  ZkFileObject object(kFileKindContainer);
  ZkFile& file = object.get();
  const QByteArray name = QFile::encodeName(path);
  if (libzksections::ZkfFileCreate(&file, name.constData(), list.count) != ZKF_OK) {
    MsgShowById(files_text::kNotSaved);
    return false;
  }
  const std::vector<Run> runs = runsOf(list);
  int32_t work = 0;
  for (const Run& run : runs)
    work += run.type == ZKF_TYPE_SHEET ? ZksSaveWorkTotal(run.windows) : CurSaveWork(run.windows);
  ProgressStart(work);
  std::vector<int16_t> stored;
  for (const Run& run : runs) {
    if (!writeRun(file, run)) continue;
    for (int i = 0; i < run.windows.count; ++i) stored.push_back(run.windows.at(i));
  }
  ProgressStop();
  // Only a container put in place stores windows; a run that failed was
  // left out of it and its windows stay modified.
  const int16_t closed = libzksections::ZkfFileClose(&file, name.constData());
  StatClearMessage();
  if ((closed != ZKF_OK && closed != ZKF_CLOSE_INCOMPLETE) || stored.empty()) {
    if (closed != ZKF_CLOSE_INCOMPLETE) MsgShowById(files_text::kNotSaved);
    return false;
  }
  ZkfSetCurrentFile(path);
  for (const int16_t n : stored) {
    WindowModifiedSet(false, n);
    WindowSavedStampSet(true, n);
  }
  return true;
}

}  // namespace zk
