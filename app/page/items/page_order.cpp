/*
 * Turns the mixed raw order keys left by placements into plain ranks. Items are first swapped in
 * the array until their groups ascend, then the keys are folded into small ranges, and a stable
 * sort numbers them from 0. Indices held elsewhere can go stale, as only the selection is carried
 * along.
 */
#include "page/items/page_order.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace zk {
namespace {

// Group 0 holds items already on the page, 1 to 10 the stored slots, and 20 (5120 / 256) the items
// without a slot.
int group(const PageItem& item) { return item.orderKey / kKeySlotStep; }

// The first pair i < j whose groups are out of order; false when none is.
bool firstUnorderedPair(const PageLayout& layout, int16_t& i, int16_t& j) {
  for (i = 0; i < layout.itemCount; ++i)
    for (j = static_cast<int16_t>(i + 1); j < layout.itemCount; ++j)
      if (group(layout.item(i)) > group(layout.item(j))) return true;
  return false;
}

}  // namespace

void PrevSwapItems(PageLayout& layout, int16_t i, int16_t j) {
  std::swap(layout.item(i), layout.item(j));
  if (layout.selected == i) {
    layout.selected = j;
  } else if (layout.selected == j) {
    layout.selected = i;
  }
}

void PrintOrderItems(PageLayout& layout) {
  int16_t i = 0;
  int16_t j = 0;
  while (firstUnorderedPair(layout, i, j)) PrevSwapItems(layout, i, j);

  for (int16_t k = 0; k < layout.itemCount; ++k) {
    int16_t& key = layout.item(k).orderKey;
    if (key >= kKeyNoSlot) {
      key = static_cast<int16_t>(k + 20);
    } else if (key >= kKeySlotStep) {
      // Folding drops the slot: 771 (slot 2, order 3) becomes 13. Stored order then decides among
      // slot items, and equal orders fall back on the index, which the swaps made follow the slot.
      key = static_cast<int16_t>(key % kKeySlotStep + 10);
    }
  }

  std::vector<int16_t> byKey(static_cast<std::size_t>(layout.itemCount));
  std::iota(byKey.begin(), byKey.end(), int16_t{0});
  std::stable_sort(byKey.begin(), byKey.end(),
                   [&](int16_t a, int16_t b) { return layout.item(a).orderKey < layout.item(b).orderKey; });
  for (std::size_t rank = 0; rank < byKey.size(); ++rank)
    layout.item(byKey[rank]).orderKey = static_cast<int16_t>(rank);
}

int16_t PrintTopItem(const PageLayout& layout) {
  int16_t top = 0;
  for (int16_t k = 1; k < layout.itemCount; ++k)
    if (layout.item(k).orderKey > layout.item(top).orderKey) top = k;
  return top;
}

}  // namespace zk
