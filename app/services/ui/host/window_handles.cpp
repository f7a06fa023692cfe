#include "services/ui/host/window_handles.h"

#include <QApplication>
#include <QVariant>

namespace zk {
namespace {

// Kept on the widget itself, so that it goes with the widget.
constexpr char kHandleProperty[] = "zkWindowHandle";

}  // namespace

uint32_t WindowHandleOf(QWidget* widget) {
  if (widget == nullptr) return 0;
  const QVariant known = widget->property(kHandleProperty);
  if (known.isValid()) return known.toUInt();
  static uint32_t last = 0;
  const uint32_t handle = ++last;
  widget->setProperty(kHandleProperty, handle);
  return handle;
}

uint32_t WindowHandleAt(int32_t x, int32_t y) { return WindowHandleOf(QApplication::widgetAt(x, y)); }

}  // namespace zk
