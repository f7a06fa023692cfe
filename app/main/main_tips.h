// The tool tips' view of the main window and its tool bar.
#pragma once

#include <QPoint>
#include <cstdint>

#include "main/tips/tool_tips.h"

namespace zk {

// The tip text id of a tool button; 0 for numbers without a button.
int32_t TipTextId(int16_t button);
// The point lies left of the right edge and above the bottom edge of the
// main window's client area.
bool TipPointInMain(const QPoint& global);

class MainTipHost : public TipHost {
 public:
  bool tipsAllowed() const override;
  QPoint cursorPos() const override;
  bool pointInMain(const QPoint& global) const override { return TipPointInMain(global); }
  bool buttonHit(int16_t number, const QPoint& global) const override;
  int32_t tipTextId(int16_t number) const override { return TipTextId(number); }
  bool buttonEnabled(int16_t number) const override;
  QString unavailableReason(int16_t number) const override;
  QRect screenAt(const QPoint& global) const override;
};

// The tips timer's share of the tool tips.
void MainTipTimerTick();

}  // namespace zk
