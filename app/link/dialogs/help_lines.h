// Help lines of the transfer dialogs' controls: each control keeps the id of
// its line, which the status bar shows while the mouse is over it.
#pragma once

#include <QEvent>
#include <QWidget>
#include <cstdint>

#include "services/ui/status/ready_state.h"

namespace zk {

inline constexpr char kHelpLineProperty[] = "zkHelpLine";

inline void SetHelpLineId(QWidget* control, int32_t id) { control->setProperty(kHelpLineProperty, id); }

// For a dialog's event filter: shows the line of the control under the mouse.
inline void ShowHelpLineOnMouse(const QObject* watched, const QEvent* event) {
  if (event->type() != QEvent::Enter && event->type() != QEvent::MouseMove) return;
  if (const int id = watched->property(kHelpLineProperty).toInt(); id != 0) StatShowHelpById(id);
}

}  // namespace zk
