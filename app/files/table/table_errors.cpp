/*
 * Turns a failed table read or write into one message, chosen by the code, the direction and the
 * number of windows already read.
 */
#include "files/table/table_errors.h"

#include "files/paths/file_helpers.h"
#include "files/paths/file_read.h"
#include "files/texts/files_text_ids.h"
#include "services/ui/msgbox/message_box.h"
#include "zktable.h"

namespace zk {

void CsvShowError(int16_t code, TableDirection direction, const QString& path, int windowsRead) {
  // Tested before the code, so it overrides the messages below: with 2 windows read, it names
  // window 3.
  if (direction == TableDirection::kReading && windowsRead > 0) {
    FileShowWindowNotRead(path, windowsRead + 1);
    return;
  }
  switch (code) {
    case CSV_ERR_MEMORY:
      FileShowNameMsg(files_text::kTableNotCurves, path);
      return;
    case CSV_ERR_HEADER:
      FileShowNameMsg(files_text::kTableNoCurve, path);
      return;
    case CSV_ERR_END_OF_FILE:
      FileShowNameMsg(files_text::kTableBadCurve, path);
      return;
    // The codes above show the same message in both directions; only here does the direction
    // matter.
    default:
      if (direction == TableDirection::kReading) {
        FileShowNameMsg(files_text::kTableNotRead, path);
      } else {
        MsgShowById(files_text::kTableNotCreated);
      }
  }
}

}  // namespace zk
