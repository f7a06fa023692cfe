// The readings as one line of text for scripts and the clipboard: for each
// chosen reading its quoted short label, its value in scientific notation
// with the resolution the instrument gave, and its quoted unit, separated by
// tabs, two tabs between readings.
#pragma once

#include <QString>

namespace zk {

// The text of the selected readings in slot order; empty when none is.
QString MetReadingsText();

}  // namespace zk
