#include "services/ui/printer/default_printer.h"

#include <QPrinterInfo>

namespace zk::settings {

QString IniDefaultPrinter() { return QPrinterInfo::defaultPrinterName().trimmed(); }

}  // namespace zk::settings
