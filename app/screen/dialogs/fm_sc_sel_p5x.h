// The screen selection of the first-generation P5x: all screens (or the
// active one), a selection of registers, all replay frames, or a range of
// replay frames by position or frame number. The range boxes are editable;
// a text that is no item is refused when the box is left and at Start.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "screen/data/screen_selection.h"
#include "services/ui/controls/range_combos.h"
#include "windows/forms/option_dialog.h"

namespace zk {

class FmScSelP5x : public OptionDialog {
 public:
  explicit FmScSelP5x(QWidget* parent = nullptr);

  QGroupBox* FrScreens;
  QGroupBox* FrReplays;
  std::array<QRadioButton*, 4> OpScr;
  std::array<QCheckBox*, kScreenRegisters> ChScreen;
  QComboBox* CbFrom;
  QLabel* LbTo;
  QComboBox* CbTo;
  QPushButton* BtStart;
  QPushButton* BtCancel;
  QPushButton* BtHelp;

 protected:
  void formLoad() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int option() const;
  void updateEnabling();
  void startClicked();
  void showHelpLine(QObject* watched);

  bool several_ = false;
  RangeCombos* range_ = nullptr;
  int16_t count_ = 1;
};

}  // namespace zk
