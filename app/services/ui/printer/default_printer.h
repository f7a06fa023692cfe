// The system's default printer, which the print settings start from.
#pragma once

#include <QString>

namespace zk::settings {}  // namespace zk::settings
