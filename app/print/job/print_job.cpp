#include "print/job/print_job.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryFile>
#include <algorithm>
#include <map>
#include <memory>

#include "page/items/page_order.h"
#include "page/items/page_placement.h"
#include "page/items/window_facts.h"
#include "page/metrics/page_metrics.h"
#include "page/render/render_box.h"
#include "print/dialogs/pdf_file_dialog.h"
#include "print/job/item_frame.h"
#include "print/job/job_copies.h"
#include "print/job/print_text_ids.h"
#include "services/core/settings/ini_numbers.h"
#include "services/core/texts/lang.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/printer/printer_device.h"
#include "services/ui/status/ready_state.h"
#include "windows/drawing/picture_ops.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/busy_scope.h"
#include "windows/lists/window_list.h"
#include "windows/registry/kind_registry.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

using settings::toInt32;

// The device rectangle's shrink against the item's rectangle.
constexpr double kDeviceInset = 10;
int16_t kindOf(int16_t window) { return PageWindowFacts(window).kind; }

std::vector<int16_t> jobWindows(PrintMode mode) {
  std::vector<int16_t> job;
  if (mode == PrintMode::kPreviewItems) {
    const PageLayout& layout = pageLayout();
    for (int16_t i = 0; i < layout.itemCount; ++i) job.push_back(layout.item(i).window);
    return job;
  }
  if (mode == PrintMode::kActive) {
    WindowListActive(kKindsAll);
  } else {
    // The active window is chosen at the start.
    WindowChooseList(kKindsAll, kListPrint, -1);
  }
  const WindowList& list = windowList();
  for (int i = 0; i < list.count; ++i) job.push_back(list.at(i));
  return job;
}

// The PDF file the user names is written beside its place under a name of
// its own and takes that place only when the job ended whole, so a failed
// job leaves an old file of that name as it was.
class PdfTarget {
 public:
  // False when the user cancelled.
  bool name(PrinterDevice& printer) {
    qprinter_ = printer.isPdfFile() ? printer.qprinter() : nullptr;
    if (qprinter_ == nullptr) return true;
    const QString proposed = lastName().isEmpty() ? qprinter_->outputFileName() : lastName();
    target_ = printHooks().pdfFileName ? printHooks().pdfFileName(proposed) : QString();
    if (target_.isEmpty()) return false;
    lastName() = target_;
    QTemporaryFile spare(target_ + QStringLiteral(".tmp-XXXXXX"));
    if (!spare.open()) return false;
    spare.setAutoRemove(false);
    written_ = spare.fileName();
    qprinter_->setOutputFileName(written_);
    return true;
  }
  // The job ended (whole or not).
  bool finish(bool whole) {
    if (qprinter_ == nullptr) return whole;
    qprinter_->setOutputFileName(target_);
    if (whole) {
      QFile::remove(target_);
      whole = QFile::rename(written_, target_);
    }
    if (!whole) QFile::remove(written_);
    qprinter_ = nullptr;
    return whole;
  }
  ~PdfTarget() {
    if (qprinter_ != nullptr) finish(false);
  }

 private:
  static QString& lastName() {
    static QString name;
    return name;
  }
  QPrinter* qprinter_ = nullptr;
  QString target_;
  QString written_;
};

}  // namespace

PrintHooks& printHooks() {
  static PrintHooks hooks{PdfAskFileName};
  return hooks;
}

bool PrintCheckPrinter() {
  PrinterDevice& printer = CurrentPrinter();
  if (printer.name().trimmed().isEmpty()) {
    MsgShowById(print_text::kNoPrinter);
    return false;
  }
  if (!printer.hasDevice()) {
    MsgShowById(print_text::kPrinterUnusable);
    return false;
  }
  return true;
}

void PrintTakePage(const PageLayout& layout, std::vector<int16_t>& job, std::vector<int16_t>& page) {
  std::map<int16_t, int16_t> taken;
  std::vector<bool> gone(job.size(), false);
  for (size_t k = 0; k < job.size(); ++k) {
    const int16_t kind = kindOf(job[k]);
    if (taken[kind] < PrintLayoutSlotCount(layout, kind)) {
      ++taken[kind];
      page.push_back(job[k]);
      gone[k] = true;
    }
  }
  // Surplus windows count against the partner kind's slots, the partner's
  // own windows of this page included, as the placement lends them.
  for (size_t k = 0; k < job.size(); ++k) {
    if (gone[k]) continue;
    const int16_t partner = KindTraitsOf(kindOf(job[k])).page.slotPartner;
    if (partner != 0 && taken[partner] < PrintLayoutSlotCount(layout, partner)) {
      ++taken[partner];
      page.push_back(job[k]);
      gone[k] = true;
    }
  }
  if (page.empty() && !job.empty()) {
    page.push_back(job.front());
    gone[0] = true;
  }
  std::vector<int16_t> rest;
  for (size_t k = 0; k < job.size(); ++k)
    if (!gone[k]) rest.push_back(job[k]);
  job = std::move(rest);
}

DeviceRect PrintItemDeviceRect(const InchRect& r) {
  const double dx = PrintResolution(Axis::kAcross);
  const double dy = PrintResolution(Axis::kDown);
  // Items under 10 printer pixels keep one pixel.
  return {toInt32((r.left - PrintMinOffset(Axis::kAcross)) * dx),
          toInt32((r.top - PrintMinOffset(Axis::kDown)) * dy),
          std::max(toInt32(dx * r.width - kDeviceInset), 1),
          std::max(toInt32(dy * r.height - kDeviceInset), 1)};
}

void PrintRenderItem(QPainter& painter, int16_t item) {
  PageLayout& layout = pageLayout();
  layout.deviceRect = PrintItemDeviceRect(layout.item(item).rect);
  PictureBox& box = PagePrintBox();
  WindowRenderForPrint(layout.item(item).window, item, box);
  const DeviceRect& d = layout.deviceRect;
  const QImage& picture = box.picture();
  PbDibCopy(painter, PbRect{d.left, d.top, d.width, d.height}, picture,
            PbRect{0, 0, picture.width(), picture.height()});
  PrintItemFrame(painter, item);
}

void PrintPage(QPainter& painter, int16_t number, int16_t count) {
  if (count == 1) {
    StatShowMessageById(print_text::kPrinting);
  } else {
    StatShowMessage(LangText2(print_text::kPrintingPage, QString::number(number), QString::number(count)));
  }
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.setPen(Qt::black);
  const PageLayout& layout = pageLayout();
  for (int16_t rank = 0; rank < layout.itemCount; ++rank)
    for (int16_t i = 0; i < layout.itemCount; ++i)
      if (layout.item(i).orderKey == rank) PrintRenderItem(painter, i);
  painter.restore();
  StatClearMessage();
}

void PrintBuildPage(QPainter& painter, const std::vector<int16_t>& page, int16_t number, int16_t count) {
  PageLayout& layout = pageLayout();
  layout.itemCount = 0;
  layout.selected = 0;
  for (const int16_t window : page) {
    if (layout.itemCount >= kPageItemsMax) break;
    layout.item(layout.itemCount).window = window;
    PrintAddPageItem(layout, layout.itemCount);
  }
  PrintOrderItems(layout);
  layout.selected = PrintTopItem(layout);
  PrintPage(painter, number, count);
}

bool PrintJob(PrintMode mode) {
  if (!PrintCheckPrinter()) return false;
  std::vector<int16_t> job = jobWindows(mode);
  if (job.empty()) return false;

  std::vector<std::vector<int16_t>> pages;
  while (!job.empty()) PrintTakePage(pageLayout(), job, pages.emplace_back());
  const auto count = static_cast<int16_t>(pages.size());

  PrinterDevice& printer = CurrentPrinter();
  PdfTarget pdf;
  if (!pdf.name(printer)) return false;
  std::unique_ptr<PageSink> sink = printer.openJob();
  if (!sink || !sink->begin(QString())) {
    if (sink) sink->end();
    MsgShowById(print_text::kPrinterUnusable);
    return false;
  }
  bool first = true;
  for (const int16_t number : PrintPageSequence(count, PrintCopiesToRepeat(printer))) {
    if (!first && !sink->newPage()) {
      // A printer error ends the job; what was spooled is closed, never
      // left half open.
      sink->end();
      StatClearMessage();
      MsgShowById(print_text::kPrinterUnusable);
      return false;
    }
    first = false;
    PrintBuildPage(sink->painter(), pages[static_cast<size_t>(number - 1)], number, count);
  }
  const bool ended = sink->end();
  sink.reset();
  return pdf.finish(ended);
}

void PrintCommand(PrintMode mode) {
  BusyScope busy;
  PrintJob(mode);
}

}  // namespace zk
