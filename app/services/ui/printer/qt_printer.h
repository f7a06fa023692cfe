// The printer device on Qt print support: a QPrinter for a printer of the
// system (CUPS), or one that writes a PDF file.
#pragma once

#include <QPrinter>
#include <QString>
#include <memory>

#include "services/ui/printer/printer_device.h"

namespace zk {

// The name under which the PDF file printer is listed.
inline constexpr const char* kPdfPrinterName = "PDF file";

class QtPrinterDevice : public PrinterDevice {
 public:
  // The system printer of that name; the PDF file printer for an empty
  // name or kPdfPrinterName.
  explicit QtPrinterDevice(const QString& printerName = QString());

  // The system's default printer, else the PDF file printer.
  static std::shared_ptr<QtPrinterDevice> systemDefault();

  QString name() const override;
  bool hasDevice() const override;
  bool isPdfFile() const override;
  double resolution(bool across) const override;
  double paperSize(bool across) const override;
  QMarginsF minimumMargins() const override;
  bool isColor() const override;
  QPrinter* qprinter() override { return &printer_; }
  std::unique_ptr<PageSink> openJob() override;

 private:
  // The print-setup dialog chooses among the system's printers and the PDF
  // file printer on this object itself.
  QPrinter printer_;
};

}  // namespace zk
