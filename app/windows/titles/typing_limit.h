// A length limit on what the user types into a text box that leaves text
// set by the program alone. A title read from a file may be longer than the
// box lets a user type; the box's own maximum length would cut it when shown
// and store the cut text when the box is left. A longer text may only get
// shorter.
#pragma once

#include <QLineEdit>
#include <QString>

namespace zk {

// Puts the limit on the box; calling it again changes the limit.
void LimitTyping(QLineEdit* box, int maxLength);
// Shows the text in the box whole, however long it is.
void ShowWholeText(QLineEdit* box, const QString& text);

}  // namespace zk
