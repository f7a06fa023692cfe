// The Replay dialog: what to fetch from each replay frame (the screen,
// waveform A, waveform B) and which frames: all of them, or a range by
// position or frame number. The range boxes are editable; a text that is no
// item is refused when the box is left and at Start.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "services/ui/controls/range_combos.h"
#include "windows/forms/option_dialog.h"

namespace zk {

class FmRpSel : public OptionDialog {
 public:
  explicit FmRpSel(QWidget* parent = nullptr);

  QGroupBox* FrReg;
  std::array<QCheckBox*, 3> ChScr;     // screen, waveform A, waveform B
  std::array<QRadioButton*, 3> OpSel;  // current (hidden), all, from
  QComboBox* CbFrom;
  QLabel* LbTo;
  QComboBox* CbTo;
  QPushButton* BtOk;
  QPushButton* BtCancel;
  QPushButton* BtHelp;

  // Ticks (or clears) check box `index` as a caller wants it shown.
  void setChoice(int index, bool on);

 protected:
  void formLoad() override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void updateEnabling();
  void okClicked();
  void showHelpLine(QObject* watched);

  RangeCombos* range_ = nullptr;
};

}  // namespace zk
