// Numbers for the program's widgets where a library or a record names a
// window by a 32-bit handle: zkbase's window under a screen point
// (GenWindowFromPoint), which the drop targets compare with their own
// widgets' handles. A widget gets its number when first asked and keeps it
// for its lifetime; a number is never given to another widget.
#pragma once

#include <QWidget>
#include <cstdint>

namespace zk {

// 0 for null.
uint32_t WindowHandleOf(QWidget* widget);

// The handle of the widget at a point of the screen, 0 where the program has
// none: the provider the program registers for GenWindowFromPoint.
uint32_t WindowHandleAt(int32_t x, int32_t y);

}  // namespace zk
