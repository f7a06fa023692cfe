// The remote-control panel: the instrument's front with its present screen in
// it. A click on a key of the picture or on a soft-key label of the screen,
// or one of a few keyboard keys, presses that key on the instrument, after
// which the screen is fetched again. While a key or a fetch runs, every key,
// click and Close is ignored and the panel does not close. One form serves
// the P59 TOMO and the new generation from firmware 7.
#pragma once

#include <QImage>
#include <QPushButton>
#include <QWidget>
#include <cstdint>

#include "services/ui/dialogs/zk_dialog.h"
#include "services/ui/widgets/progress_box.h"

namespace zk {

// Work units of one screen fetch on the progress bar.
inline constexpr int32_t kRemoteScreenWork = 3600;

// The instrument's screen on the panel: black until the first picture.
class RemoteScreen : public QWidget {
 public:
  explicit RemoteScreen(QWidget* parent);
  void setPicture(const QImage& picture);
  const QImage& picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};

class FmRemote : public ZkDialog {
 public:
  // `tomo`: the P59 TOMO's panel (FmRemTomo), else FmRemP5x.
  explicit FmRemote(bool tomo, QWidget* parent = nullptr);

  RemoteScreen* PbGraph;
  ProgressBox* ProgressBar;
  QPushButton* UpdateScreen;
  QPushButton* BtClose;

  // Presses a key of the instrument (kNoKey presses nothing).
  void pressKey(int16_t key);

 protected:
  void formLoad() override;
  bool formQueryUnload() override;
  void formUnload() override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void setBusy(bool busy);
  void refreshScreen();
  void updateClicked();
  void closeClicked();

  bool tomo_;
  bool busy_ = false;
  bool shownOnce_ = false;
  QImage front_;
};

// Whether a remote-control panel is open, and the progress bar it draws in
// (null while none is).
bool RemoteControlActive();
ProgressBox* RemoteControlProgressBox();

}  // namespace zk
