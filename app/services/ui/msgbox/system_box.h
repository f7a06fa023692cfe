// The toolkit's own message box with an OK button only, for what the
// program's message box cannot show: failure reports (which may come from
// the program's box itself) and a missing text library (which the program's
// box needs). Lines end in a carriage return in the program's texts. While
// nobody waits at the program (MsgIsUnattended) the box is shown without
// being waited for; while boxes go to standard error (MsgOnStandardError),
// and once the program has begun to end, its text goes there.
#pragma once

#include <QString>

namespace zk {

void SystemErrorBox(const QString& title, const QString& text);
void SystemWarningBox(const QString& title, const QString& text);

}  // namespace zk
