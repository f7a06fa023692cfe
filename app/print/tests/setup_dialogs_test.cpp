// Page setup and print setup: the margins through the dialog's units and
// back, clamped to the printer after OK; another printer chosen brings its
// own paper and minimums; Qt's own page-setup dialog on the PDF printer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPageLayout>
#include <QTimer>

#include "page/metrics/page_metrics.h"
#include "print/dialogs/setup_dialogs.h"
#include "print/tests/print_fixture.h"
#include "services/ui/printer/qt_printer.h"

namespace zk {
namespace {

class SetupDialogs : public test::PrintTest {
 protected:
  ScopedHooks<SetupDialogHooks> hooks{setupDialogHooks()};
};

TEST_F(SetupDialogs, MarginsGoToTheDialogInItsUnitsAndComeBack) {
  struct Case {
    double inches;
    bool metric;
    int32_t units;
  };
  const Case cases[] = {{1, true, 2540}, {1, false, 1000}, {0.25, true, 635}, {0.7874, false, 787}};
  for (const Case& c : cases) {
    EXPECT_EQ(PgSetupToUnits(c.inches, c.metric), c.units) << c.inches;
    EXPECT_NEAR(PgSetupFromUnits(c.units, c.metric), c.inches, 5e-4) << c.inches;
  }
  EXPECT_NEAR(PgSetupFromUnits(2000, true), 0.787, 1e-3);
}

TEST_F(SetupDialogs, OkTakesTheMarginsAndRaisesThoseBelowTheMinimumCancelChangesNothing) {
  // The fake printer has no Qt printer: the dialog gets a layout of its own.
  printer->minimum = QMarginsF(0.5, 0.5, 0.5, 0.5);
  layout.marginLeft = layout.marginTop = layout.marginRight = layout.marginBottom = 1;
  QMarginsF shown;
  hooks->pageSetup = [&](QWidget*, QPageLayout& page) {
    page.setUnits(QPageLayout::Inch);
    shown = page.margins();
    page.setMargins(QMarginsF(0.1, 1.5, 2, 0.75));
    return true;
  };
  ASSERT_TRUE(PgSetupDialog(nullptr));
  EXPECT_NEAR(shown.left(), 1.0, 1e-6);
  EXPECT_NEAR(layout.marginLeft, 0.5f, 1e-6);  // raised to the minimum
  EXPECT_NEAR(layout.marginTop, 1.5f, 1e-6);
  EXPECT_NEAR(layout.marginRight, 2.0f, 1e-6);
  EXPECT_NEAR(layout.marginBottom, 0.75f, 1e-6);

  hooks->pageSetup = [](QWidget*, QPageLayout& page) {
    page.setMargins(QMarginsF(3, 3, 3, 3));
    return false;
  };
  EXPECT_FALSE(PgSetupDialog(nullptr));
  EXPECT_NEAR(layout.marginTop, 1.5f, 1e-6);
}

TEST_F(SetupDialogs, AnotherPrinterBringsItsPaperAndMinimumsAndTheMarginsFollow) {
  auto other = std::make_shared<test::FakePrinter>();
  other->printerName = QStringLiteral("Wide");
  other->paperWidth = 11;
  other->paperHeight = 17;
  other->dpiAcross = other->dpiDown = 300;
  other->minimum = QMarginsF(0.75, 0.75, 0.75, 0.75);
  layout.marginLeft = layout.marginTop = layout.marginRight = layout.marginBottom = 0.5f;
  hooks->printSetup = [&](QWidget*) {
    SetCurrentPrinter(other);
    return true;
  };
  PrintSetupCommand();
  EXPECT_FLOAT_EQ(PrintPageSize(Axis::kAcross), 11.0f);
  EXPECT_FLOAT_EQ(PrintResolution(Axis::kDown), 300.0f);
  EXPECT_FLOAT_EQ(layout.marginLeft, 0.75f);
  EXPECT_FLOAT_EQ(layout.marginBottom, 0.75f);
}

TEST(PageSetupDialog, QtsOwnDialogOnThePdfPrinterGivesTheMarginsBackInInches) {
  auto pdf = std::make_shared<QtPrinterDevice>();
  ScopedHooks<PrinterHooks> printers(printerHooks());
  SetCurrentPrinter(pdf);
  pageLayout() = PageLayout{};
  pageLayout().marginLeft = pageLayout().marginTop = pageLayout().marginRight = pageLayout().marginBottom =
      0.8f;
  bool seen = false;
  QTimer::singleShot(50, [&] {
    if (QWidget* dialog = QApplication::activeModalWidget()) {
      seen = true;
      QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    }
  });
  EXPECT_TRUE(PgSetupDialog(nullptr));
  EXPECT_TRUE(seen);
  EXPECT_NEAR(pageLayout().marginLeft, 0.8f, 0.01);
  EXPECT_NEAR(pageLayout().marginBottom, 0.8f, 0.01);
  pageLayout() = PageLayout{};
}

}  // namespace
}  // namespace zk
