// Options > Color of a setup window: its background and text colours. A
// colour chosen shows at once (and becomes the default of new setup
// windows); Cancel puts both back and redraws once when one had changed.
#pragma once

#include <QGroupBox>
#include <QPushButton>
#include <array>
#include <cstdint>

#include "windows/forms/option_dialog.h"

namespace zk {

class FmSuColor : public OptionDialog {
 public:
  explicit FmSuColor(QWidget* parent = nullptr);

  QGroupBox* FrColors;
  std::array<QPushButton*, 2> BtColor;  // background, text
  std::array<QWidget*, 2> PbColor;      // their swatches
  QPushButton* BtClose;
  QPushButton* BtCancel;
  QPushButton* BtHelp;

 protected:
  void formLoad() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void choose(int row);
  void paint(int row, int32_t colour);
  void cancelClicked() override;

  int16_t window_ = 0;
  std::array<int32_t, 2> start_{};
};

// The colour dialog of the active setup window.
void SetColorsCommand();

}  // namespace zk
