/*
 * Finds the text for a code in three steps: a line error asks the hook, a known code takes its id
 * from the table, and any other code gets the general text with its number filled in.
 */
#include "services/core/general/error_text.h"

#include <array>
#include <utility>

#include "services/core/texts/lang.h"

namespace zk {
namespace {

constexpr TextId kTextOtherError = 12510;  // takes the code as its argument

// Codes may share a text, as 4 and 10 do. A code with no entry, such as 8, falls through to
// kTextOtherError.
constexpr std::array<std::pair<ErrorCode, TextId>, 23> kErrorTexts{{
    {1, 12600},  {2, 12610},  {3, 12620},  {4, 12630},  {5, 12670},  {6, 12650},  {7, 12660},  {9, 12640},
    {10, 12630}, {13, 12710}, {14, 12770}, {15, 12700}, {16, 12780}, {17, 13400}, {19, 13420}, {20, 13410},
    {21, 13430}, {23, 12501}, {25, 12530}, {27, 12540}, {28, 12550}, {41, 13270}, {42, 14230},
}};
constexpr ErrorCode kLineError = -1;

}  // namespace

ErrorTextHooks& errorTextHooks() {
  static ErrorTextHooks hooks;
  return hooks;
}

void GeneralErrorText(ErrorCode code, TextId& textId, QString& text) {
  if (code == kLineError) {
    // The id is fetched once and kept, so the id and the text handed back belong to the same
    // event.
    textId = errorTextHooks().commEventTextId();
    text = textId != 0 ? LangText(textId) : QString();
    return;
  }
  for (const auto& [known, id] : kErrorTexts) {
    if (known == code) {
      textId = id;
      text = LangText(id);
      return;
    }
  }
  textId = kTextOtherError;
  text = LangText1(kTextOtherError, QString::number(code));
}

}  // namespace zk
