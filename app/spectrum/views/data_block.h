// The data block at the top of a spectrum window's right column: a framed
// table of the waveform's name, date and time and the spectrum's figures
// (fundamental, RMS, peak, DC, both distortion figures, K-factor, crest
// factor), values aligned on their decimal separator.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "zksignal.h"

namespace zk {
class PictureBox;
}

namespace zk::spectrum {

inline constexpr int kDataBlockRows = 11;
using DataBlockColumn = std::array<QString, kDataBlockRows>;

// Rows 1 to 11 at indexes 0 to 10.
struct DataBlockTexts {
  DataBlockColumn label;
  DataBlockColumn second;  // "= " and, for name, date and time, the text
  DataBlockColumn value;
  DataBlockColumn unit;
};

DataBlockTexts FftDataBlockTexts(const SpSettings& settings, const SpData& data);

// Offset of row n (1 to 11) below the box's top, in the target's font.
int32_t FftDataBlockRowY(PictureBox& target, const SpView& view, int32_t n);
// Columns and the right column's width, in the target's font.
void FftLayoutDataBlock(PictureBox& target, SpView& view, const SpSettings& settings, const SpData& data);
// Nothing unless the window shows its data block.
void FftDrawDataBlock(PictureBox& target, SpView& view, const SpSettings& settings, const SpData& data);

}  // namespace zk::spectrum
