// Element arrays as the decoders hand them out: each decode fills fresh
// arrays and gives them to the caller only when the whole decode succeeded,
// so a failed decode leaves the caller's handles (and the pictures they
// hold) as they were.
#pragma once

#include <cstdint>

#include "zkbase.h"

namespace zk::pict {

// Band layout of the printer form, shared by the compressed screens.
constexpr int kBandColumns = 240;
constexpr int kBands = 30;
constexpr int kBandBytes = kBands * kBandColumns;
constexpr int kPrintSide = 240;
constexpr int kPrintPixels = kPrintSide * kPrintSide;
constexpr int kColourWidth = 320;
constexpr int kColourHeight = 240;
constexpr int kColourPixels = kColourWidth * kColourHeight;
constexpr int kPaletteEntries = 256;
constexpr int kPaletteColours = 96;

// A fresh element array of `count` elements, zero-filled; 0 when memory runs out.
ElemsHandle newZeroedArray(int32_t count, int16_t elemSize);

// Gives `fresh` to the caller's slot, freeing the array the slot held.
void handOver(ElemsHandle* slot, ElemsHandle fresh);

// The arrays of a colour screen being decoded: a picture written whole
// (not cleared) and two zero-filled palettes. Freed on destruction unless
// handed over.
class FreshColourScreen {
 public:
  FreshColourScreen();
  ~FreshColourScreen();
  FreshColourScreen(const FreshColourScreen&) = delete;
  FreshColourScreen& operator=(const FreshColourScreen&) = delete;

  bool allocated() const { return picture != 0 && first != 0 && second != 0; }
  // Gives the arrays to the caller's picture and two palette handles.
  void handOverTo(ElemsHandle* pictureSlot, ElemsHandle* paletteSlots);

  ElemsHandle picture = 0;
  ElemsHandle first = 0;
  ElemsHandle second = 0;
};

// Expands two band arrays into a 240 x 240 picture: a dot in both gives 2,
// in one of them 1, in none 0. Passing the same bands twice gives 2 or 0.
void expandBands(const uint8_t* bandsA, const uint8_t* bandsB, uint8_t* picture);

// Whether `block` is a live movable block of at least `bytes` bytes.
bool blockHolds(uint32_t block, uint32_t bytes);

}  // namespace zk::pict
