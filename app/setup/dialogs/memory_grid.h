// Where the grid dialog puts the box of each setup memory: the active setup
// above the first column, the memories in columns of 5 rows (10 from 12
// memories on), and which buttons a choice enables.
#pragma once

#include <cstdint>

namespace zk {

struct GridPlace {
  int16_t column = 0;
  int16_t row = 0;  // 0: the active setup's row
};
// Rows of a column for `count` memories (the active setup counted in).
int16_t SetGridRows(int16_t count);
// The place of memory i (0 the active setup) among `count`.
GridPlace SetGridPlace(int16_t memory, int16_t count);

struct GridButtons {
  bool ok = false;
  bool clear = false;
  bool all = false;
};
// With `ticked` of `count` boxes ticked.
GridButtons SetGridButtons(int16_t ticked, int16_t count);

}  // namespace zk
