// The tool bar's tips: a small window under the pointer with the button's
// name, driven by the main window's tips timer through TipTimerTick. The
// toolkit's own tips are off on the tool bar, so only these show.
#pragma once

#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>

#include "main/tips/tip_state.h"

namespace zk {

// What the tips ask of the main window and its tool bar.
class TipHost {
 public:
  virtual ~TipHost() = default;
  // The main window is not minimized, is active, shows its tool bar and has
  // no menu open.
  virtual bool tipsAllowed() const = 0;
  virtual QPoint cursorPos() const = 0;
  virtual bool pointInMain(const QPoint& global) const = 0;
  virtual bool buttonHit(int16_t number, const QPoint& global) const = 0;
  // The tip's text id of a button; 0 for a number without a button.
  virtual int32_t tipTextId(int16_t number) const = 0;
  virtual bool buttonEnabled(int16_t number) const = 0;
  // Why the button's command cannot run in this build; empty when it can.
  virtual QString unavailableReason(int16_t number) const = 0;
  // The screen the point lies on.
  virtual QRect screenAt(const QPoint& global) const = 0;
};

// The tip window: no caption, no task-bar entry, never activated.
class FmTip : public QWidget {
 public:
  FmTip();
  QLabel* LbTip;
};

TipState& tipState();
// The tip window once a tip has been shown; null before.
FmTip* TipWindow();

// One tick of the tips timer.
void TipTimerTick(TipHost& host);
// Shows the tip of a button at the pointer's place.
void TipShow(TipHost& host, int16_t button, const QPoint& global, int32_t textId);
// Hides the tip window, when there is one.
void TipHide();

}  // namespace zk
