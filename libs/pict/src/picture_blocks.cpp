/*
 * Allocates the arrays a decode fills, passes them to the caller's handles and expands printer
 * bands into pixels. A FreshColourScreen owns its three arrays until handOverTo, which a decoder
 * calls only after success; otherwise the destructor frees them.
 */
#include "picture_blocks.h"

#include <cstring>

namespace zk::pict {

namespace {

// A fresh array left as allocated, for a picture that a successful decode
// writes whole (a failed one is freed unseen).
ElemsHandle newArray(int32_t count, int16_t elemSize) {
  ElemsHandle handle = 0;
  return GenElemsAlloc(&handle, count, elemSize, 0) == 0 ? handle : 0;
}

}  // namespace

ElemsHandle newZeroedArray(int32_t count, int16_t elemSize) {
  ElemsHandle handle = 0;
  if (GenElemsAlloc(&handle, count, elemSize, 0) != 0) return 0;
  ZkLockedBlock block(handle);
  if (!block) {
    // The array is freed here because the caller sees only 0 and could not release it.
    GenElemsFree(&handle);
    return 0;
  }
  std::memset(block.data(), 0, block.size());
  return handle;
}

void handOver(ElemsHandle* slot, ElemsHandle fresh) {
  // Without this test, handing a slot its own array would free it and leave the slot holding a
  // dead handle.
  if (*slot != fresh) GenElemsFree(slot);
  *slot = fresh;
}

FreshColourScreen::FreshColourScreen()
    : picture(newArray(kColourPixels, 1)),
      first(newZeroedArray(kPaletteEntries, 4)),
      second(newZeroedArray(kPaletteEntries, 4)) {}

FreshColourScreen::~FreshColourScreen() {
  GenElemsFree(&picture);
  GenElemsFree(&first);
  GenElemsFree(&second);
}

void FreshColourScreen::handOverTo(ElemsHandle* pictureSlot, ElemsHandle* paletteSlots) {
  handOver(pictureSlot, picture);
  handOver(&paletteSlots[0], first);
  handOver(&paletteSlots[1], second);
  // Clearing the members ends ownership; otherwise the destructor would free arrays the caller now
  // holds.
  picture = first = second = 0;
}

void expandBands(const uint8_t* bandsA, const uint8_t* bandsB, uint8_t* picture) {
  for (int band = 0; band < kBands; ++band) {
    for (int bit = 0; bit < 8; ++bit) {
      // The top bit is the uppermost row of a band: band 2, bit 3 has mask 0x10 and fills row 19.
      const uint8_t mask = static_cast<uint8_t>(0x80 >> bit);
      uint8_t* row = picture + (band * 8 + bit) * kPrintSide;
      const uint8_t* a = bandsA + band * kBandColumns;
      const uint8_t* b = bandsB + band * kBandColumns;
      for (int column = 0; column < kBandColumns; ++column)
        row[column] = static_cast<uint8_t>(((a[column] & mask) ? 1 : 0) + ((b[column] & mask) ? 1 : 0));
    }
  }
}

bool blockHolds(uint32_t block, uint32_t bytes) { return block != 0 && MemSize(block) >= bytes; }

}  // namespace zk::pict
