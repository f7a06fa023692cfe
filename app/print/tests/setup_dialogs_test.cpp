// Page setup and print setup: the margins through the dialog's units and
// back, clamped to the printer after OK; another printer chosen brings its
// own paper and minimums; Qt's own page-setup dialog and the print-setup
// dialog on the PDF printer.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPageLayout>
#include <QPointer>
#include <QPrinter>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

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

// What the print-setup dialog on screen offers, and its choices made.
struct SetupSeen {
  QString title;
  QStringList buttons;  // visible, without access keys
  int spinBoxes = 0;    // visible
  int textFields = 0;   // visible line edits outside spin boxes
  QString nested;       // a dialog that came up over it
};

// Arms a look at the print-setup dialog once it is up: what it shows, then
// `choose`, then OK or Cancel.
void onPrintSetup(SetupSeen& seen, std::function<void(QDialog&)> choose, bool ok) {
  seen = SetupSeen{};
  QTimer::singleShot(50, [&seen, choose, ok] {
    QPointer<QDialog> dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog.isNull()) return;
    seen.title = dialog->windowTitle();
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
      if (b->isVisible()) seen.buttons << b->text().remove(QLatin1Char('&'));
    for (QAbstractSpinBox* b : dialog->findChildren<QAbstractSpinBox*>())
      if (b->isVisible()) ++seen.spinBoxes;
    for (QLineEdit* e : dialog->findChildren<QLineEdit*>())
      if (e->isVisible() && qobject_cast<QAbstractSpinBox*>(e->parentWidget()) == nullptr) ++seen.textFields;
    choose(*dialog);
    QTimer::singleShot(300, [&seen, dialog] {
      // Gone: it took its button.
      if (dialog.isNull()) return;
      QWidget* modal = QApplication::activeModalWidget();
      if (modal != nullptr && modal != dialog) {
        seen.nested = modal->windowTitle();
        modal->close();
      }
      // Still open after its button was pressed: left by Cancel.
      if (!dialog.isNull()) dialog->reject();
    });
    const QString button = ok ? QStringLiteral("OK") : QStringLiteral("Cancel");
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
      if (b->isVisible() && b->text().remove(QLatin1Char('&')) == button) {
        b->click();
        break;
      }
  });
}

TEST_F(SetupDialogs, ThePrintSetupOfThePdfPrinterAsksNothingOfAJobAndOkTakesTheChoices) {
  texts.set(12405, QStringLiteral("Print Set&up..."));
  auto pdf = std::make_shared<QtPrinterDevice>();
  SetCurrentPrinter(pdf);
  QPrinter& printer = *pdf->qprinter();
  printer.setPageSize(QPageSize(QPageSize::A4));
  // A job wrote this file before; the setup has nothing to do with it.
  QTemporaryDir dir;
  const QString written = dir.filePath(QStringLiteral("job.pdf"));
  {
    QFile f(written);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  printer.setOutputFileName(written);
  const auto choose = [](QDialog& dialog) {
    dialog.findChild<QSpinBox*>()->setValue(3);
    for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
      if (b->text().remove(QLatin1Char('&')) == QLatin1String("Landscape")) b->click();
    for (QComboBox* box : dialog.findChildren<QComboBox*>())
      if (const int letter = box->findText(QPageSize(QPageSize::Letter).name()); letter >= 0)
        box->setCurrentIndex(letter);
  };

  // Cancel leaves the printer as it was.
  SetupSeen seen;
  onPrintSetup(seen, choose, false);
  EXPECT_FALSE(PrintSetupDialog(nullptr));
  EXPECT_EQ(printer.copyCount(), 1);
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);

  onPrintSetup(seen, choose, true);
  EXPECT_TRUE(PrintSetupDialog(nullptr));
  EXPECT_EQ(seen.title, QStringLiteral("Print Setup"));
  // No page range, no selection, no output file: the copies are the one
  // number asked, and the setup is confirmed, not printed.
  EXPECT_EQ(seen.buttons.filter(QStringLiteral("Print")), QStringList());
  EXPECT_TRUE(seen.buttons.contains(QStringLiteral("OK"))) << seen.buttons.join(u',').toStdString();
  EXPECT_EQ(seen.spinBoxes, 1);
  EXPECT_EQ(seen.textFields, 0);
  EXPECT_EQ(seen.nested, QString()) << "nothing more is asked on OK";
  EXPECT_EQ(pdf->name(), QLatin1String(kPdfPrinterName));
  EXPECT_EQ(printer.copyCount(), 3);
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
  EXPECT_TRUE(printer.pageLayout().pageSize().isEquivalentTo(QPageSize(QPageSize::Letter)));
  // Landscape Letter: the page measures follow.
  EXPECT_NEAR(PrintPageSize(Axis::kAcross), 11.0f, 1e-3);
  EXPECT_NEAR(PrintPageSize(Axis::kDown), 8.5f, 1e-3);
}

}  // namespace
}  // namespace zk
