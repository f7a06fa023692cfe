// The transfer dialog: the repeated-transfer settings of screens, waveforms
// and meter readings, edited on a copy of their own, and the start of a
// repeated transfer. It closes with Start (settings stored, transfer to
// start), Close (settings stored) or Cancel (nothing stored), and leaves the
// kind it showed in the transfer state.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <cstdint>

#include "services/ui/dialogs/zk_dialog.h"
#include "transfer/state/transfer_settings.h"

namespace zk {

class FmMultTrans : public ZkDialog {
 public:
  explicit FmMultTrans(QWidget* parent = nullptr);

  QGroupBox* FrData;
  std::array<QRadioButton*, 2> OpTrans{};  // screens, waveforms
  QGroupBox* FrUpdate;
  std::array<QRadioButton*, 2> OpAcqMode{};  // Single, Continuous
  QLineEdit* TbTimes;
  QLabel* LbTim;
  QLabel* LbInt;
  QLineEdit* TbInterval;
  QLabel* LbIntUnits;
  QGroupBox* FrResult;
  std::array<QRadioButton*, 3> OpDispMode{};  // Overwrite, New, Record
  std::array<QRadioButton*, 2> OpMultiple{};  // one window, separate windows
  std::array<QLabel*, 5> ImResult{};          // beside the five result choices
  QPushButton* BtOk;
  QPushButton* BtClose;
  QPushButton* BtCancel;
  QPushButton* BtHelp;

  int16_t shownKind() const { return kind_; }
  // The dialog's own copy of a kind's settings (0 to 2).
  const TransferSettings& edited(int16_t kind) const { return copy_.at(static_cast<size_t>(kind)); }

 protected:
  void formLoad() override;
  void formUnload() override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  TransferSettings& settings() { return copy_[static_cast<size_t>(kind_)]; }
  int16_t offset() const;
  void refresh();
  void localize();
  void layoutForKind();
  void dataChosen(int index);
  void timesEdited(const QString& text);
  void intervalEdited(const QString& text);
  void singleFocused();
  void boxLeft(QLineEdit* box);
  bool countValid() const;
  bool intervalValid() const;
  // Shows the message of the first invalid value and puts the focus there.
  bool validate();
  void store();
  void startClicked();
  void closeClicked();

  std::array<TransferSettings, 3> copy_{};
  int16_t kind_ = kTransferScreen;
  // Set when the user tabbed backwards out of the count box.
  bool focusReturn_ = false;
  QButtonGroup dispMode_;
  QButtonGroup multiple_;
};

}  // namespace zk
