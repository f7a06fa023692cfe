// The print-setup dialog: which printer, its paper, orientation, colour,
// two-sided printing and copies, set on the printer object when the user
// confirms with OK. A setup, not a job: nothing here prints, and nothing asks
// for pages, a selection or an output file (the PDF file printer asks for
// its file when a job starts).
#pragma once

#include <QDialog>
#include <QPageSize>
#include <vector>

class QComboBox;
class QDialogButtonBox;
class QPrinter;
class QRadioButton;
class QSpinBox;

namespace zk {

class PrintSetupForm : public QDialog {
 public:
  PrintSetupForm(QPrinter& printer, QWidget* owner);

  QComboBox* CbPrinter;
  QComboBox* CbPaper;
  QRadioButton* OpPortrait;
  QRadioButton* OpLandscape;
  QRadioButton* OpColor;
  QRadioButton* OpGray;
  QComboBox* CbDuplex;
  QSpinBox* SpCopies;
  QDialogButtonBox* Buttons;

  void accept() override;

 private:
  // The paper sizes and two-sided modes of the printer chosen in the list,
  // keeping the sizes chosen so far when the printer has them.
  void fillForPrinter();
  // The choices into the printer: the printer first, since another printer
  // starts from its own settings, then each setting; one the printer
  // refuses keeps the printer's own.
  void apply();

  QPrinter& printer_;
  std::vector<QPageSize> papers_;
};

}  // namespace zk
