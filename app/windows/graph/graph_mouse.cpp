/*
 * Sorts events by type and hands presses, moves and releases to the stored handlers with the
 * button and the position in whole pixels; other types return false and stay with the caller. A
 * release also leaves its button in lastButton_, which the next double click reads.
 */
#include "windows/graph/graph_mouse.h"

#include <QMouseEvent>

#include "services/ui/status/run_procedure.h"
#include "windows/switches/view_switches.h"
#include "windows/table/window_hooks.h"

namespace zk {

bool GraphMouse::route(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* e = static_cast<QMouseEvent*>(event);
      RunProcedure("PbGraph_MouseDown", [&] { handlers_.press(e->button(), e->position().toPoint()); });
      return true;
    }
    case QEvent::MouseMove: {
      auto* e = static_cast<QMouseEvent*>(event);
      RunProcedure("PbGraph_MouseMove", [&] { handlers_.move(e->buttons(), e->position().toPoint()); });
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* e = static_cast<QMouseEvent*>(event);
      lastButton_ = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 0;
      RunProcedure("PbGraph_MouseUp", [&] { handlers_.release(e->button(), e->position().toPoint()); });
      return true;
    }
    case QEvent::MouseButtonDblClick:
      // A right double click finds 2 here and opens nothing, yet still counts as handled.
      if (lastButton_ == 1 && WindowProjIsReady())
        RunProcedure("PbGraph_DblClick", [] { WindowCmdScaleDialog(); });
      return true;
    default:
      return false;
  }
}

}  // namespace zk
