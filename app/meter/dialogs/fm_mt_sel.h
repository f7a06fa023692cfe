// The reading selection: one check box for each reading that may be chosen,
// enabled while the instrument measures it; Start writes the boxes back
// into the table's choice, Cancel leaves it as it was.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <array>
#include <cstdint>
#include <vector>

#include "meter/data/reading_table.h"
#include "windows/forms/option_dialog.h"

namespace zk {

// Text ids of the caption, the frame and three help lines move by this in
// scope mode.
int16_t MetHelpOffset();

class FmMtSel : public OptionDialog {
 public:
  explicit FmMtSel(QWidget* parent = nullptr);

  QGroupBox* FrReadings;
  std::array<QCheckBox*, kReadingCount> ChReading{};
  QPushButton* BtOk;
  QPushButton* BtCancel;
  QPushButton* BtAll;
  QPushButton* BtClear;
  QPushButton* BtHelp;

  // The table slot each shown box stands for, box by box.
  const std::vector<int16_t>& boxSlots() const { return boxSlots_; }

 protected:
  void formLoad() override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void updateButtons();
  void checkAll(bool checked);
  void startClicked();

  std::vector<int16_t> boxSlots_;
  int16_t offset_ = 0;
};

}  // namespace zk
