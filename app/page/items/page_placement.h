// Where a window lands on the page. The n-th item of a kind takes the n-th
// stored slot of that kind; waveforms and spectra lend each other their
// slots; otherwise an item takes the size of the top item of its kind, or
// the default size, and cascades from the selected item. The preview and
// every print job place their items with this one rule.
#pragma once

#include <cstdint>

#include "page/model/page_layout.h"

namespace zk {

struct LayoutSlotFound {
  // The slot, -1 when there is none (then the rectangle is unset).
  int16_t index = -1;
  InchRect rect;
  bool border = true;
  bool title = false;
  int16_t order = 0;
};

// The n-th (from 0) stored slot of the kind. Slots whose rectangle is unset
// hold no place and are skipped.
LayoutSlotFound PrintFindLayoutSlot(const PageLayout& layout, int16_t n, int16_t kind);
// The stored slots of the kind that hold a place: the page's capacity for it.
int16_t PrintLayoutSlotCount(const PageLayout& layout, int16_t kind);
// Items on the page whose window is of the kind.
int16_t PrevItemCountOfKind(const PageLayout& layout, int16_t kind);

// Places item `item` (== itemCount) whose window is set: rectangle,
// switches, raw order key and band fractions.
void PrintPlaceItem(PageLayout& layout, int16_t item);
// For printing: places the item and counts it on the page as the selected
// one.
void PrintAddPageItem(PageLayout& layout, int16_t item);

// Full width between the arrangement gaps, height by the item's aspect, at
// most the page height less the gaps.
InchRect PrintDefaultItemRect(PageLayout& layout, int16_t item);
// Moves and shrinks the rectangle into the printable area; with keep, it
// also takes the aspect.
void PrintFitRect(const PageLayout& layout, InchRect& r, bool keep, float aspect);
// Fits the item; a screen item keeps its aspect.
void PrintFitItem(PageLayout& layout, int16_t item);

}  // namespace zk
