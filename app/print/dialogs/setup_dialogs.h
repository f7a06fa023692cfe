// Page setup and print setup: the system's dialogs on the current printer.
// The program keeps no printer settings of its own besides the margins; the
// dialogs change the printer object that every later measure and job sees.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

class QPageLayout;
class QWidget;

namespace zk {

struct SetupDialogHooks {
  // Runs the page-setup dialog on the current printer with the page layout
  // given (margins in it); true and the layout as chosen on OK.
  std::function<bool(QWidget* owner, QPageLayout& layout)> pageSetup;
  // Runs the print-setup dialog on the current printer; true on OK, the
  // chosen printer then current.
  std::function<bool(QWidget* owner)> printSetup;
};
SetupDialogHooks& setupDialogHooks();

// Inches to the page-setup dialog's units and back: hundredths of a
// millimetre under a metric locale, thousandths of an inch otherwise.
int32_t PgSetupToUnits(double inches, bool metric);
double PgSetupFromUnits(int32_t units, bool metric);

// File > Page Setup and the preview's Page Setup button: paper, orientation
// and margins; the margins are clamped after OK. True on OK.
bool PgSetupDialog(QWidget* owner);
// File > Print Setup: the printer and its settings, then the margins
// clamped to the new printer.
void PrintSetupCommand();
bool PrintSetupDialog(QWidget* owner);

}  // namespace zk
