// The screen selection of the new generation: all stored screens, or one
// memory's screen, chosen by its name in a list read from the instrument.
// Their replay frames come through the replay dialog instead.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

#include "screen/dialogs/selection_rules.h"
#include "windows/forms/option_dialog.h"

namespace zk {

class FmScSelR3x : public OptionDialog {
 public:
  explicit FmScSelR3x(QWidget* parent = nullptr);

  QGroupBox* FrScreens;
  QRadioButton* OpScr;
  QComboBox* CbScSel;
  QPushButton* BtStart;
  QPushButton* BtCancel;
  QPushButton* BtHelp;

 protected:
  void formLoad() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void startClicked();

  std::vector<SetupMemoryItem> memories_;
  std::vector<MemoryItem> items_;
};

}  // namespace zk
