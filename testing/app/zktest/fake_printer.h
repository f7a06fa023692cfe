// A printer for tests: its measures are whatever the test says, and its jobs
// print onto images, one per page, in printer pixels from the corner of the
// printable area. Installed as the current printer for the test's life.
#pragma once

#include <QImage>
#include <QPainter>
#include <memory>
#include <vector>

#include "services/core/hooks/scoped_hooks.h"
#include "services/ui/printer/printer_device.h"

namespace zk::test {

class FakePrinter : public PrinterDevice {
 public:
  QString printerName = QStringLiteral("Fake");
  bool device = true;
  double dpiAcross = 100;
  double dpiDown = 100;
  double paperWidth = 8.5;
  double paperHeight = 11;
  QMarginsF minimum{0.25, 0.25, 0.25, 0.25};
  bool colour = true;
  // Jobs fail at begin, or at the start of page `failPage` (from 1).
  bool failBegin = false;
  int failPage = 0;

  // The printed pages and the document names of the jobs.
  std::vector<QImage> pages;
  std::vector<QString> documents;

  QString name() const override { return printerName; }
  bool hasDevice() const override { return device; }
  double resolution(bool across) const override { return across ? dpiAcross : dpiDown; }
  double paperSize(bool across) const override { return across ? paperWidth : paperHeight; }
  QMarginsF minimumMargins() const override { return minimum; }
  bool isColor() const override { return colour; }

  std::unique_ptr<PageSink> openJob() override {
    if (!device) return nullptr;
    return std::make_unique<Sink>(*this);
  }

 private:
  class Sink : public PageSink {
   public:
    explicit Sink(FakePrinter& printer) : printer_(printer) {}
    ~Sink() override { end(); }
    bool begin(const QString& documentName) override {
      if (printer_.failBegin) return false;
      printer_.documents.push_back(documentName);
      return startPage();
    }
    bool newPage() override {
      painter_.end();
      return startPage();
    }
    QPainter& painter() override { return painter_; }
    bool end() override {
      if (painter_.isActive()) painter_.end();
      return true;
    }

   private:
    bool startPage() {
      if (printer_.failPage == static_cast<int>(printer_.pages.size()) + 1) return false;
      const QMarginsF& m = printer_.minimum;
      QImage page(static_cast<int>((printer_.paperWidth - m.left() - m.right()) * printer_.dpiAcross),
                  static_cast<int>((printer_.paperHeight - m.top() - m.bottom()) * printer_.dpiDown),
                  QImage::Format_RGB32);
      page.fill(Qt::white);
      page.setDotsPerMeterX(static_cast<int>(printer_.dpiAcross / 0.0254));
      page.setDotsPerMeterY(static_cast<int>(printer_.dpiDown / 0.0254));
      printer_.pages.push_back(page);
      return painter_.begin(&printer_.pages.back());
    }
    FakePrinter& printer_;
    QPainter painter_;
  };
};

// Makes a fake printer the current printer until the scope ends.
class ScopedFakePrinter {
 public:
  // The body runs once the hooks are saved.
  ScopedFakePrinter() { SetCurrentPrinter(printer); }
  FakePrinter* operator->() { return printer.get(); }
  std::shared_ptr<FakePrinter> printer = std::make_shared<FakePrinter>();

 private:
  ScopedHooks<PrinterHooks> saved_{printerHooks()};
};

}  // namespace zk::test
