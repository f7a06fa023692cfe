// The message box form. Its inner scale is pixels; the layout is computed
// once when it loads. Yes/No boxes can be closed only by their buttons.
// A box that nobody waits for stands apart: it keeps its text and icon but
// offers only OK (its answer has been given already), stays off the dialog
// stack, leaves the program's own box free and goes when it is closed.
#pragma once

#include <QLabel>
#include <QPushButton>

#include "services/ui/dialogs/zk_dialog.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/msgbox/msg_layout.h"

namespace zk {

class FmMsg : public ZkDialog {
 public:
  explicit FmMsg(QWidget* parent = nullptr);
  // Shows `content` without waiting; the box deletes itself when closed.
  static FmMsg* showUnattended(const MsgBoxRequest& content);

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

  // What the box shows: the request it was loaded for.
  MsgBoxRequest content_;
  bool unattended_ = false;
  MsgButtonSet buttons_ = MsgButtonSet::Ok;
  bool mayClose_ = true;
  int16_t result_ = 0;
};

}  // namespace zk
