#include "files/paths/file_read.h"

#include "files/paths/last_path.h"
#include "files/texts/files_text_ids.h"
#include "services/ui/msgbox/message_box.h"

namespace zk {

void FileShowWindowNotRead(const QString& path, int window) {
  MsgShowById2(files_text::kWindowNotRead, FileNameOf(path), QString::number(window));
}

}  // namespace zk
