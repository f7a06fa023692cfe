// The control panel: switches the instrument's operating mode, runs an
// autoset, arms the trigger, loads the default setup, and saves the present
// setup into or recalls it from a setup memory. Which mode buttons it shows
// depends on the model's family. While a command waits for the instrument,
// further clicks do nothing and the panel does not close.
#pragma once

#include <QGroupBox>
#include <QPushButton>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "services/core/instrument/instrument_model.h"
#include "services/ui/dialogs/zk_dialog.h"
#include "zktexts.h"

namespace zk {

// The mode buttons: their index in the form, caption and the mode they
// switch to.
struct ModeButton {
  int index;
  int32_t captionId;
  int16_t mode;
};
inline constexpr std::array<ModeButton, 5> kModeButtons{{
    {0, 10922, 0},   // Scope
    {1, 10924, 1},   // Meter
    {5, 10928, 12},  // Trend meter
    {6, 10929, 10},  // Trend reading
    {7, 10931, 11},  // Recording
}};
inline constexpr std::size_t kModeButtonSlots = 8;

// The indexes of the mode buttons a model shows: none for the M4x, all five
// for the P5x and R3x, Scope and Meter for any other.
std::vector<int> CntrlModeButtonsFor(InstrumentModel model);

class FmControl : public ZkDialog {
 public:
  explicit FmControl(InstrumentModel model, QWidget* parent = nullptr);

  QGroupBox* FrMode;
  std::array<QPushButton*, kModeButtonSlots> BtMode{};
  QGroupBox* FrControl;
  QPushButton* CmAutoset;
  QPushButton* BtArmTrig;
  QPushButton* BtDefSetup;
  QPushButton* BtRecallSetup;
  QPushButton* BtSaveSetup;
  QPushButton* BtClose;
  QPushButton* BtHelp;

 protected:
  void formLoad() override;
  bool formQueryUnload() override;
  void formUnload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  std::vector<std::pair<QWidget*, TextId>> captionIds() const;
  void localize();
  void setHelpIds();
  void layoutForModel();
  void closeClicked();
  void helpClicked();
  void showHelpLineOf(QObject* control);

  InstrumentModel model_;
};

}  // namespace zk
