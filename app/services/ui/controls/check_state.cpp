/*
 * Reads and sets the checked state of a button through Qt's isChecked and setChecked.
 */
#include "services/ui/controls/check_state.h"

namespace zk {

bool GeneralGetCheck(const QAbstractButton& control) { return control.isChecked(); }

void GeneralSetCheck(QAbstractButton& control, bool flag) { control.setChecked(flag); }

}  // namespace zk
