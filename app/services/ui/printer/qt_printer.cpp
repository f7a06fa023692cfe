#include "services/ui/printer/qt_printer.h"

#include <QPageLayout>
#include <QPrinterInfo>

namespace zk {
namespace {

// A job on a QPrinter. The page margins are the printer's minimum margins
// and the painter does not draw on the full page, so its origin is the
// corner of the printable area, where the layout measures from.
class QPrinterSink final : public PageSink {
 public:
  explicit QPrinterSink(QPrinter& printer) : printer_(printer) {}
  ~QPrinterSink() override { end(); }

  bool begin(const QString& documentName) override {
    printer_.setDocName(documentName);
    printer_.setFullPage(false);
    const QPageLayout layout = printer_.pageLayout();
    printer_.setPageMargins(layout.minimumMargins(), layout.units());
    return painter_.begin(&printer_);
  }
  bool newPage() override { return painter_.isActive() && printer_.newPage(); }
  QPainter& painter() override { return painter_; }
  bool end() override { return !painter_.isActive() || painter_.end(); }

 private:
  QPrinter& printer_;
  QPainter painter_;
};

}  // namespace

QtPrinterDevice::QtPrinterDevice(const QString& printerName) : printer_(QPrinter::HighResolution) {
  const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
  if (printerName.isEmpty() || printerName == QLatin1String(kPdfPrinterName) || info.isNull()) {
    printer_.setOutputFormat(QPrinter::PdfFormat);
  } else {
    printer_.setPrinterName(info.printerName());
  }
}

std::shared_ptr<QtPrinterDevice> QtPrinterDevice::systemDefault() {
  return std::make_shared<QtPrinterDevice>(QPrinterInfo::defaultPrinterName());
}

bool QtPrinterDevice::isPdfFile() const { return printer_.outputFormat() == QPrinter::PdfFormat; }

QString QtPrinterDevice::name() const {
  return isPdfFile() ? QString::fromLatin1(kPdfPrinterName) : printer_.printerName();
}

bool QtPrinterDevice::hasDevice() const {
  if (!printer_.isValid()) return false;
  // A printer that went away since it was chosen has no device any more.
  return isPdfFile() || QPrinterInfo::availablePrinterNames().contains(printer_.printerName());
}

double QtPrinterDevice::resolution(bool /*across*/) const { return printer_.resolution(); }

double QtPrinterDevice::paperSize(bool across) const {
  const QSizeF size = printer_.pageLayout().fullRect(QPageLayout::Inch).size();
  return across ? size.width() : size.height();
}

QMarginsF QtPrinterDevice::minimumMargins() const {
  QPageLayout layout = printer_.pageLayout();
  layout.setUnits(QPageLayout::Inch);
  return layout.minimumMargins();
}

bool QtPrinterDevice::isColor() const {
  if (printer_.colorMode() != QPrinter::Color) return false;
  if (isPdfFile()) return true;
  const QPrinterInfo info = QPrinterInfo::printerInfo(printer_.printerName());
  return !info.isNull() && info.supportedColorModes().contains(QPrinter::Color);
}

std::unique_ptr<PageSink> QtPrinterDevice::openJob() {
  if (!hasDevice()) return nullptr;
  return std::make_unique<QPrinterSink>(printer_);
}

}  // namespace zk
