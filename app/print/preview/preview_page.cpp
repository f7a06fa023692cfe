/*
 * Fills the page with windows and paints it into the preview picture. buildPage only sets up items
 * in the shared page layout; redrawAll then clears the sheet, marks the items and renders them.
 * For an edit, eraseItem blanks the old place and marks what it disturbed, and renderMarked draws
 * the marked items and puts the handles back. Handles are drawn by inverting, so they must be
 * taken off before they are drawn anew. Rendered pictures are kept until clearPage, so a moved
 * item is only copied.
 */
#include "print/preview/preview_page.h"

#include <QApplication>
#include <algorithm>
#include <vector>

#include "page/items/page_order.h"
#include "page/items/page_placement.h"
#include "page/items/window_facts.h"
#include "page/render/render_box.h"
#include "print/job/print_text_ids.h"
#include "print/preview/pixel_pens.h"
#include "print/preview/preview_coords.h"
#include "services/ui/status/ready_state.h"
#include "windows/drawing/picture_ops.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lists/window_list.h"
#include "windows/registry/kind_registry.h"
#include "windows/table/window_table.h"
#include "zkdraw_qt.h"

namespace zk {
namespace {

// Handles reach 3 pixels to each side of their centre, 7 by 7 in all.
constexpr int32_t kHandleHalf = 3;

QRgb rgb(uint32_t colour) { return ZkQtDc::toQColor(colour).rgb(); }

int16_t kindOf(int16_t window) { return PageWindowFacts(window).kind; }

// What a kind renders an item from; its place on the sheet is not part of
// it.
bool rendersAlike(const PageItem& a, const PageItem& b) {
  // Sizes are compared exactly, so a resize renders the item anew, while a new left, top or
  // stacking order does not.
  return a.window == b.window && a.border == b.border && a.title == b.title &&
         a.titleFraction == b.titleFraction && a.graphFraction == b.graphFraction &&
         a.descrFraction == b.descrFraction && a.rect.width == b.rect.width && a.rect.height == b.rect.height;
}

}  // namespace

QSize PreviewPage::size() const { return QSize(picture_.width(), picture_.height()); }

void PreviewPage::itemsToPixels() {
  PageLayout& layout = pageLayout();
  for (int16_t i = 0; i < layout.itemCount; ++i)
    layout.item(i).pixelRect = PrevItemToPixels(layout, size(), layout.item(i).rect);
}

void PreviewPage::addItem(int16_t item) {
  PageLayout& layout = pageLayout();
  // The item's window must be set by now; itemCount is raised only after the placing.
  PrintPlaceItem(layout, item);
  PageItem& it = layout.item(item);
  it.pixelRect = PrevItemToPixels(layout, size(), it.rect);
  layout.itemCount = static_cast<int16_t>(item + 1);
  layout.selected = item;
  it.redraw = true;
}

void PreviewPage::addWindowsOfKind(int16_t kind, int16_t active) {
  PageLayout& layout = pageLayout();
  WindowListOfKinds(kind, true);
  std::vector<int16_t> windows;
  const WindowList& list = windowList();
  for (int i = 0; i < list.count; ++i) windows.push_back(list.at(i));
  // Oldest first, so when slots run short the newer windows are left out. Sorting a copy keeps the
  // shared list in its own order.
  std::stable_sort(windows.begin(), windows.end(),
                   [](int16_t a, int16_t b) { return WindowCreatedGet(a) < WindowCreatedGet(b); });
  int16_t n = PrintLayoutSlotCount(layout, kind);
  // The active window is on the page already and uses up one slot: 3 slots then admit 2 more. A
  // kind without slots gives 0 or -1 and adds nothing.
  if (kindOf(active) == kind) --n;
  for (const int16_t w : windows) {
    if (n <= 0 || layout.itemCount >= kPageItemsMax) break;
    if (w == active) continue;
    layout.item(layout.itemCount).window = w;
    addItem(layout.itemCount);
    --n;
  }
}

void PreviewPage::buildPage() {
  PageLayout& layout = pageLayout();
  layout.itemCount = 0;
  layout.selected = 0;
  const int16_t active = WindowActiveGet();
  if (!WindowSlotUsed(active)) return;
  layout.item(0).window = active;
  addItem(0);
  // The active window is on the page even when its kind has no slots; it then stays alone.
  if (PrintLayoutSlotCount(layout, kindOf(active)) > 0) {
    std::vector<int16_t> codes = KindCodes();
    // The page holds at most kPageItemsMax items, so kinds with a lower openRank get their places
    // first.
    std::stable_sort(codes.begin(), codes.end(), [](int16_t a, int16_t b) {
      return KindTraitsOf(a).page.openRank < KindTraitsOf(b).page.openRank;
    });
    for (const int16_t kind : codes) addWindowsOfKind(kind, active);
  }
  // Waits for the complete page. addItem left the last window selected; the top item of the
  // finished order now takes over the selection.
  PrintOrderItems(layout);
  layout.selected = PrintTopItem(layout);
}

void PreviewPage::clearPage() {
  rendered_.clear();
  PictureDc dc(picture_);
  QPainter& painter = dc.painter();
  painter.fillRect(0, 0, size().width(), size().height(), ZkQtDc::toQColor(picture_.backColour()));
  const PixelRect p = PrevPrintableRect(pageLayout(), size());
  // The frame lies one pixel outside the area: for an area from 24, 360 wide, it stands at columns
  // 23 and 384, while clipped items reach from 24 to 383 and leave it uncovered.
  PenBox(painter, p.left - 1, p.top - 1, p.left + p.width, p.top + p.height, rgb(kPreviewGrey),
         PenMode::kCopy, PenStyle::kDotted);
}

void PreviewPage::markAllItems() {
  PageLayout& layout = pageLayout();
  for (int16_t i = 0; i < layout.itemCount; ++i) layout.item(i).redraw = true;
}

void PreviewPage::redrawAll() {
  // Comes first because it blanks the whole sheet, old handles included, and drops the kept
  // pictures, so the windows are rendered afresh.
  clearPage();
  markAllItems();
  renderMarked();
}

void PreviewPage::renderMarked() {
  PageLayout& layout = pageLayout();
  if (layout.itemCount <= 0) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  StatShowMessageById(print_text::kDrawingPicture);
  // Ranks run from 0 to itemCount - 1; an item whose orderKey lies outside them would stay marked
  // and undrawn. Equal keys are drawn in index order.
  for (int16_t rank = 0; rank < layout.itemCount; ++rank) {
    for (int16_t i = 0; i < layout.itemCount; ++i) {
      PageItem& it = layout.item(i);
      if (it.orderKey != rank || !it.redraw) continue;
      renderItem(i);
      it.redraw = false;
    }
  }
  // The handles must be off when this is reached: they stick out 3 pixels past the item, and
  // inverting them again would remove the parts outside the redrawn items.
  if (layout.validItem(layout.selected)) drawHandles(true, layout.item(layout.selected).pixelRect);
  StatClearMessage();
  QApplication::restoreOverrideCursor();
}

const QImage& PreviewPage::renderedPicture(int16_t item) {
  const PageItem& it = pageLayout().item(item);
  // An index can come to hold another window or size, so a picture counts only while the item
  // still renders alike. Otherwise its old entry is dropped, which keeps at most one per item.
  for (const Rendered& r : rendered_) {
    if (r.item == item && rendersAlike(r.drawnAs, it)) return r.picture;
  }
  std::erase_if(rendered_, [item](const Rendered& r) { return r.item == item; });
  PictureBox& box = PagePrintBox();
  WindowRenderForPreview(it.window, item, box);
  // Kept in the colours the sheet takes it in: the box's own picture would
  // be copied whole when the next item is rendered into it.
  rendered_.push_back({item, it, box.picture().convertToFormat(QImage::Format_RGB888)});
  // The reference points into rendered_ and holds only until a picture is added or dropped.
  return rendered_.back().picture;
}

void PreviewPage::renderItem(int16_t item) {
  const PageItem& it = pageLayout().item(item);
  {
    // The block ends this drawing context before drawItemOutline opens its own on the same
    // picture.
    const QImage& rendered = renderedPicture(item);
    PictureDc dc(picture_);
    PbDibCopy(dc.painter(),
              PbRect{it.pixelRect.left, it.pixelRect.top, it.pixelRect.width, it.pixelRect.height}, rendered,
              PbRect{0, 0, rendered.width(), rendered.height()});
  }
  drawItemOutline(item);
}

void PreviewPage::drawItemOutline(int16_t item) {
  const PageItem& it = pageLayout().item(item);
  const PixelRect& r = it.pixelRect;
  int32_t right = r.left + r.width - 1;
  int32_t bottom = r.top + r.height - 1;
  if (!it.border) {
    // A grey outline at the picture's edge would not show.
    if (r.width >= size().width()) --right;
    if (r.height >= size().height()) --bottom;
  }
  PictureDc dc(picture_);
  PenBox(dc.painter(), r.left, r.top, right, bottom, rgb(it.border ? kPbBlack : kPreviewGrey),
         PenMode::kCopy);
}

void PreviewPage::drawHandles(bool toggle, const PixelRect& r) {
  const PageLayout& layout = pageLayout();
  const int32_t x2 = r.left + r.width - 1;
  const int32_t y2 = r.top + r.height - 1;
  PictureDc dc(picture_);
  QPainter& painter = dc.painter();
  if (toggle) {
    const int32_t midX = r.left + r.width / 2;
    const int32_t midY = r.top + r.height / 2;
    const int32_t points[8][2] = {{r.left, r.top}, {midX, r.top}, {x2, r.top},  {x2, midY},
                                  {x2, y2},        {midX, y2},    {r.left, y2}, {r.left, midY}};
    // The four corners and the four side middles. Where the squares of a small item overlap,
    // pixels are inverted more than once, yet a second call still restores them.
    for (const auto& p : points)
      PenFill(painter, p[0] - kHandleHalf, p[1] - kHandleHalf, p[0] + kHandleHalf, p[1] + kHandleHalf,
              rgb(kPreviewGrey), PenMode::kNotXor);
  }
  // Comes after the squares, which cross the outline: repainting it in copy mode keeps it plain
  // grey whether the handles have just come or gone.
  if (layout.validItem(layout.selected) && !layout.item(layout.selected).border)
    PenBox(painter, r.left, r.top, x2, y2, rgb(kPreviewGrey), PenMode::kCopy);
}

void PreviewPage::eraseItem(int16_t item, const InchRect& place) {
  PageLayout& layout = pageLayout();
  const PixelRect r = PrevItemToPixels(layout, size(), place);
  // Takes the handles off, so the place given must be where they were drawn, even if the item's
  // own rectangle has changed since.
  drawHandles(true, r);
  {
    PictureDc dc(picture_);
    PenFill(dc.painter(), r.left, r.top, r.left + r.width - 1, r.top + r.height - 1,
            rgb(picture_.backColour()), PenMode::kCopy);
  }
  // Marked before the search, so markOverlapping skips it and spreads from the erased place alone.
  // Nothing is drawn until renderMarked runs.
  layout.item(item).redraw = true;
  markOverlapping(r);
}

void PreviewPage::markOverlapping(const PixelRect& r) {
  PageLayout& layout = pageLayout();
  for (int16_t i = 0; i < layout.itemCount; ++i) {
    PageItem& it = layout.item(i);
    if (it.redraw || !PrevRectsIntersect(it.pixelRect, r)) continue;
    // Marked before going deeper, which ends the recursion. An item drawn again also paints over
    // its neighbours, so marks spread: if the place overlaps B and B overlaps C, C is marked even
    // when it lies apart from the place.
    it.redraw = true;
    markOverlapping(it.pixelRect);
  }
}

}  // namespace zk
