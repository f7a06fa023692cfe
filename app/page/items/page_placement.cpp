/*
 * Finds a rectangle, the switches and a raw order key for a new item, then sets its bands and fits
 * it into the printable area. PrintPlaceItem tries a stored slot of the item's own kind, then one
 * of the partner kind, then a rectangle cascaded from the selected item. The item's number within
 * its kind comes from counting the items already on the page, so it must be placed before
 * itemCount includes it; PrintAddPageItem keeps that order. The keys set here need PrintOrderItems
 * afterwards to become ranks.
 */
#include "page/items/page_placement.h"

#include "page/items/item_bands.h"
#include "page/items/page_order.h"
#include "page/items/window_facts.h"
#include "page/metrics/page_metrics.h"
#include "windows/registry/kind_registry.h"

namespace zk {
namespace {

int16_t kindOf(const PageItem& item) { return PageWindowFacts(item.window).kind; }

bool holdsPlace(const PrintLayoutSlot& slot, int16_t kind) {
  // Without the test for 0, a window that yields empty facts (kind 0) would match the empty slots.
  return slot.kind == kind && kind != 0 && !PrintRectIsUnset(slot.rect);
}

// The rectangle of the item of `kind` highest in the stack (the later
// index on ties); unset when the page has none.
InchRect topRectOfKind(const PageLayout& layout, int16_t kind) {
  InchRect rect;
  int16_t best = -1;
  for (int16_t k = static_cast<int16_t>(layout.itemCount - 1); k >= 0; --k) {
    const PageItem& other = layout.item(k);
    if (kindOf(other) != kind) continue;
    if (best < 0 || other.orderKey > layout.item(best).orderKey) {
      best = k;
      rect = other.rect;
    }
  }
  return rect;
}

// Below the selected item, or down and right of it when that leaves the
// printable area.
void cascade(const PageLayout& layout, InchRect& r) {
  const InchRect& s = layout.item(layout.selected).rect;
  r.left = s.left;
  r.top = s.top + s.height + 0.1f;
  const InchRect p = PrintPrintableRect(layout);
  // Only the bottom edge decides. With the selected item at top 1 and both heights 3, the new top
  // is 4.1; if the printable area ends at 7, it becomes 1.2 instead. Overrun on the right is left
  // to the fitting.
  if (r.top + r.height > p.top + p.height) {
    r.left = s.left + 0.2f;
    r.top = s.top + 0.2f;
  }
}

}  // namespace

LayoutSlotFound PrintFindLayoutSlot(const PageLayout& layout, int16_t n, int16_t kind) {
  LayoutSlotFound found;
  if (n < 0) return found;
  int16_t seen = 0;
  for (int16_t j = 0; j < kLayoutSlots; ++j) {
    const PrintLayoutSlot& slot = layout.slot(j);
    if (!holdsPlace(slot, kind)) continue;
    if (seen++ == n) return {j, slot.rect, slot.border, slot.title, slot.order};
  }
  return found;
}

int16_t PrintLayoutSlotCount(const PageLayout& layout, int16_t kind) {
  int16_t count = 0;
  for (const PrintLayoutSlot& slot : layout.storedSlots)
    if (holdsPlace(slot, kind)) ++count;
  return count;
}

int16_t PrevItemCountOfKind(const PageLayout& layout, int16_t kind) {
  int16_t count = 0;
  for (int16_t k = 0; k < layout.itemCount; ++k)
    if (kindOf(layout.item(k)) == kind) ++count;
  return count;
}

InchRect PrintDefaultItemRect(PageLayout& layout, int16_t item) {
  const float m = PrintArrangeGap();
  const float pageWidth = PrintPageSize(Axis::kAcross);
  const float pageHeight = PrintPageSize(Axis::kDown);
  InchRect r{m, m, pageWidth - 2 * m, 0};
  // The fractions come first because the aspect is computed from graphFraction.
  PrintItemBandFractions(layout, item);
  const float a = PrintItemAspect(layout, item);
  r.height = r.width / a;
  // Too tall a result is cut to the free height and the width follows. On a page of 8.25 by 11.7
  // with gap 1, aspect 0.5 gives 6.25 by 12.5, which becomes 4.85 by 9.7.
  if (pageHeight - 2 * m < r.height) {
    r.height = pageHeight - 2 * m;
    r.width = r.height * a;
  }
  return r;
}

void PrintFitRect(const PageLayout& layout, InchRect& r, bool keep, float aspect) {
  const InchRect p = PrintPrintableRect(layout);
  if (keep && aspect > 0 && (r.height <= 0 || r.width / r.height != aspect)) r.height = r.width / aspect;
  if (r.width > p.width) {
    // The height is scaled before the width is overwritten, since the ratio needs the old width: 8
    // by 4 in an area 6 wide becomes 6 by 3.
    if (keep) r.height = p.width / r.width * r.height;
    r.width = p.width;
  }
  if (r.height > p.height) {
    if (keep) r.width = p.height / r.height * r.width;
    r.height = p.height;
  }
  // Moving comes after shrinking: once the rectangle is no larger than the area, the shifts from
  // the right and bottom edges cannot push it out at the left or top.
  if (r.left < p.left) r.left = p.left;
  if (r.top < p.top) r.top = p.top;
  if (r.left + r.width > p.left + p.width) r.left = p.left + p.width - r.width;
  if (r.top + r.height > p.top + p.height) r.top = p.top + p.height - r.height;
}

void PrintFitItem(PageLayout& layout, int16_t item) {
  PageItem& it = layout.item(item);
  const bool keep = KindTraitsOf(kindOf(it)).page.keepsAspect;
  PrintFitRect(layout, it.rect, keep, PrintItemAspect(layout, item));
}

void PrintPlaceItem(PageLayout& layout, int16_t item) {
  PageItem& it = layout.item(item);
  const int16_t kind = kindOf(it);
  const int16_t n = PrevItemCountOfKind(layout, kind);

  LayoutSlotFound slot = PrintFindLayoutSlot(layout, n, kind);
  const int16_t partner = KindTraitsOf(kind).page.slotPartner;
  if (slot.index < 0 && partner != 0) {
    // Skips the partner's slots that its own items use and those lent earlier. With 2 own slots, 3
    // items of this kind and 1 of the partner on the page, lent is 3 - 2 + 1 = 2, the partner's
    // third slot.
    const auto lent =
        static_cast<int16_t>(n - PrintLayoutSlotCount(layout, kind) + PrevItemCountOfKind(layout, partner));
    slot = PrintFindLayoutSlot(layout, lent, partner);
  }

  if (slot.index >= 0) {
    it.rect = slot.rect;
    it.border = slot.border;
    it.title = slot.title;
    // The largest key from a slot is 9 + 256 x 10 = 2569 for orders up to 9, well below
    // kKeyNoSlot.
    it.orderKey = static_cast<int16_t>(slot.order + kKeySlotStep * (slot.index + 1));
  } else {
    InchRect rect = layout.itemCount > 0 ? topRectOfKind(layout, kind) : InchRect{};
    // Set before the default rectangle is computed, because the title band counts in the item's
    // aspect.
    it.title = layout.defaultTitle;
    if (PrintRectIsUnset(rect)) rect = PrintDefaultItemRect(layout, item);
    if (layout.itemCount > 0) cascade(layout, rect);
    it.rect = rect;
    it.border = layout.defaultBorder;
    it.orderKey = kKeyNoSlot;
  }
  // Title and window decide the fractions, and the fitting below reads them through the aspect.
  PrintItemBandFractions(layout, item);
  PrintFitItem(layout, item);
}

void PrintAddPageItem(PageLayout& layout, int16_t item) {
  PrintPlaceItem(layout, item);
  layout.itemCount = static_cast<int16_t>(item + 1);
  layout.selected = item;
}

}  // namespace zk
