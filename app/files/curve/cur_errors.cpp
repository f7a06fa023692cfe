/*
 * Turns a curve library code into what the user is told. Codes with a text of their own show it at
 * once, for reads and writes alike, and leave `unread` untouched; the others are told by whether a
 * save or a read failed and how many windows stand.
 */
#include "files/curve/cur_errors.h"

#include "files/paths/file_helpers.h"
#include "files/paths/file_read.h"
#include "files/texts/files_text_ids.h"
#include "services/ui/msgbox/message_box.h"
#include "zktrace.h"

namespace zk {

void CurReportError(const ZkFile& file, int16_t code, bool writing, const QString& path, int windowsRead,
                    FileUnreadWindow* unread) {
  switch (code) {
    case CUR_ERR_WORK_MEMORY:
    case CUR_ERR_ARRAY_MEMORY:
      MsgShowById(files_text::kCurveMemory);
      return;
    case CUR_ERR_VERSION:
      MsgShowById(files_text::kCurveVersion);
      return;
    case CUR_ERR_WIDTH:
      MsgShowById(files_text::kCurveWidth);
      return;
    case CUR_ERR_TOO_MANY_POINTS:
      MsgShowById1(files_text::kTooManyPoints, QString::number(CUR_MAX_POINTS));
      return;
    case CUR_ERR_COLOUR_TABLE:
      MsgShowById(files_text::kCurveColourTable);
      return;
    case CUR_ERR_KIND:
      MsgShowById(files_text::kCurveKind);
      return;
    default:
      break;
  }
  if (writing) {
    MsgShowById(files_text::kNotSaved);
  } else if (unread != nullptr) {
    // The window after those that stand: with 2 read, window 3 is noted.
    unread->note(windowsRead + 1);
  } else if (windowsRead > 0) {
    FileShowWindowNotRead(path, windowsRead + 1);
  } else {
    // Reached only by a read with no window standing, so the whole file is refused.
    FileShowNameMsg(file.kind == kFileKindCurve ? files_text::kCurveNotRead : files_text::kContainerNotLoaded,
                    path);
  }
}

}  // namespace zk
