// The paper and printer measures: the defaults without a printer, a fake
// printer's and the PDF file printer's, and the clamping of the margins.
#include <gtest/gtest.h>

#include <QPageSize>

#include "page/metrics/page_metrics.h"
#include "page/tests/page_fixture.h"
#include "services/ui/printer/qt_printer.h"

namespace zk {
namespace {

using test::PageTest;

TEST_F(PageTest, WithoutAPrinterThePageHasItsDefaultsAndZeroMarginsBecomeOneInch) {
  printer->device = false;
  EXPECT_FLOAT_EQ(PrintPageSize(Axis::kAcross), 8.25f);
  EXPECT_FLOAT_EQ(PrintPageSize(Axis::kDown), 11.7f);
  EXPECT_FLOAT_EQ(PrintResolution(Axis::kAcross), 150.0f);
  EXPECT_FLOAT_EQ(PrintMinMargin(Axis::kDown), 1.0f);
  // The margins start at 0 and are raised to the minimum of 1 inch, so 8.25 - 2 leaves 6.25 across
  // and 11.7 - 2 leaves 9.7 down.
  PrintClampMargins(layout);
  const InchRect p = PrintPrintableRect(layout);
  EXPECT_FLOAT_EQ(p.left, 1.0f);
  EXPECT_FLOAT_EQ(p.top, 1.0f);
  EXPECT_NEAR(p.width, 6.25f, 1e-5);
  EXPECT_NEAR(p.height, 9.7f, 1e-5);
}

TEST_F(PageTest, APrinterGivesItsPaperResolutionAndMinimumMargins) {
  struct Case {
    const char* what;
    double paperWidth;
    double dpi;
    QMarginsF minimum;
    float width;
    float resolution;
    // The minimum margin is the mean of both sides, the offset the left side alone: 0.1 and 0.3
    // give 0.2 and 0.1.
    float minAcross;
    float offsetAcross;
  };
  // A resolution of 0 discards the paper width too, so 8.5 reads as 8.25, yet the margins still
  // come from the printer. A paper width of 0 leaves the resolution alone.
  const Case cases[] = {
      {"letter at 600 dpi", 8.5, 600, {0.25, 0.2, 0.25, 0.3}, 8.5f, 600, 0.25f, 0.25f},
      {"margins taken as equal on both sides", 8.5, 300, {0.1, 0, 0.3, 0}, 8.5f, 300, 0.2f, 0.1f},
      {"a paper width of 0 keeps the default", 0, 300, {0, 0, 0, 0}, 8.25f, 300, 0, 0},
      {"a resolution of 0: the defaults", 8.5, 0, {0.2, 0, 0.2, 0}, 8.25f, 150, 0.2f, 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The same fake printer is changed in place, so the measures must be read from the device at
    // each call and not kept from an earlier case.
    printer->paperWidth = c.paperWidth;
    printer->dpiAcross = c.dpi;
    printer->minimum = c.minimum;
    EXPECT_FLOAT_EQ(PrintPageSize(Axis::kAcross), c.width);
    EXPECT_FLOAT_EQ(PrintResolution(Axis::kAcross), c.resolution);
    EXPECT_FLOAT_EQ(PrintMinMargin(Axis::kAcross), c.minAcross);
    EXPECT_FLOAT_EQ(PrintMinOffset(Axis::kAcross), c.offsetAcross);
  }
}

TEST_F(PageTest, TheMarginsAreClampedToTheMinimumsAndToTwoInchesPrintable) {
  struct Case {
    const char* what;
    double paperWidth;
    double minimum;
    float left;
    float right;
    float wantLeft;
    float wantRight;
  };
  // The wanted values fit a shrink of 0.1 a side: 4 and 4 on 8.25 pass 3.2, with 1.85 printable,
  // and stop at 3.1, with 2.05. On paper 2.2 wide even the minimums leave only 1.7, so the clamp
  // has to end without reaching two inches.
  const Case cases[] = {
      {"in range: kept", 8.25, 0.25, 1.0f, 1.5f, 1.0f, 1.5f},
      {"below the minimum: raised", 8.25, 0.5, 0.1f, 0.0f, 0.5f, 0.5f},
      {"4 and 4 on 8.25: both shrink together", 8.25, 0.25, 4.0f, 4.0f, 3.1f, 3.1f},
      {"one wide margin: both shrink, the other not below its minimum", 8.25, 0.25, 6.95f, 0.25f, 5.95f,
       0.25f},
      {"paper narrower than the minimum area: the loop ends at the minimums", 2.2, 0.25, 1.0f, 1.0f, 0.25f,
       0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    printer->paperWidth = c.paperWidth;
    printer->minimum = QMarginsF(c.minimum, 0.25, c.minimum, 0.25);
    layout.marginLeft = c.left;
    layout.marginRight = c.right;
    // Valid in each case, so a changed top margin would mean that the two axes are mixed up.
    layout.marginTop = layout.marginBottom = 1;
    PrintClampMargins(layout);
    EXPECT_NEAR(layout.marginLeft, c.wantLeft, 1e-4);
    EXPECT_NEAR(layout.marginRight, c.wantRight, 1e-4);
    EXPECT_FLOAT_EQ(layout.marginTop, 1.0f);
  }
}

TEST_F(PageTest, TheArrangeGapAndPrinterPointsFollowThePaperAndTheResolution) {
  printer->paperWidth = 8.5;
  printer->paperHeight = 11;
  printer->minimum = QMarginsF(0.25, 0.25, 0.25, 0.25);
  // Each axis offers a tenth of its paper or its minimum margin, whichever is larger, and the
  // smaller offer becomes the gap.
  EXPECT_FLOAT_EQ(PrintArrangeGap(), 0.85f);  // min(0.85, 1.1)
  printer->minimum = QMarginsF(1.2, 0.25, 1.2, 0.25);
  EXPECT_FLOAT_EQ(PrintArrangeGap(), 1.1f);  // min(1.2, 1.1)
  printer->dpiDown = 600;
  // 100 pixels at 600 dpi are a sixth of an inch, and an inch has 72 points.
  EXPECT_FLOAT_EQ(PrintPixelsToPoints(100), 12.0f);
}

// The PDF file printer, which stands in when no printer is installed.
TEST(PdfPrinter, MeasuresItsPaperWithoutUnprintableEdges) {
  QtPrinterDevice pdf;
  ASSERT_TRUE(pdf.isPdfFile());
  // Set explicitly, so that the measures below do not depend on the default paper. A4 is 210 x 297
  // mm.
  pdf.qprinter()->setPageSize(QPageSize(QPageSize::A4));
  EXPECT_TRUE(pdf.hasDevice());
  EXPECT_EQ(pdf.name(), QString::fromLatin1(kPdfPrinterName));
  EXPECT_NEAR(pdf.paperSize(true), 8.27, 0.01);
  EXPECT_NEAR(pdf.paperSize(false), 11.69, 0.01);
  EXPECT_EQ(pdf.resolution(true), 1200);
  EXPECT_EQ(pdf.minimumMargins(), QMarginsF());
  EXPECT_TRUE(pdf.isColor());
  pdf.qprinter()->setColorMode(QPrinter::GrayScale);
  EXPECT_FALSE(pdf.isColor());

  auto shared = std::make_shared<QtPrinterDevice>();
  shared->qprinter()->setPageSize(QPageSize(QPageSize::Letter));
  // Has to come before SetCurrentPrinter, which replaces the printer held in these hooks.
  ScopedHooks<PrinterHooks> saved(printerHooks());
  SetCurrentPrinter(shared);
  EXPECT_FLOAT_EQ(PrintPageSize(Axis::kAcross), 8.5f);
  EXPECT_FLOAT_EQ(PrintResolution(Axis::kDown), 1200.0f);
  EXPECT_FLOAT_EQ(PrintMinMargin(Axis::kAcross), 0.0f);
}

TEST(PdfPrinter, AnUnknownPrinterNameGivesThePdfFilePrinter) {
  QtPrinterDevice printer(QStringLiteral("No such printer here"));
  // An unmatched name is no error state: the device still reports itself as present.
  EXPECT_TRUE(printer.isPdfFile());
  EXPECT_TRUE(printer.hasDevice());
}

}  // namespace
}  // namespace zk
