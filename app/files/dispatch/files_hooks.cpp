/*
 * Provides the default hooks: a Qt Open dialog, the zkbase Save As dialog and a log restore that
 * opens nothing. They sit in one table built on first use and returned by reference, so an
 * assignment to a member replaces that default for every later caller.
 */
#include "files/dispatch/files_hooks.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>

#include "files/paths/last_path.h"
#include "services/core/binding/zkbase_exports.h"
#include "services/core/texts/ansi_text.h"
#include "services/ui/savedlg/save_as_dialog.h"

namespace zk {
namespace {

// Explorer style, overwrite prompt, the path must exist, Help button, the
// read-only box hidden.
constexpr int32_t kSaveDialogFlags = 0x80816;

QStringList openWithQt(const QString& title, int16_t helpContext, const QString& filter,
                       const QString& folder, const QString& name) {
  QFileDialog dialog(QApplication::activeWindow(), title, folder);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setNameFilters(savedlg::nameFiltersOf(filter));
  dialog.selectFile(name);
  savedlg::addHelpButton(dialog, QString(), helpContext);
  // Cancelling gives an empty list, for which FileOpenPaths does nothing.
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles();
}

QString saveWithZkbase(const SaveDialogCall& call) {
  // These locals own the bytes whose pointers go to the library, so they must live until the call
  // returns.
  const std::string title = toAnsi(call.title);
  const std::string filter = toAnsi(call.filter);
  // Folder, name and the chosen path are the file system's own bytes.
  const QByteArray folder = QFile::encodeName(call.folder);
  const QByteArray name = QFile::encodeName(call.name);
  void* path = libzkbase::GenFileSaveDlg(0, title.c_str(), filter.c_str(), call.filterIndex, kSaveDialogFlags,
                                         "", call.helpContext, folder.constData(), name.constData());
  return takeSysName(path);
}

}  // namespace

FilesHooks& filesHooks() {
  // The default restore answers 0, which the dispatch takes as not opened.
  static FilesHooks hooks{openWithQt, saveWithZkbase, [](const QString&) { return int16_t{0}; }};
  return hooks;
}

}  // namespace zk
