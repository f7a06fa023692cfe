/*
 * Connects the file functions to the program by filling command workers, window and clipboard
 * hooks and one event subscription. Nothing is opened or saved here; the functions run when those
 * tables or the event call them.
 */
#include "files/files_install.h"

#include "files/container/current_file.h"
#include "files/dispatch/open_by_ext.h"
#include "files/files_rules.h"
#include "files/paths/last_path.h"
#include "files/saveas/file_save_as.h"
#include "files/table/table_export.h"
#include "services/core/events/program_events.h"
#include "services/ui/commands/command_registry.h"
#include "windows/clipboard/clipboard_hooks.h"
#include "windows/lifecycle/window_host.h"
#include "windows/table/window_hooks.h"

namespace zk {

void FilesInstall() {
  FilesRulesInstall();
  CommandWorker(Cmd::kFileOpen) = FileOpenCommand;
  CommandWorker(Cmd::kFileSaveAs) = FileSaveAsCommand;
  windowHostHooks().fileSaveAsDialog = [](int16_t window) { FileSaveAsDialog(window); };
  windowHooks().currentFileStamp = ZkfCurrentFileStamp;
  // The table export takes a list, so the single window is wrapped in one; the mode is kCopy where
  // FileSaveByExt passes kSave.
  clipboardHooks().saveTable = [](const QString& path, int16_t window) {
    WindowList list;
    list.append(window);
    return CsvSaveTxt(path, list, TableMode::kCopy);
  };
  // The last-used path read at start also gives the type Save As offers
  // first.
  static EventSubscription lastPath;
  lastPath.connect(&ProgramEvents::lastPathRead, FileSplitLastPath);
}

}  // namespace zk
