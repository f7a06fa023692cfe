// The data block: a framed table at the top of a waveform window's right
// column with ten rows for each trace (name, date, start time, Y scale, Y at
// 50 %, X scale, X at 0 %, X size, maximum, minimum). Traces 1 and 2 stand
// side by side, 3 and 4 in a second band; values align on their decimal
// separator.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "zksignal.h"

namespace zk {

class PictureBox;

inline constexpr int kDataBlockRows = 10;
using DataBlockColumn = std::array<QString, kDataBlockRows>;

struct DataBlockTexts {
  DataBlockColumn text;
  DataBlockColumn value;
  DataBlockColumn unit;
};

// Shown by the window's switch, and always in a readings window.
bool WavDataBlockShown(int16_t w);
// The texts of trace t in place `place` (1 to 4): in layout mode with the
// widest values the view may take, else the present ones; with startTime
// the time row shows when the record began.
DataBlockTexts WavDataBlockTexts(int16_t t, bool layout, int16_t place, bool startTime);
// The ten labels; empty when the data block is not shown.
DataBlockColumn WavDataBlockLabels(int16_t w);
// Offset of row n (1 to 10) below a band's top.
int32_t WavDataBlockRowY(PictureBox& box, int16_t w, int32_t n);

// The block font made small enough to leave the graph a third of the width.
void WavFitDataBlockWidth(PictureBox& box, int16_t w);
// Column positions and the right column's width (block font selected).
void WavLayoutDataBlock(PictureBox& box, int16_t w);
// The data block's place in the right column from `cursor` (moved down).
void WavPlaceDataBlock(PictureBox& box, int16_t w, int32_t& cursor, bool atStart);
void WavDrawDataBlock(PictureBox& box, int16_t w);

}  // namespace zk
