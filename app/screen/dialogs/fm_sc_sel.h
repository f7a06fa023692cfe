// The screen selection of the M4x and older models: all stored screens, or
// one memory's screen, chosen from the list of the instrument's memories.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <vector>

#include "screen/data/screen_selection.h"
#include "screen/dialogs/selection_rules.h"
#include "windows/forms/option_dialog.h"

namespace zk {

class FmScSel : public OptionDialog {
 public:
  explicit FmScSel(QWidget* parent = nullptr);

  QGroupBox* FrScreens;
  QLabel* ScSelLabel;
  QComboBox* CbScSel;
  // Kept hidden: the request comes from the combo.
  std::array<QCheckBox*, kScreenRegisters> ChScreen;
  QPushButton* BtOk;
  QPushButton* BtCancel;
  QPushButton* BtHelp;
  QPushButton* BtAll;
  QPushButton* BtClear;

 protected:
  void formLoad() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void markAll(bool on);
  void okClicked();

  int16_t count_ = 1;
  int16_t memoryCount_ = 0;
  std::vector<SetupMemoryItem> memories_;
  std::vector<MemoryItem> items_;
};

}  // namespace zk
