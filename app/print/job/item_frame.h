// What the printer draws round a page item at its own resolution: the
// window's title above, its description lines below, and a border two
// printer pixels thick that ends 2 pixels below the last line.
#pragma once

#include <cstdint>

class QPainter;

namespace zk {

void PrintItemFrame(QPainter& painter, int16_t item);

}  // namespace zk
