// Run by hand (configure a RelWithDebInfo or Release build with
// -DZK_BENCHMARKS=ON, build preview_bench and start it): a preview page of
// four real windows, a waveform of four 54000-point traces, its spectrum,
// an instrument screen of pages and a setup, drawn whole, drawn again after
// each item in turn moved a little, and printed to a PDF file. The kinds
// are measured in turns and the least of each is taken, so that a busy
// machine slows all alike; the goal is a move at most a quarter of the
// whole page.
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>

#include "files/tests/workspace_fixture.h"
#include "page/model/page_layout.h"
#include "print/job/print_job.h"
#include "print/preview/preview_coords.h"
#include "print/preview/preview_page.h"
#include "services/ui/printer/qt_printer.h"
#include "windows/drawing/picture_ops.h"

namespace zk::testing {
namespace {

constexpr int kPoints = 54000;
constexpr int kRounds = 7;

std::string loadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string line;
  std::getline(in, line);
  return line;
}

double millisOf(const std::function<void()>& f) {
  QElapsedTimer clock;
  clock.start();
  f();
  return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

class PreviewBench : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    while (StatBusyDepth() > 0) StatSetReady();
    StatSetReadyFlag(true);
    pageLayout() = PageLayout{};
  }
  void TearDown() override {
    pageLayout() = PageLayout{};
    WorkspaceTest::TearDown();
  }
};

TEST_F(PreviewBench, RedrawAfterAMoveAgainstTheWholePageAndPrintingIt) {
  std::printf("load average before: %s\n", loadAverage().c_str());
  const int16_t waveform =
      waveformWindow({rampTrace(kPoints), rampTrace(kPoints), rampTrace(kPoints), rampTrace(kPoints)});
  WindowCursorsSet(true, waveform);
  const int16_t windows[4] = {waveform, spectrumOfActive(waveform), describedPagesScreen(), describedSetup()};
  const char* names[4] = {"waveform", "spectrum", "screen", "setup"};
  for (const int16_t n : windows) ASSERT_NE(n, 0);

  PageLayout& layout = pageLayout();
  layout.marginLeft = layout.marginTop = layout.marginRight = layout.marginBottom = 0.5f;
  layout.previewScale = 425.0f * 15 / 8.5f / 1440;
  PictureBox picture;
  PbSetSizePixels(picture, 425, 550);
  PreviewPage page(picture);
  const InchRect places[4] = {
      {0.6f, 0.6f, 3.5f, 2.5f}, {4.3f, 0.6f, 3.5f, 2.5f}, {0.6f, 5, 3.5f, 2.5f}, {4.3f, 5, 3.5f, 2.5f}};
  for (int16_t i = 0; i < 4; ++i) {
    PageItem& it = layout.item(i);
    it.window = windows[i];
    it.rect = places[i];
    it.orderKey = i;
    it.graphFraction = 1;
    it.pixelRect = PrevItemToPixels(layout, page.size(), it.rect);
  }
  layout.itemCount = 4;

  QTemporaryDir pdfDir;
  auto pdf = std::make_shared<QtPrinterDevice>();
  SetCurrentPrinter(pdf);
  ScopedHooks<PrintHooks> hooks(printHooks());
  hooks->pdfFileName = [&](const QString&) { return pdfDir.filePath(QStringLiteral("bench.pdf")); };

  constexpr double kNone = std::numeric_limits<double>::max();
  double whole = kNone, printed = kNone;
  double moved[4] = {kNone, kNone, kNone, kNone};
  for (int round = 0; round < kRounds; ++round) {
    whole = std::min(whole, millisOf([&] { page.redrawAll(); }));
    for (int16_t i = 0; i < 4; ++i) {
      layout.selected = i;
      PageItem& it = layout.item(i);
      const InchRect old = it.rect;
      it.rect.left += round % 2 == 0 ? -0.2f : 0.2f;
      it.pixelRect = PrevItemToPixels(layout, page.size(), it.rect);
      moved[i] = std::min(moved[i], millisOf([&] {
                            page.eraseItem(i, old);
                            page.renderMarked();
                          }));
    }
  }
  // What was measured, to look at: ZK_PREVIEW_BENCH_PNG=<file>.
  if (const QString shot = qEnvironmentVariable("ZK_PREVIEW_BENCH_PNG"); !shot.isEmpty())
    picture.picture().save(shot);
  // Last: the job places the items on the paper its own way.
  for (int round = 0; round < kRounds; ++round)
    printed = std::min(printed, millisOf([&] { ASSERT_TRUE(PrintJob(PrintMode::kPreviewItems)); }));
  std::printf("least of %d rounds: whole page %.2f ms, printed to PDF %.2f ms\n", kRounds, whole, printed);
  for (int i = 0; i < 4; ++i)
    std::printf("  after the %s moved %.2f ms (%.2f of the whole page)\n", names[i], moved[i],
                moved[i] / whole);
  std::printf("load average after: %s\n", loadAverage().c_str());
  for (const MsgBoxRequest& r : box.requests()) ADD_FAILURE() << r.text.toStdString();
}

}  // namespace
}  // namespace zk::testing
