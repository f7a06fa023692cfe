// Real document windows through the print job: setup windows and a
// waveform window printed to a PDF file with their titles and description
// lines, and setup windows on a printer of two colours in black and white
// only.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "link/comm/link_state.h"
#include "page/model/page_layout.h"
#include "print/job/print_job.h"
#include "services/ui/printer/qt_printer.h"
#include "setup/data/setup_names.h"
#include "setup/tests/setup_windows.h"
#include "setup/views/setup_window.h"
#include "waveform/tests/waveform_windows.h"
#include "windows/description/descr_window.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/table/window_table.h"
#include "zktest/fake_printer.h"
#include "zktest/program_folder.h"
#include "zktest/scripted_message_box.h"
#include "zktest/text_fixture.h"

namespace zk {
namespace {

// Returns only what the child wrote to standard output; standard error and the exit code are not
// looked at. A program that cannot be started or runs past 30 seconds gives an empty string, so a
// caller's search for expected text then fails.
QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  return p.waitForFinished(30000) ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

// The page layout and link state outlive a test, so the fixture sets them before each one and puts
// default values back after it. Otherwise window numbers left in the layout would reach the next
// test.
class PrintDocuments : public ::testing::Test {
 protected:
  PrintDocuments() {
    test::useProgramFolder();
    while (StatBusyDepth() > 0) StatSetReady();
    StatSetReadyFlag(true);
    pageLayout() = PageLayout{};
    linkState().model = InstrumentModel::kP52B;
  }
  ~PrintDocuments() override {
    pageLayout() = PageLayout{};
    linkState() = LinkState{};
  }

  // A setup window with a name and two description lines shown.
  int16_t openSetup(const QString& name, const QString& line1, const QString& line2) {
    const int16_t n = SuWinGet(
        3,
        [&](SetupRecord& r, int16_t) {
          r.memory = 3;
          r.date = 46370.4375;
          r.name = name;
          SetUpdateNameFlag(r);
        },
        false);
    // An ASSERT cannot stand here, because it needs a function that returns void. A failed open is
    // therefore recorded and the helper runs on with window 0.
    EXPECT_NE(n, 0);
    DescrSetLineCount(2, n);
    WindowDescrLineStore(line1, n, 1);
    WindowDescrLineStore(line2, n, 2);
    DescrLoadLines(n);
    // Shown without fitting the band on screen, which paper does not need.
    WindowDescrShownStore(true, n);
    return n;
  }

  // Items are numbered in the order given: {a, b, c} fills items 0 to 2 and leaves a count of 3.
  // The order must suit the places below, where 0 and 1 are for setups and 2 is for a waveform.
  void onThePage(std::initializer_list<int16_t> windows) {
    PageLayout& layout = pageLayout();
    layout.defaultTitle = true;
    layout.itemCount = 0;
    for (const int16_t n : windows) layout.item(layout.itemCount++).window = n;
    // Two setup places side by side, a waveform's under them.
    layout.slot(0) = {kKindSetup, {0.5f, 0.5f, 3.5f, 2.5f}, true, true, 0};
    layout.slot(1) = {kKindSetup, {4.2f, 0.5f, 3.5f, 2.5f}, true, true, 1};
    layout.slot(2) = {kKindWaveform, {0.5f, 3.5f, 7.2f, 4.0f}, true, true, 2};
  }

  // These members are built before the constructor's body and destroyed in reverse after the
  // destructor's, so the windows go while the texts, locale and message boxes still exist.
  test::ShippedTexts texts;
  test::ScopedLocale locale{LocaleValues{}};
  test::ScriptedMessageBox boxes;
  testing::SetupWindows windows;
  testing::WaveformWindows waveforms;
};

TEST_F(PrintDocuments, SetupAndWaveformWindowsPrintToAPdfFileWithTheirTitlesAndDescriptions) {
  const int16_t a =
      openSetup(QStringLiteral("FIRST"), QStringLiteral("Bench one"), QStringLiteral("Probe x10"));
  const int16_t b =
      openSetup(QStringLiteral("SECOND"), QStringLiteral("Bench two"), QStringLiteral("Probe x1"));
  const int16_t c = waveforms.open(500);
  ASSERT_NE(c, 0);
  DescrSetLineCount(1, c);
  WindowDescrLineStore(QStringLiteral("Ramp on input A"), c, 1);
  DescrLoadLines(c);
  WindowDescrShownStore(true, c);
  onThePage({a, b, c});
  // The folder is deleted with this object, so it has to live until both PDF tools have read the
  // file.
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("setups.pdf"));
  auto pdf = std::make_shared<QtPrinterDevice>();
  pdf->qprinter()->setPageSize(QPageSize(QPageSize::A4));
  ScopedHooks<PrinterHooks> printers(printerHooks());
  SetCurrentPrinter(pdf);
  ScopedHooks<PrintHooks> hooks(printHooks());
  hooks->pdfFileName = [&](const QString&) { return file; };
  ASSERT_TRUE(PrintJob(PrintMode::kPreviewItems));

  // The line break in the pattern makes the count exact: "Pages: 1" passes and "Pages: 12" does
  // not, so all three windows must share one page.
  const QString info = run(QStringLiteral("pdfinfo"), {file});
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
  // The last argument, a dash, sends the text to standard output, where run() collects it.
  const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), file, QStringLiteral("-")});
  for (const QString& s :
       {WindowCaptionGet(a), WindowCaptionGet(b), QStringLiteral("Bench one"), QStringLiteral("Probe x10"),
        QStringLiteral("Bench two"), QStringLiteral("Probe x1"), WindowCaptionGet(c),
        QStringLiteral("Ramp on input A")})
    EXPECT_TRUE(text.contains(s)) << s.toStdString() << " in " << text.toStdString();
  EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().join(u'\n').toStdString();
}

TEST_F(PrintDocuments, APrinterOfTwoColoursGetsSetupWindowsInBlackAndWhite) {
  const int16_t a = openSetup(QStringLiteral("MONO"), QStringLiteral("Line"), QStringLiteral("Two"));
  // Neither colour is black or white, so either one reaching the paper unchanged would fail the
  // pixel check below.
  WindowColorSet(0x00800000, a, kSetupBackColour, false);
  WindowColorSet(0x0000FFFF, a, kSetupTextColour, true);
  onThePage({a});
  test::ScopedFakePrinter printer;
  printer->colour = false;
  printer->dpiAcross = printer->dpiDown = 60;
  ASSERT_TRUE(PrintJob(PrintMode::kPreviewItems));
  ASSERT_EQ(printer->pages.size(), 1u);
  const QImage& page = printer->pages[0];
  int black = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const QRgb p = page.pixel(x, y);
      // qRgb() gives full opacity, so a transparent pixel fails as well as a grey or coloured one.
      // The first such pixel ends the test and its place is reported.
      ASSERT_TRUE(p == qRgb(0, 0, 0) || p == qRgb(255, 255, 255)) << x << "," << y;
      black += p == qRgb(0, 0, 0) ? 1 : 0;
    }
  // A blank white page would pass the loop above; the count shows that something was drawn.
  EXPECT_GT(black, 100);
}

}  // namespace
}  // namespace zk
