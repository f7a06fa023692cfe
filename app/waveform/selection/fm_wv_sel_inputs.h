// What the P5x and R3x waveform input selection dialogs share: the inputs
// frame with the live option and a box per input, the trend plot frame with
// its option and boxes, Start, Cancel and Help, and the enabling rules run
// after every click. A multiple-transfer request offers the live inputs
// only.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "waveform/selection/selection_rules.h"
#include "windows/forms/option_dialog.h"

class QButtonGroup;

namespace zk {

class FmWvSelInputs : public OptionDialog {
 public:
  FmWvSelInputs(const char* name, bool multiple, QWidget* parent);

  QGroupBox* FrInputs;
  QGroupBox* FrTrendPlot;
  // Options by rangeOption; the replay options (1, 2) only where the
  // dialog has replays.
  std::array<QRadioButton*, 4> OpRange{};
  std::array<QCheckBox*, 2> ChChannel;
  std::array<QCheckBox*, 2> ChTpChannel;
  QPushButton* BtOk;
  QPushButton* BtCancel;
  QPushButton* BtHelp;

 protected:
  // The dialog's rules for the present boxes.
  virtual WvSelEnabling enabling(const WvSelBoxes& boxes) const = 0;
  // Enables what the dialog adds beyond the shared controls.
  virtual void applyOwn(const WvSelEnabling&) {}
  virtual void startClicked() = 0;
  // While a refused entry's message is pending, Start and Help do nothing.
  virtual bool refusing() const { return false; }

  // Captions, help ids and the remembered ticks of the shared controls;
  // the option shown first.
  void loadShared(int16_t option);
  void addOption(int16_t option, QRadioButton* button);
  // The frames in a column (inputs, the dialog's own, trend plots) beside
  // the buttons; the inputs frame is laid out by the dialog.
  void layOut(std::initializer_list<QGroupBox*> ownFrames);
  WvSelBoxes boxes() const;
  void updateEnabling();
  void showSharedHelpLine(QObject* watched);
  void watch(std::initializer_list<QWidget*> widgets);

  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  bool multiple_;

 private:
  QButtonGroup* options_;
};

}  // namespace zk
