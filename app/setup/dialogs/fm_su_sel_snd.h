// The send dialog: the open setup windows, eight rows at a time, each with
// the memory it goes to. At most one window goes to any memory, and a
// window of another instrument type is refused when it is ticked or given a
// memory.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <array>
#include <memory>

#include "services/ui/dialogs/zk_dialog.h"
#include "setup/dialogs/send_choice.h"

namespace zk {

class FmSuSelSnd : public ZkDialog {
 public:
  explicit FmSuSelSnd(QWidget* parent = nullptr);
  ~FmSuSelSnd() override;

  static constexpr int kRows = 8;

  QGroupBox* FrameSetups;
  std::array<QCheckBox*, kRows> cbSetup;
  std::array<QLabel*, kRows> LbTo;
  std::array<QComboBox*, kRows> ComTo;
  QScrollBar* Scrollbar;
  QPushButton* BtOk;
  QPushButton* BtCancel;
  QPushButton* BtHelp;

  // The first entry shown in row 0.
  int offset() const { return offset_; }

 protected:
  void formLoad() override;
  void formUnload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fillRows();
  void rowTicked(int row, bool on);
  void rowTargeted(int row);
  void showChoice();

  std::unique_ptr<SendChoice> choice_;
  int offset_ = 0;
  int visible_ = 0;
  bool rowEvents_ = false;
  bool targeting_ = false;
};

// Shows the dialog over the send table; its result.
int16_t SetShowSendDialog();

}  // namespace zk
