/*
 * Answers the tool tips' questions about the main window: whether tips may show, where the cursor
 * is and what a button's text and state are. TipTimerTick drives it, calling back through the
 * TipHost interface on each tick. The answers are read live from the window, and a missing main
 * window yields false rather than a failure.
 */
#include "main/main_tips.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>

#include "main/main_hooks.h"
#include "main/menu_tables.h"
#include "main/mf_main.h"
#include "services/ui/commands/command_registry.h"

namespace zk {

int32_t TipTextId(int16_t button) {
  const ToolButton* tool = FindToolButton(button);
  if (tool == nullptr) return 0;
  // Button 1 names what it does now: connect or disconnect.
  const bool connected = mainWindowHooks().linkFacts().connected;
  // A button without a second text has 0 in tipIdConnected and keeps tipId while connected.
  return connected && tool->tipIdConnected != 0 ? tool->tipIdConnected : tool->tipId;
}

bool TipPointInMain(const QPoint& global) {
  const MfMain* main = MfMain::instance();
  if (main == nullptr) return false;
  const QPoint origin = main->mapToGlobal(QPoint(0, 0));
  // Both comparisons are strict: with the origin at x 100 and a width of 800, x 899 passes and x
  // 900 does not.
  return global.x() < origin.x() + main->width() && global.y() < origin.y() + main->height();
}

bool MainTipHost::tipsAllowed() const {
  const MfMain* main = MfMain::instance();
  // An open menu or another active window, a dialog for instance, holds the tips back.
  return main != nullptr && !main->isMinimized() && main->toolBar()->isVisible() &&
         QApplication::activeWindow() == main && !MenuIsOpen();
}

QPoint MainTipHost::cursorPos() const { return QCursor::pos(); }

bool MainTipHost::buttonHit(int16_t number, const QPoint& global) const {
  return MenuToolButtonHit(number, global);
}

bool MainTipHost::buttonEnabled(int16_t number) const {
  const MfMain* main = MfMain::instance();
  const QAction* a = main != nullptr ? main->toolButton(number) : nullptr;
  return a != nullptr && a->isEnabled();
}

QString MainTipHost::unavailableReason(int16_t number) const {
  const ToolButton* tool = FindToolButton(number);
  return tool != nullptr ? CommandUnavailableReason(tool->cmd) : QString();
}

QRect MainTipHost::screenAt(const QPoint& global) const {
  const QScreen* screen = QGuiApplication::screenAt(global);
  // A point can lie on no screen, as in the gap beside screens of unequal size; the primary screen
  // then serves, and with no screen at all the result is an empty rectangle.
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->geometry() : QRect();
}

void MainTipTimerTick() {
  static MainTipHost host;
  TipTimerTick(host);
}

}  // namespace zk
