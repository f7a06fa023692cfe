#include "table/window_geometry.h"

#include "table/window_hooks.h"
#include "table/window_table.h"

namespace zk {

WindowGeometry WindowGeometryDefault(int16_t kind) {
  WindowGeometry g = WindowGeometryMake(kGeometryNotSet, kGeometryNotSet, 0, 0, 0, 0, 0, 0);
  if (kind == kKindScreen) {
    g.baseGraphWidth = windowHooks().connectedScreenWidth();
    g.baseGraphHeight = kScreenBaseGraphHeight;
  } else if (kind == kKindSetup) {
    g.baseGraphWidth = kSetupBaseGraphWidth;
    g.baseGraphHeight = kSetupBaseGraphHeight;
  }
  return g;
}

WindowGeometry WindowGeometryMake(int32_t left, int32_t top, int32_t width, int32_t height,
                                  int32_t graphWidth, int32_t graphHeight, int32_t baseGraphWidth,
                                  int32_t baseGraphHeight) {
  return WindowGeometry{left, top, width, height, graphWidth, graphHeight, baseGraphWidth, baseGraphHeight};
}

}  // namespace zk
