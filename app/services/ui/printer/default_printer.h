// The system's default printer, which the print settings start from.
#pragma once

#include <QString>

namespace zk::settings {

// The name of the default printer, trimmed; empty when none is set.
QString IniDefaultPrinter();

}  // namespace zk::settings
