// A length limit on what the user types into a text box that leaves text
// set by the program alone. A title read from a file may be longer than the
// box lets a user type; the box's own maximum length would cut it when shown
// and store the cut text when the box is left.
#pragma once

#include <QLineEdit>
#include <QValidator>

namespace zk {

class TypingLimit : public QValidator {
 public:
  TypingLimit(QLineEdit* box, int maxLength);
  State validate(QString& input, int& pos) const override;

 private:
  QLineEdit* box_;
  int max_;
};

// Puts the limit on the box (the box owns it).
void LimitTyping(QLineEdit* box, int maxLength);

}  // namespace zk
