// The printer object that page measures, print jobs and the setup dialogs
// share: the system's default printer, or a PDF file printer when none is
// installed, so that printing and the preview also work on a desktop without
// printers. Tests put in a printer of their own (printerHooks()), which
// prints onto images.
#pragma once

#include <QMarginsF>
#include <QPainter>
#include <QString>
#include <memory>

class QPrinter;

namespace zk {

// One print job's pages. begin and newPage answer false when the device
// refuses (a printer error); end closes the output whatever happened.
class PageSink {
 public:
  virtual ~PageSink() = default;
  virtual bool begin(const QString& documentName) = 0;
  virtual bool newPage() = 0;
  // The page's painter between begin and end, with its origin at the corner
  // of the printable area and one unit per device pixel.
  virtual QPainter& painter() = 0;
  virtual bool end() = 0;
};

class PrinterDevice {
 public:
  virtual ~PrinterDevice() = default;

  // The printer's name as the system lists it; empty when there is none.
  virtual QString name() const = 0;
  // Whether the printer can be drawn on now: a device context.
  virtual bool hasDevice() const = 0;
  // The PDF file printer, whose jobs need a file name.
  virtual bool isPdfFile() const { return false; }
  // Dots per inch across (true) or down; 0 or less when unknown.
  virtual double resolution(bool across) const = 0;
  // Paper width or height in inches; 0 or less when unknown.
  virtual double paperSize(bool across) const = 0;
  // The unprintable edges of the paper, inches.
  virtual QMarginsF minimumMargins() const = 0;
  // More than two colours, and the job is set to print in colour.
  virtual bool isColor() const = 0;

  // The Qt printer behind the device, for the setup dialogs; null for a
  // device that has none.
  virtual QPrinter* qprinter() { return nullptr; }
  // A new job on the device; null when the device cannot print.
  virtual std::unique_ptr<PageSink> openJob() = 0;
};

struct PrinterHooks {
  // The current printer; made from the system on first use when empty.
  std::shared_ptr<PrinterDevice> current;
};
PrinterHooks& printerHooks();

// The current printer (never null).
PrinterDevice& CurrentPrinter();
// Replaces the current printer (print setup chose another).
void SetCurrentPrinter(std::shared_ptr<PrinterDevice> device);

}  // namespace zk
