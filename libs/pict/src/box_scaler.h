// The box filter that scales a screen picture to any size: each target
// pixel averages the source area it covers, measured in 1/64 of a source
// pixel, in integers.
#pragma once

#include <cstdint>
#include <vector>

namespace zk::pict {

struct BoxTap {
  int32_t index;    // source row or column
  uint32_t weight;  // in 1/64 of a source pixel
};

// The source pixels under one target pixel along one axis.
struct Box {
  int32_t start;  // span in 1/64 of a source pixel
  int32_t end;
  std::vector<BoxTap> taps;
};

// Target pixel i of `target` covers floor(i x source x 64 / target) up to
// floor((i + 1) x source x 64 / target). A target more than 64 times the
// source would give empty spans; they take 1/64 of the source pixel they
// start in instead.
std::vector<Box> boxesFor(int32_t source, int32_t target);

// Scales rows [firstRow, lastRow) of the target. `source` holds sw x sh
// colours 0x00BBGGRR row by row; `out` receives (lastRow - firstRow) rows
// of columns.size() colours. Each channel is the weighted sum divided by
// the area of the box, truncated.
void boxScale(const uint32_t* source, int32_t sw, const std::vector<Box>& columns,
              const std::vector<Box>& rows, int32_t firstRow, int32_t lastRow, uint32_t* out);

}  // namespace zk::pict
