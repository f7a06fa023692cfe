// The waveform input selection of the M4x: all waveforms the instrument
// holds, or one of them. As it opens the dialog asks the instrument for each
// of its four waveforms and offers only those that answered.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <vector>

#include "waveform/selection/selection_rules.h"
#include "windows/forms/option_dialog.h"

namespace zk {

class FmWvSelM41 : public OptionDialog {
 public:
  explicit FmWvSelM41(QWidget* parent = nullptr);

  QLabel* LbWvSel;
  QComboBox* CbWvSel;
  QPushButton* BtOk;
  QPushButton* BtCancel;
  QPushButton* BtHelp;

  const std::array<bool, 4>& available() const { return available_; }

 protected:
  void formLoad() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void startClicked();

  std::array<bool, 4> available_{};
  std::vector<WvSelItem> items_;
};

// Which of the sources 0 to 3 the instrument answers with a waveform.
std::array<bool, 4> WavProbeSources();

}  // namespace zk
