// The waveform input selection of the new generation: the inputs of one
// setup memory (the instrument recalls it) or of all memories in turn, or
// the trend plots. The memory list is read from the instrument as the
// dialog opens.
#pragma once

#include <QComboBox>
#include <vector>

#include "waveform/selection/fm_wv_sel_inputs.h"

namespace zk {

class FmWvSelR3x : public FmWvSelInputs {
 public:
  explicit FmWvSelR3x(bool multiple, QWidget* parent = nullptr);

  QComboBox* CbWvSel;

  const std::vector<WvSelItem>& items() const { return items_; }

 protected:
  WvSelEnabling enabling(const WvSelBoxes& boxes) const override;
  void startClicked() override;
  void formLoad() override;

 private:
  std::vector<WvSelItem> items_;
};

}  // namespace zk
