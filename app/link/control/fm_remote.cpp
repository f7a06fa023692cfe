/*
 * Runs a modal panel that shows a painted instrument front with the last fetched screen in it, and
 * turns clicks and keyboard keys into key presses on the instrument. The input handlers look their
 * point or key up in the key map and end in pressKey, which sends the key and has refreshScreen
 * fetch a new picture for PbGraph. busy_ brackets each such run: input that arrives meanwhile is
 * dropped and the panel refuses to close. openPanel holds the panel from formLoad to formUnload,
 * so that other code can reach its progress bar.
 */
#include "link/control/fm_remote.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include "link/control/control_commands.h"
#include "link/control/control_hooks.h"
#include "link/control/control_text_ids.h"
#include "link/control/key_map.h"
#include "link/control/remote_picture.h"
#include "services/core/texts/lang.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/localize/localize_form.h"
#include "services/ui/progress/progress.h"

namespace zk {
namespace {

using namespace control_text;

// Must equal kScreenArea in remote_picture.cpp, which paints the bezel around this place.
constexpr QRect kScreenRect{71, 59, 323, 243};
constexpr QRect kProgressRect{168, 360, 133, 15};
// Beside the instrument's case, wide enough for their captions.
constexpr QRect kUpdateRect{449, 482, 110, 35};
constexpr QRect kCloseRect{449, 526, 110, 35};

// The QPointer turns null by itself when the panel is destroyed, so the entry cannot dangle.
QPointer<FmRemote>& openPanel() {
  static QPointer<FmRemote> panel;
  return panel;
}

}  // namespace

RemoteScreen::RemoteScreen(QWidget* parent) : QWidget(parent) {
  setObjectName("PbGraph");
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void RemoteScreen::setPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

void RemoteScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // With WA_OpaquePaintEvent Qt clears nothing beforehand, so this fill has to cover the whole
  // widget, also where there is no picture.
  p.fillRect(rect(), Qt::black);
  if (!picture_.isNull()) p.drawImage(0, 0, picture_);
}

FmRemote::FmRemote(bool tomo, QWidget* parent)
    : ZkDialog(parent),
      PbGraph(new RemoteScreen(this)),
      ProgressBar(new ProgressBox(this)),
      UpdateScreen(new QPushButton(QStringLiteral("Update Screen"), this)),
      BtClose(new QPushButton(QStringLiteral("Close"), this)),
      tomo_(tomo) {
  setObjectName(tomo ? "FmRemTomo" : "FmRemP5x");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setModal(true);
  // Clicks are compared with fixed pixel ranges, so the panel must keep the size of its picture.
  setFixedSize(kRemotePanelSize);
  ProgressBar->setObjectName("ProgressBar");
  UpdateScreen->setObjectName("UpdateScreen");
  BtClose->setObjectName("BtClose");
  for (QPushButton* b : {UpdateScreen, BtClose}) {
    b->setAutoDefault(false);
    // The keyboard belongs to the instrument: no button takes the arrows.
    b->setFocusPolicy(Qt::NoFocus);
  }
  connect(UpdateScreen, &QPushButton::clicked, this, [this] { updateClicked(); });
  connect(BtClose, &QPushButton::clicked, this, [this] { closeClicked(); });
  PbGraph->installEventFilter(this);
  setFocusPolicy(Qt::StrongFocus);
}

void FmRemote::formLoad() {
  ProgressBar->hide();
  openPanel() = this;
  LangLocalizeControl(UpdateScreen, kUpdateScreen);
  LangLocalizeControl(BtClose, kRemoteClose);
  setWindowTitle(LangText(kRemoteIdle));
  PbGraph->setGeometry(kScreenRect);
  ProgressBar->setGeometry(kProgressRect);
  UpdateScreen->setGeometry(kUpdateRect);
  BtClose->setGeometry(kCloseRect);
  front_ = RemotePanelPicture(tomo_);
  DialogOnLoad(this, false);
  busy_ = false;
}

bool FmRemote::formQueryUnload() { return !busy_; }

void FmRemote::formUnload() {
  // If another panel has registered itself since, its entry stays.
  if (openPanel() == this) openPanel() = nullptr;
  DialogOnUnload();
}

void FmRemote::showEvent(QShowEvent* event) {
  ZkDialog::showEvent(event);
  if (shownOnce_) return;
  shownOnce_ = true;
  // The first picture once the panel stands on the screen.
  QTimer::singleShot(0, this, [this] {
    // A key pressed before the timer fires already fetches the screen.
    if (busy_) return;
    setBusy(true);
    refreshScreen();
    setBusy(false);
  });
}

void FmRemote::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!front_.isNull()) p.drawImage(0, 0, front_);
}

void FmRemote::setBusy(bool busy) {
  busy_ = busy;
  UpdateScreen->setEnabled(!busy);
  BtClose->setEnabled(!busy);
}

// The busy check comes first, so a press that arrives while an earlier one still runs is dropped,
// not queued. The caption names the key until the new screen is in, then returns to the idle text.
void FmRemote::pressKey(int16_t key) {
  if (busy_) return;
  setBusy(true);
  if (key != kNoKey) {
    setWindowTitle(LangText(CntrlKeyTextId(key, tomo_)));
    // A failed key is not told here: the screen shows what the instrument did.
    CntrlSendKey(key);
    refreshScreen();
    setWindowTitle(LangText(kRemoteIdle));
  }
  setBusy(false);
}

// Callers set busy_ around this call. The bar is stopped and hidden after a failed fetch too.
void FmRemote::refreshScreen() {
  ProgressBar->show();
  ProgressStart(kRemoteScreenWork);
  QImage picture;
  // A failed fetch keeps the picture the panel shows.
  if (controlHooks().fetchScreen(PbGraph->size(), picture)) PbGraph->setPicture(picture);
  ProgressStop();
  ProgressBar->hide();
}

void FmRemote::updateClicked() {
  if (busy_) return;
  setBusy(true);
  setWindowTitle(LangText(kRemoteUpdating));
  refreshScreen();
  setWindowTitle(LangText(kRemoteIdle));
  setBusy(false);
}

void FmRemote::closeClicked() {
  if (busy_) return;
  DialogClose(this, kDialogAccepted);
}

void FmRemote::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  pressKey(CntrlKeyFromPoint(at.x(), at.y()));
}

bool FmRemote::eventFilter(QObject* watched, QEvent* event) {
  if (watched == PbGraph && event->type() == QEvent::MouseButtonPress) {
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    // The point is relative to PbGraph, 323 by 243 pixels, so it lies above the function row and
    // keypad ranges and only the soft-key strip can match: (50, 225) gives key 35. Returning true
    // keeps the press from travelling on to the panel, which would look it up again in its own
    // coordinates.
    pressKey(CntrlKeyFromPoint(at.x(), at.y()));
    return true;
  }
  return ZkDialog::eventFilter(watched, event);
}

void FmRemote::keyPressEvent(QKeyEvent* event) {
  // The left arrow is virtual key 37 and the numeric pad's 4 is 100; both give key 28.
  const int16_t key = CntrlKeyFromKeyboard(VirtualKeyOf(*event));
  if (key == kNoKey) {
    ZkDialog::keyPressEvent(event);
    return;
  }
  pressKey(key);
}

bool RemoteControlActive() { return !openPanel().isNull(); }

ProgressBox* RemoteControlProgressBox() { return RemoteControlActive() ? openPanel()->ProgressBar : nullptr; }

}  // namespace zk
