#include "print/dialogs/setup_dialogs.h"

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinter>

#include "page/metrics/page_metrics.h"
#include "page/model/page_layout.h"
#include "print/dialogs/print_setup_form.h"
#include "services/core/general/program_helpers.h"
#include "services/core/settings/ini_numbers.h"
#include "services/ui/printer/printer_device.h"
#include "services/ui/status/ready_state.h"

namespace zk {
namespace {

bool runPageSetup(QWidget* owner, QPageLayout& layout) {
  QPrinter* printer = CurrentPrinter().qprinter();
  if (printer == nullptr) return false;
  printer->setPageLayout(layout);
  QPageSetupDialog dialog(printer, owner);
  if (dialog.exec() != QDialog::Accepted) return false;
  layout = printer->pageLayout();
  return true;
}

bool runPrintSetup(QWidget* owner) {
  QPrinter* printer = CurrentPrinter().qprinter();
  if (printer == nullptr) return false;
  PrintSetupForm dialog(*printer, owner);
  return dialog.exec() == QDialog::Accepted;
}

// The toolkit's dialog works in millimetres or inches; a margin crosses it
// rounded to whole hundredths of a millimetre or thousandths of an inch.
QPageLayout::Unit unitOf(bool metric) { return metric ? QPageLayout::Millimeter : QPageLayout::Inch; }
double perUnit(bool metric) { return metric ? 100.0 : 1000.0; }

}  // namespace

SetupDialogHooks& setupDialogHooks() {
  static SetupDialogHooks hooks{runPageSetup, runPrintSetup};
  return hooks;
}

int32_t PgSetupToUnits(double inches, bool metric) {
  return settings::toInt32(metric ? inches * 25.4 * 100 : inches * 1000);
}

double PgSetupFromUnits(int32_t units, bool metric) { return metric ? units / 25.4 / 100 : units / 1000.0; }

bool PgSetupDialog(QWidget* owner) {
  const bool metric = GeneralIsMetric();
  PageLayout& page = pageLayout();
  const auto toDialog = [&](float inches) { return PgSetupToUnits(inches, metric) / perUnit(metric); };
  // The printer's paper and minimums; a printer without a Qt printer of its
  // own (none installed, tests) gives the measures the page knows.
  QPageLayout layout(
      QPageSize(QSizeF(PrintPageSize(Axis::kAcross), PrintPageSize(Axis::kDown)), QPageSize::Inch),
      QPageLayout::Portrait, QMarginsF(), QPageLayout::Inch,
      QMarginsF(PrintMinMargin(Axis::kAcross), PrintMinMargin(Axis::kDown), PrintMinMargin(Axis::kAcross),
                PrintMinMargin(Axis::kDown)));
  if (QPrinter* printer = CurrentPrinter().qprinter()) layout = printer->pageLayout();
  layout.setUnits(unitOf(metric));
  // The program's margins go in as they are; below the printer's minimums
  // they are raised after OK.
  layout.setMode(QPageLayout::FullPageMode);
  layout.setMargins(QMarginsF(toDialog(page.marginLeft), toDialog(page.marginTop), toDialog(page.marginRight),
                              toDialog(page.marginBottom)));
  if (!setupDialogHooks().pageSetup || !setupDialogHooks().pageSetup(owner, layout)) return false;
  layout.setUnits(unitOf(metric));
  const QMarginsF m = layout.margins();
  const auto fromDialog = [&](double value) {
    return static_cast<float>(PgSetupFromUnits(settings::toInt32(value * perUnit(metric)), metric));
  };
  page.marginLeft = fromDialog(m.left());
  page.marginTop = fromDialog(m.top());
  page.marginRight = fromDialog(m.right());
  page.marginBottom = fromDialog(m.bottom());
  PrintClampMargins(page);
  return true;
}

bool PrintSetupDialog(QWidget* owner) {
  return setupDialogHooks().printSetup && setupDialogHooks().printSetup(owner);
}

void PrintSetupCommand() {
  PrintSetupDialog(nullptr);
  PrintClampMargins(pageLayout());
  StatClearMessage();
}

}  // namespace zk
