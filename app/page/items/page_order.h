// The stacking order of the page items. Between changes of the page the
// order keys are the ranks 0 to itemCount - 1; a placement leaves raw keys:
// below 256 the rank of an item already on the page, 256 x (slot + 1) +
// stored order for an item placed from a stored slot, and kKeyNoSlot for
// an item placed without one.
#pragma once

#include <cstdint>

#include "page/model/page_layout.h"

namespace zk {

inline constexpr int16_t kKeySlotStep = 256;
inline constexpr int16_t kKeyNoSlot = 5120;

// Raw keys become ranks: items already on the page stay at the bottom in
// their order, items from stored slots follow by slot and stored order,
// items without a slot lie on top in index order. May reorder the items.
void PrintOrderItems(PageLayout& layout);
// The item with the greatest key (the first on ties); 0 without items.
int16_t PrintTopItem(const PageLayout& layout);
// Exchanges two whole items; the selection follows its item.
void PrevSwapItems(PageLayout& layout, int16_t i, int16_t j);

}  // namespace zk
