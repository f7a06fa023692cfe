// By hand (--gtest_also_run_disabled_tests): the preview redrawn after one
// of four heavy items moved, against drawing the whole page, and the page
// printed to a PDF file. Each item draws 54000 points through the drawing
// surface, as a long waveform does.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "page/render/item_render.h"
#include "print/job/print_job.h"
#include "print/preview/preview_coords.h"
#include "print/preview/preview_page.h"
#include "print/tests/print_fixture.h"
#include "services/ui/printer/qt_printer.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

// Measures in milliseconds three ways of drawing one page of four heavy waveforms: the whole
// preview, the preview after one item moved, and a PDF print. HeavyKind is its own print face and
// sends both preview and print through the same draw routine, so the three times cover comparable
// work. The steps build on each other: the page is laid out and fully drawn once before the move
// is timed. The times are printed and not checked against a limit.
constexpr int kPoints = 54000;

class HeavyKind : public DocumentKind, public PrintFace {
 public:
  explicit HeavyKind(KindTraits traits) : DocumentKind(std::move(traits)) {}
  PrintFace* print() override { return this; }
  void renderForPrint(int16_t, int16_t item, PictureBox& box) override {
    draw(box, PrintItemGraphRect(box, PrintRenderWidth(), PrintRenderHeight(), item));
  }
  void renderForPreview(int16_t, int16_t item, PictureBox& box) override {
    draw(box, PrevDrawItemBands(box, 640, 320, item));
  }

 private:
  static void draw(PictureBox& box, const PbRect& r) {
    PictureDc dc(box);
    dc->setPen(0x00FF0000, 1);
    const int32_t w = r.right - r.left;
    const int32_t h = r.bottom - r.top;
    dc->moveTo(r.left, r.top + h / 2);
    // 7919 leaves 919 modulo 1000, which shares no factor with 1000, so the heights run through
    // 1000 different steps before repeating: i = 1 gives 919, i = 2 gives 838. The product i * w
    // is widened to 64 bits because at 54000 points it would pass 32 bits once w nears 40000.
    for (int i = 1; i < kPoints; ++i)
      dc->lineTo(r.left + static_cast<int32_t>(static_cast<int64_t>(i) * w / kPoints),
                 r.top + static_cast<int32_t>((i * 7919 % 1000) * h / 1000));
  }
};

class PreviewBenchmark : public test::PrintTest {};

TEST_F(PreviewBenchmark, DISABLED_RedrawAfterAMoveAgainstTheWholePageAndPrintingIt) {
  KindRegister(std::make_shared<HeavyKind>(KindTraitsOf(kKindWaveform)));
  layout.marginLeft = layout.marginTop = layout.marginRight = layout.marginBottom = 0.5f;
  layout.previewScale = 425.0f * 15 / 8.5f / 1440;
  PictureBox picture;
  PbSetSizePixels(picture, 425, 550);
  PreviewPage page(picture);
  const InchRect places[4] = {
      {0.6f, 0.6f, 3.5f, 2.5f}, {4.3f, 0.6f, 3.5f, 2.5f}, {0.6f, 5, 3.5f, 2.5f}, {4.3f, 5, 3.5f, 2.5f}};
  for (int16_t i = 0; i < 4; ++i) {
    const int16_t n = open(kKindWaveform, 0, 640, 320);
    PageItem& it = layout.item(i);
    it.window = n;
    it.rect = places[i];
    it.orderKey = i;
    it.graphFraction = 1;
    it.pixelRect = PrevItemToPixels(layout, page.size(), it.rect);
  }
  layout.itemCount = 4;
  layout.selected = 3;

  QElapsedTimer clock;
  clock.start();
  page.redrawAll();
  const double whole = static_cast<double>(clock.nsecsElapsed()) / 1e6;

  // The erase needs the place the item is leaving, so the rectangle is copied before the shift
  // overwrites it.
  const InchRect old = layout.item(3).rect;
  layout.item(3).rect.left -= 0.2f;
  layout.item(3).pixelRect = PrevItemToPixels(layout, page.size(), layout.item(3).rect);
  clock.restart();
  page.eraseItem(3, old);
  page.renderMarked();
  const double moved = static_cast<double>(clock.nsecsElapsed()) / 1e6;

  QTemporaryDir dir;
  auto pdf = std::make_shared<QtPrinterDevice>();
  SetCurrentPrinter(pdf);
  ScopedHooks<PrintHooks> hooks(printHooks());
  // The lambda holds dir by reference, so the job must run while dir lives; QTemporaryDir removes
  // the folder and the PDF at the end of the test.
  hooks->pdfFileName = [&](const QString&) { return dir.filePath(QStringLiteral("bench.pdf")); };
  clock.restart();
  ASSERT_TRUE(PrintJob(PrintMode::kPreviewItems));
  const double printed = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  std::printf("whole page %.1f ms, after a move %.1f ms (%.2f of it), printed to PDF %.1f ms\n", whole, moved,
              moved / whole, printed);
}

}  // namespace
}  // namespace zk
