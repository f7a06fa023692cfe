// The View Replay Screen dialog: steps the active window through its
// records (replay frames) with buttons, a slider and a typed record number.
// Cancel goes back to the record shown when the dialog opened.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "windows/forms/option_dialog.h"

namespace zk {

class FmRpView : public OptionDialog {
 public:
  explicit FmRpView(QWidget* parent = nullptr);

  QSlider* SlShot;
  QLabel* LbMin;
  QLabel* LbMax;
  QLineEdit* TbShot;
  QPushButton* BtFirst;
  QPushButton* BtPrev;
  QPushButton* BtNext;
  QPushButton* BtLast;
  QPushButton* BtClose;
  QPushButton* BtCancel;
  QPushButton* BtHelp;

 protected:
  void formLoad() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void cancelClicked() override;
  void refresh();
  void go(int16_t record);
  // The typed number is a whole record number of the window; else the
  // message with the range and the focus back in the box.
  bool checkShot();
  void showHelpLine(QObject* watched);

  int16_t window_ = 0;
  int16_t start_ = 0;
  bool errorPending_ = false;
  bool refreshing_ = false;
};

}  // namespace zk
