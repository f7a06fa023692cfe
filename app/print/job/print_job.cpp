#include "print/job/print_job.h"

#include <unistd.h>

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "file_replace.h"

#include "page/items/page_order.h"
#include "page/items/page_placement.h"
#include "page/items/window_facts.h"
#include "page/metrics/page_metrics.h"
#include "page/render/render_box.h"
#include "print/dialogs/pdf_file_dialog.h"
#include "print/job/item_frame.h"
#include "print/job/job_copies.h"
#include "print/job/print_text_ids.h"
#include "services/core/failure/failure_report.h"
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
// "Path/File access error": a PDF file that cannot be written where the
// user named it is reported as a save there is.
constexpr int16_t kPathFileAccessError = 75;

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

// A PDF the writer finished ends with its trailer, whose last offset names
// the cross-reference table. A file cut short by a full disk lacks the
// trailer, and one that lost bytes on the way has the table elsewhere: the
// PDF writer reports neither.
bool isWholePdf(const std::string& name) {
  QFile file(QFile::decodeName(QByteArray::fromStdString(name)));
  constexpr qint64 kTail = 64;
  if (!file.open(QIODevice::ReadOnly) || file.size() < kTail || !file.seek(file.size() - kTail)) return false;
  static const QRegularExpression trailer(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$"));
  const QRegularExpressionMatch m = trailer.match(QString::fromLatin1(file.read(kTail)));
  bool number = false;
  const qint64 table = m.hasMatch() ? m.captured(1).toLongLong(&number) : -1;
  return number && table < file.size() && file.seek(table) && file.read(4) == "xref";
}

// The PDF file the user names is written beside its place under a name of
// its own and takes that place only when the job ended whole and the file
// is complete, so a failed job leaves an old file of that name as it was.
class PdfTarget {
 public:
  // False when the user cancelled, or when no file can be written there:
  // then the user was told why, as a save into that place tells it.
  bool name(PrinterDevice& printer) {
    QPrinter* qprinter = printer.isPdfFile() ? printer.qprinter() : nullptr;
    if (qprinter == nullptr) return true;
    const QString proposed = lastName().isEmpty() ? qprinter->outputFileName() : lastName();
    const QString target = printHooks().pdfFileName ? printHooks().pdfFileName(proposed) : QString();
    if (target.isEmpty()) return false;
    lastName() = target;
    target_ = QFile::encodeName(target);
    const int fd = replace::createReplacement(target_.constData(), written_);
    if (fd < 0) {
      const QString reason = QString::fromLocal8Bit(std::strerror(errno));
      MsgProgramFailure(QStringLiteral("PrintJob"), kPathFileAccessError, reason);
      return false;
    }
    ::close(fd);
    qprinter_ = qprinter;
    qprinter_->setOutputFileName(QFile::decodeName(QByteArray::fromStdString(written_.name)));
    return true;
  }
  // The job ended (whole or not); true when its output is in place.
  bool finish(bool whole) {
    if (qprinter_ == nullptr) return whole;
    qprinter_->setOutputFileName(QFile::decodeName(target_));
    qprinter_ = nullptr;
    return replace::putReplacementInPlace(written_, whole && isWholePdf(written_.name));
  }
  ~PdfTarget() { finish(false); }

 private:
  static QString& lastName() {
    static QString name;
    return name;
  }
  QPrinter* qprinter_ = nullptr;
  QByteArray target_;
  replace::Replacement written_;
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
  if (!pdf.finish(ended)) {
    MsgShowById(print_text::kPrinterUnusable);
    return false;
  }
  return true;
}

void PrintCommand(PrintMode mode) {
  BusyScope busy;
  PrintJob(mode);
}

}  // namespace zk
