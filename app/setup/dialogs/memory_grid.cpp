/*
 * Works out box places and button states from plain counts, without touching a widget.
 */
#include "setup/dialogs/memory_grid.h"

namespace zk {
namespace {

constexpr int16_t kFewMemories = 12;
constexpr int16_t kShortColumn = 5;
constexpr int16_t kLongColumn = 10;

}  // namespace

int16_t SetGridRows(int16_t count) { return count < kFewMemories ? kShortColumn : kLongColumn; }

GridPlace SetGridPlace(int16_t memory, int16_t count) {
  if (memory <= 0) return {};
  // Memory 7 of 10: 5 rows, so 6 / 5 gives column 1 and 6 % 5 + 1 row 2.
  const int16_t rows = SetGridRows(count);
  return {static_cast<int16_t>((memory - 1) / rows), static_cast<int16_t>((memory - 1) % rows + 1)};
}

GridButtons SetGridButtons(int16_t ticked, int16_t count) {
  return {ticked > 0, ticked > 0, ticked != count};
}

}  // namespace zk
