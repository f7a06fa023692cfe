/*
 * Words the messages for windows that could not be read, holding the first failure until the
 * number of windows read is known.
 */
#include "files/paths/file_read.h"

#include "files/paths/file_helpers.h"
#include "files/paths/last_path.h"
#include "files/texts/files_text_ids.h"
#include "services/ui/msgbox/message_box.h"

namespace zk {

void FileShowWindowNotRead(const QString& path, int window) {
  MsgShowById2(files_text::kWindowNotRead, FileNameOf(path), QString::number(window));
}

void FileUnreadWindow::note(int window) {
  // 0 means none noted: after note(3) and note(5), 3 stays.
  if (window_ == 0) window_ = window;
}

void FileUnreadWindow::tell(const QString& path, int windowsRead, TextId refusal) const {
  if (!any()) return;
  if (windowsRead > 0) {
    FileShowWindowNotRead(path, window_);
  } else {
    FileShowNameMsg(refusal, path);
  }
}

}  // namespace zk
