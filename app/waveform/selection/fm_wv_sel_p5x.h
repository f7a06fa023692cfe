// The waveform input selection of the first-generation P5x: live inputs,
// all replays or a range of replays of the inputs, or their trend plots.
// The range boxes are editable; a text that is no item is refused when the
// box is left and at Start, and the click that left it does not count.
#pragma once

#include <QComboBox>
#include <QLabel>

#include "services/ui/controls/range_combos.h"
#include "waveform/selection/fm_wv_sel_inputs.h"

namespace zk {

class FmWvSelP5x : public FmWvSelInputs {
 public:
  explicit FmWvSelP5x(bool multiple, QWidget* parent = nullptr);

  QGroupBox* FrReplay;
  QComboBox* CbFrom;
  QLabel* LbTo;
  QComboBox* CbTo;
  std::array<QCheckBox*, 2> ChRpChannel;

 protected:
  WvSelEnabling enabling(const WvSelBoxes& boxes) const override;
  void applyOwn(const WvSelEnabling& e) override;
  void startClicked() override;
  bool refusing() const override { return range_->pending(); }
  void formLoad() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  WvSelBoxes allBoxes() const;
  bool isBox(const QObject* watched) const;

  RangeCombos* range_ = nullptr;
};

}  // namespace zk
