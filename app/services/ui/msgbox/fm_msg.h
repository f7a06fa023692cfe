// The message box form. Its inner scale is pixels; the layout is computed
// once when it loads. Yes/No boxes can be closed only by their buttons.
#pragma once

#include <QLabel>
#include <QPushButton>

#include "dialogs/zk_dialog.h"
#include "msgbox/msg_layout.h"

namespace zk {

class FmMsg : public ZkDialog {
 public:
  explicit FmMsg(QWidget* parent = nullptr);

  int16_t result() const { return result_; }

  QLabel* LbMsg;
  QLabel* ImQuest;
  QLabel* ImExcl;
  QPushButton* BtOk;
  QPushButton* BtYes;
  QPushButton* BtNo;
  QPushButton* BtCancel;
  QPushButton* BtHelp;

 protected:
  void formLoad() override;
  bool formQueryUnload() override { return mayClose_; }
  void formUnload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void answer(int16_t button);
  void setHelpIds(int32_t helpId);
  void applyLayout();

  MsgButtonSet buttons_ = MsgButtonSet::Ok;
  bool mayClose_ = true;
  int16_t result_ = 0;
};

}  // namespace zk
