/*
 * Turns the pointer's place on a timer tick into a tip text id and passes it to TipAdvance with
 * the one shared TipState, whose answer hides or shows a single tip window. That window is made on
 * the first show, so hiding before then does nothing. A tick that finds no button still reaches
 * TipAdvance, which is how a tip goes away.
 */
#include "main/tips/tool_tips.h"

#include <QPointer>

#include "services/core/texts/lang.h"

namespace zk {
namespace {

inline constexpr TextId kTextDisabled = 16290;  // "(Disabled)"

constexpr int16_t kFirstButton = 1;
constexpr int16_t kLastButton = 26;
// The tip sits a little left of the pointer and below its arrow.
constexpr int kLeftOfPointer = 2;
constexpr int kBelowPointer = 18;
constexpr int kExtraWidth = 5;
constexpr int kExtraHeight = 3;
constexpr int kScreenMargin = 4;

QPointer<FmTip> g_tip;

FmTip* tipWindow() {
  if (g_tip.isNull()) g_tip = new FmTip;
  return g_tip.data();
}

}  // namespace

FmTip::FmTip()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      LbTip(new QLabel(this)) {
  setObjectName(QStringLiteral("FmTip"));
  // Taking activation from the main window would make tipsAllowed false and so hide the tip again.
  setAttribute(Qt::WA_ShowWithoutActivating);
  LbTip->setObjectName(QStringLiteral("LbTip"));
  setAutoFillBackground(true);
  QPalette colours = palette();
  // Auto-fill paints with the Window role, so the tip colours are copied there.
  colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
  colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
  setPalette(colours);
  LbTip->setPalette(colours);
  LbTip->move(1, 0);
}

TipState& tipState() {
  static TipState state;
  return state;
}

FmTip* TipWindow() { return g_tip.data(); }

void TipTimerTick(TipHost& host) {
  int32_t found = 0;
  int16_t button = 0;
  QPoint at;
  if (host.tipsAllowed()) {
    at = host.cursorPos();
    if (host.pointInMain(at)) {
      for (int16_t n = kFirstButton; n <= kLastButton && found == 0; ++n) {
        if (!host.buttonHit(n, at)) continue;
        found = host.tipTextId(n);
        button = n;
      }
    }
  }
  const TipStep step = TipAdvance(tipState(), found);
  // Moving straight to another button sets both flags in one step (counter 20, then 9, then 10),
  // so hiding second would remove the new tip.
  if (step.hide) TipHide();
  if (step.show) TipShow(host, button, at, found);
}

void TipShow(TipHost& host, int16_t button, const QPoint& global, int32_t textId) {
  FmTip* tip = tipWindow();
  tip->hide();
  QString text = LangText(textId);
  if (!host.buttonEnabled(button)) text += u' ' + LangText(kTextDisabled);
  if (const QString reason = host.unavailableReason(button); !reason.isEmpty()) text += u'\n' + reason;
  tip->LbTip->setText(text);
  tip->LbTip->adjustSize();
  const int width = tip->LbTip->width() + kExtraWidth;
  const int height = tip->LbTip->height() + kExtraHeight;
  int left = global.x() - kLeftOfPointer;
  const QRect screen = host.screenAt(global);
  // On a screen 1920 wide from x 0, a tip 100 wide starts at 1816 at most: a pointer at 1900 gives
  // 1816, not 1898.
  const int rightmost = screen.x() + screen.width() - width - kScreenMargin;
  if (left > rightmost) left = rightmost;
  tip->setGeometry(left, global.y() + kBelowPointer, width, height);
  tip->raise();
  tip->show();
}

void TipHide() {
  if (FmTip* tip = g_tip.data()) tip->hide();
}

}  // namespace zk
