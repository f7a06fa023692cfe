#include "services/ui/printer/default_printer.h"

#include <QPrinterInfo>

namespace zk::settings {}  // namespace zk::settings
