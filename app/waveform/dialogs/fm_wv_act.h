// View > Active Waveform: one option per trace of the active waveform window,
// captioned with the record it shows and its date. A choice makes that trace
// the active one at once; Cancel makes the trace active at opening active
// again.
#pragma once

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <cstdint>

#include "windows/forms/option_dialog.h"

namespace zk {

class FmWvAct : public OptionDialog {
 public:
  explicit FmWvAct(QWidget* parent = nullptr);

  QGroupBox* Fr;
  std::array<QRadioButton*, 4> WvAct;
  QPushButton* BtClose;
  QPushButton* BtCancel;
  QPushButton* BtHelp;

  int16_t SavedActiveTrace = 0;

 protected:
  void formLoad() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fill();
  void optionClicked(std::size_t i);
  void cancelClicked() override;
};

// The caption of a trace's option: its record's name, short date and long
// time.
QString WavActiveOptionCaption(int16_t t);

// The active-waveform dialog of the active waveform window.
void WavCmdActiveDialog();

}  // namespace zk
