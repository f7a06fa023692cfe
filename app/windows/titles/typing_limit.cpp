#include "titles/typing_limit.h"

namespace zk {

TypingLimit::TypingLimit(QLineEdit* box, int maxLength) : QValidator(box), box_(box), max_(maxLength) {}

QValidator::State TypingLimit::validate(QString& input, int& /*pos*/) const {
  // Shortening a text that is too long already is always allowed.
  if (input.size() > max_ && input.size() > box_->text().size()) return Invalid;
  return Acceptable;
}

void LimitTyping(QLineEdit* box, int maxLength) { box->setValidator(new TypingLimit(box, maxLength)); }

}  // namespace zk
