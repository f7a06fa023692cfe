// The palette of a screen window whose instrument screen has one: colour or
// black and white. A choice shows in the window at once; Cancel puts back
// the palette the window had.
#pragma once

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <cstdint>

#include "windows/forms/option_dialog.h"

namespace zk {

class FmPalette : public OptionDialog {
 public:
  explicit FmPalette(QWidget* parent = nullptr);

  QGroupBox* FrPalette;
  std::array<QRadioButton*, 2> OpPalette;  // kPaletteColour, kPaletteBlackWhite
  QPushButton* BtClose;
  QPushButton* BtCancel;
  QPushButton* BtHelp;

 protected:
  void formLoad() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void optionChosen(int16_t choice);
  void cancelClicked() override;

  int16_t window_ = 0;
  int16_t saved_ = 0;
};

// The palette dialog for the active screen window.
void PaletteDialogShow();

}  // namespace zk
