/*
 * Copies the page's items into the layout slots, index for index, with the window's kind in place
 * of the window itself, so a stored slot names no particular window.
 */
#include "print/preview/layout_store.h"

#include "page/items/window_facts.h"
#include "print/preview/preview_coords.h"

namespace zk {

void PrevStoreLayout(PageLayout& layout, QSize picture) {
  if (layout.validItem(layout.selected)) {
    PageItem& selected = layout.item(layout.selected);
    // Passed by reference: the item's pixel rectangle is cut at the printable area as well.
    selected.rect = PrevItemFromPixels(layout, picture, selected.pixelRect);
  }
  for (int16_t i = 0; i < layout.itemCount; ++i) {
    const PageItem& it = layout.item(i);
    PrintLayoutSlot& slot = layout.slot(i);
    slot.kind = PageWindowFacts(it.window).kind;
    slot.rect = it.rect;
    slot.title = it.title;
    slot.border = it.border;
    slot.order = it.orderKey;
  }
  for (int16_t j = layout.itemCount; j < kLayoutSlots; ++j) {
    layout.slot(j).kind = 0;
    PrintRectSetUnset(layout.slot(j).rect);
  }
}

}  // namespace zk
