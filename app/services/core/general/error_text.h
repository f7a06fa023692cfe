// The message text of a program error or result code: the instrument link's
// errors (1 to 14, and -1 for a line error) and the program's own results,
// which are also the status numbers of the automation server.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "zktexts.h"

namespace zk {

using ErrorCode = int16_t;

struct ErrorTextHooks {
  // The text id of the pending line event, 0 when there is nothing to say.
  // The serial command layer replaces the neutral default.
  std::function<TextId()> commEventTextId = [] { return TextId{0}; };
};
ErrorTextHooks& errorTextHooks();

// Fills the text id of `code` and its text (empty when the id is 0). A code
// without its own text gets a general text that names the code.
void GeneralErrorText(ErrorCode code, TextId& textId, QString& text);

}  // namespace zk
