// The state of check boxes and option buttons as the forms read and set it.
#pragma once

#include <QAbstractButton>

namespace zk {

// A check box ticked or an option button chosen.
bool GeneralGetCheck(const QAbstractButton& control);
void GeneralSetCheck(QAbstractButton& control, bool flag);

}  // namespace zk
