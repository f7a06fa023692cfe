/*
 * Turns a status into the lines of its error text; an empty text gives one empty line.
 */
#include "spectrum/views/status_lines.h"

#include "services/core/general/error_text.h"

namespace zk::spectrum {

QStringList FftStatusLines(int16_t status) {
  TextId id = 0;
  QString text;
  GeneralErrorText(status, id, text);
  return text.split(QLatin1Char('\n'));
}

}  // namespace zk::spectrum
