// FmWvScale, Options > Scale of a waveform window: the Y scale and Y at 50 %
// of the active trace, the X scale and X at 0 % of the window, each typed
// (with SI prefixes, units and on long-time records clock times and time
// words) or picked from its list and applied at once; Default and All
// Points buttons; Cancel puts back the scales the dialog found.
#pragma once

#include <QComboBox>
#include <QPushButton>
#include <array>

#include "waveform/dialogs/scale_fields.h"
#include "windows/forms/option_dialog.h"

namespace zk {

class FmWvScale : public OptionDialog {
 public:
  explicit FmWvScale(QWidget* parent = nullptr);

  QComboBox* CbYScale;
  QComboBox* CbYat50;
  QComboBox* CbXScale;
  QComboBox* CbXat0;
  QPushButton* BtYDefault;
  QPushButton* BtXDefault;
  QPushButton* BtAllPoints;
  QPushButton* BtClose;
  QPushButton* BtCancel;
  QPushButton* BtHelp;

  // The combo box of a field.
  QComboBox* box(ScaleField field) const;

 protected:
  void formLoad() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void enter(ScaleField field);
  void refill(ScaleField field);
  void showValues();
  void updateButtons();
  void closeClicked();
  void cancelClicked() override;
  void button(int16_t (*action)(int16_t w), bool xSide);

  int16_t window_ = 0;
  SavedScales saved_;
  bool busy_ = false;
  std::array<QString, 4> allowed_;
};

// Options > Scale on the active waveform window.
void WavScaleCmdScaleDialog();

}  // namespace zk
