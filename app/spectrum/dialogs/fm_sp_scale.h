// FmSpScale, "Options Spectrum Scales" of a spectrum window: the Y scale type
// and the top of the Y axis, the X scale with the first and last shown
// component, the spectrum type and the fundamental. Every accepted entry and
// option click changes the window at once; Close keeps the changes, Cancel
// puts back what the dialog found (all but the Y maxima). A typed value is
// checked when its box loses the focus (not towards Cancel) and when Close
// is pressed; a refused one names the allowed range and keeps the focus.
// After a failed calculation (status 17 or 19) only the fundamental can be
// entered.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "spectrum/dialogs/scale_entries.h"
#include "windows/forms/option_dialog.h"
#include "zksignal.h"

namespace zk::spectrum {

// The option group whose click waits while a message is shown.
enum class PendingOption : int16_t { kNone = 0, kYScale = 1, kXScale = 2, kType = 3 };

class FmSpScale : public OptionDialog {
 public:
  explicit FmSpScale(QWidget* parent = nullptr);
  ~FmSpScale() override;

  QGroupBox* FrYAxis;
  std::array<QRadioButton*, 4> OpYMax;
  QLabel* LbYMax;
  QLineEdit* TbYMax;
  QLabel* LbYMaxUnit;
  QGroupBox* FrXAxis;
  std::array<QRadioButton*, 2> OpXScale;
  QLabel* LbFirstComp;
  QLineEdit* TbFirstComp;
  QLabel* LbFirstUnit;
  QLabel* LbLastComp;
  QLineEdit* TbLastComp;
  QLabel* LbLastUnit;
  QGroupBox* FrDispFreq;
  std::array<QRadioButton*, 2> OpSpecType;
  QLabel* LbFundFreq;
  QLineEdit* TbFundFreq;
  QLabel* LbFundFreqUnit;
  QPushButton* BtClose;
  QPushButton* BtCancel;
  QPushButton* BtHelp;

  QLineEdit* box(ScaleBox which) const;
  // Validates a box as a focus change or Close does; true when accepted.
  bool validate(ScaleBox which);
  bool busy() const { return busy_; }

 protected:
  void formLoad() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  SpSettings* settings() const;
  SpData* data() const;
  void fill(bool takeSaved);
  void showRangeLabels();
  void showBox(ScaleBox which);
  void selectOptions(PendingOption which);
  bool refuse(ScaleBox which);
  void settlePending();
  void optionClicked(PendingOption group, int index);
  void focusMoved(QWidget* from, QWidget* to);
  void closeClicked();
  void cancelClicked() override;
  void showHelpLine(QObject* watched);

  QButtonGroup* yGroup_;
  QButtonGroup* xGroup_;
  QButtonGroup* typeGroup_;
  int16_t window_ = 0;
  SpSettings saved_{};
  int16_t savedStatus_ = 0;
  bool busy_ = false;
  bool loading_ = false;
  PendingOption pending_ = PendingOption::kNone;
  QMetaObject::Connection focusWatch_;
};

// Options > Scale on spectrum window w, modal: 0 after Close, 1 after
// Cancel.
int16_t FmSpScaleShow(int16_t w);

}  // namespace zk::spectrum
