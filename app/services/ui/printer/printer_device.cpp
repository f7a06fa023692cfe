/*
 * Keeps the one current printer, made from the system default whenever the slot is found empty.
 */
#include "services/ui/printer/printer_device.h"

#include "services/ui/printer/qt_printer.h"

namespace zk {

PrinterHooks& printerHooks() {
  static PrinterHooks hooks;
  return hooks;
}

// Do not keep the reference across SetCurrentPrinter, which may destroy the old device.
PrinterDevice& CurrentPrinter() {
  auto& current = printerHooks().current;
  if (!current) current = QtPrinterDevice::systemDefault();
  return *current;
}

void SetCurrentPrinter(std::shared_ptr<PrinterDevice> device) { printerHooks().current = std::move(device); }

}  // namespace zk
