// The port dialog: the port to use (each listed with its device and, for a
// USB adapter, the adapter's name), the rate behind Advanced, and Connect and
// Disconnect. While a connect or disconnect runs the dialog takes no clicks
// and cannot be closed.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <cstdint>

#include "services/ui/dialogs/zk_dialog.h"

namespace zk {

class FmCom : public ZkDialog {
 public:
  explicit FmCom(QWidget* parent = nullptr);

  QComboBox* cboComm;
  QLabel* ComPortLabel;
  QGroupBox* FrBaud;
  std::array<QRadioButton*, 8> OpBaud{};  // 1..7, one per rate of the table
  QPushButton* BtCon;
  QPushButton* BtDisc;
  QPushButton* BtAdv;
  QPushButton* BtClose;
  QPushButton* BtCancel;
  QPushButton* BtHelp;

  int16_t dialogPort() const { return port_; }

 protected:
  void formLoad() override;
  bool formQueryUnload() override;
  void formUnload() override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void refresh();
  void fillPortList();
  void portChosen(int index);
  void baudChosen(int index);
  void advancedClicked();
  void connectClicked();
  void disconnectClicked();
  void closeClicked();
  void cancelClicked();
  void helpClicked();
  // False (with a beep) while a connect or disconnect runs.
  bool idle() const;
  void setBusy(bool busy);

  int16_t port_ = 0;
  int32_t baud_ = 0;
  bool busy_ = false;
  bool advanced_ = false;
  bool cancelAllowed_ = true;
};

}  // namespace zk
