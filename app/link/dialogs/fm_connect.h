// The connect box: the search for the instrument runs while it is on screen,
// its line tells the rate being tried, and Cancel stops the search. It closes
// itself when the search ends and cannot be closed before.
#pragma once

#include <QLabel>
#include <QPushButton>

#include "services/ui/dialogs/zk_dialog.h"

namespace zk {

class FmConnect : public ZkDialog {
 public:
  explicit FmConnect(QWidget* parent = nullptr);

  QLabel* LbTry;
  QPushButton* BtCancel;

 protected:
  void formLoad() override;
  bool formQueryUnload() override;
  void formUnload() override;
  void showEvent(QShowEvent* event) override;

 private:
  void runSearch();

  bool started_ = false;
  bool done_ = false;
};

}  // namespace zk
