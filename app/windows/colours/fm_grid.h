// View > Grid: grid lines and, for waveform windows, tick marks of the
// active window's graph. A switch shows in the window at once and becomes
// the default for new windows of the kind; Cancel puts back the switches
// that differ from what the window had, with one redraw.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <array>
#include <cstdint>

#include "windows/forms/option_dialog.h"
#include "windows/kinds/document_kind.h"

namespace zk {

class FmGrid : public OptionDialog {
 public:
  explicit FmGrid(QWidget* parent = nullptr);

  QGroupBox* FrGrid;
  std::array<QCheckBox*, 2> ChGrid;  // X, Y
  QGroupBox* FrTicks;
  std::array<QCheckBox*, 2> ChTick;  // X, Y
  QPushButton* BtClose;
  QPushButton* BtCancel;
  QPushButton* BtHelp;

 protected:
  void formLoad() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void switchClicked(GridSwitch which, bool on);
  void cancelClicked() override;

  int16_t window_ = 0;
  // The window's switches at load, by GridSwitch.
  std::array<bool, 4> saved_{};
  bool loading_ = false;
};

// The grid dialog for the active window.
void GridDialogShow();

}  // namespace zk
