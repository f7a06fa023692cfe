// The mouse on a document window's graph, routed to the form's handlers as
// the procedures a failure report names. A double click is no second press:
// after a left release it only opens the scale dialog.
#pragma once

#include <QEvent>
#include <QPoint>
#include <functional>

namespace zk {

class GraphMouse {
 public:
  struct Handlers {
    std::function<void(Qt::MouseButton button, QPoint p)> press;
    std::function<void(Qt::MouseButtons buttons, QPoint p)> move;
    std::function<void(Qt::MouseButton button, QPoint p)> release;
  };
  explicit GraphMouse(Handlers handlers) : handlers_(std::move(handlers)) {}

  // True when the event was a mouse event of the graph, now handled.
  bool route(QEvent* event);

 private:
  Handlers handlers_;
  // The button of the last release: 1 left, 2 right, 0 any other.
  int lastButton_ = 0;
};

}  // namespace zk
