/*
 * Mouse and key input both end in applyDrag, which changes only the selected item's pixelRect and
 * inverts a dashed band round it; endDrag then converts that rectangle to inches in rect and has
 * the page drawn again. Until then rect keeps the old place, which is what Escape goes back to.
 * state_ says which edge or move is under way, and firstStep_ tells applyDrag that no band has
 * been drawn yet. The band must be inverted away before pixelRect changes, or the second inversion
 * misses the first and leaves a stray frame.
 */
#include "print/editor/preview_editor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "page/items/item_bands.h"
#include "page/items/page_order.h"
#include "page/items/page_placement.h"
#include "page/items/window_facts.h"
#include "print/job/print_text_ids.h"
#include "print/preview/auto_arrange.h"
#include "print/preview/pixel_pens.h"
#include "print/preview/preview_coords.h"
#include "services/core/general/program_helpers.h"
#include "services/ui/msgbox/message_box.h"
#include "windows/lists/window_list.h"
#include "windows/registry/kind_registry.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

// Counted inward from the outermost pixel, so three pixels along each side act as a handle.
constexpr int32_t kHandleBand = 2;
// The least width and height a resize gives. At 8 pixels the two three-pixel handles still leave
// two pixels in the middle for moving.
constexpr int32_t kSmallest = 8;

// A plain cast would cut toward zero and make sizes derived from an aspect creep. In the default
// rounding mode halves go to the even number: 2.5 gives 2, 3.5 gives 4.
int32_t roundPx(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

bool in(EditState s, std::initializer_list<EditState> states) {
  return std::find(states.begin(), states.end(), s) != states.end();
}

// Callers hold this reference, not a copy, so an itemCount read after adding an item is the new
// one.
PageLayout& layout() { return pageLayout(); }

}  // namespace

bool PreviewEditor::keepsAspect(int16_t item) const {
  return KindTraitsOf(PageWindowFacts(layout().item(item).window).kind).page.keepsAspect;
}

void PreviewEditor::open() {
  freshKeyEdit_ = true;
  page_.buildPage();
  page_.redrawAll();
  selectItem(layout().selected);
  updateControls();
}

void PreviewEditor::selectItem(int16_t item) {
  PageLayout& l = layout();
  if (!l.validItem(item)) return;
  if (l.validItem(l.selected)) {
    page_.drawHandles(true, l.item(l.selected).pixelRect);
    // hitItem looks for keys 0 to itemCount - 1, so itemCount ranks above the others for a moment
    // and PrintOrderItems must follow to bring the keys back into that range.
    l.item(item).orderKey = l.itemCount;
    PrintOrderItems(l);
  }
  l.selected = item;
  // An item raised over a neighbour must be drawn whole, since the neighbour may have covered part
  // of it; one that stands free needs only its handles.
  bool overlaps = false;
  for (int16_t i = 0; i < l.itemCount; ++i)
    if (i != item && PrevRectsIntersect(l.item(i).pixelRect, l.item(item).pixelRect)) overlaps = true;
  if (overlaps) {
    l.item(item).redraw = true;
    page_.renderMarked();
  } else {
    page_.drawHandles(true, l.item(item).pixelRect);
  }
  syncChecks();
}

void PreviewEditor::selectNext(int direction) {
  const PageLayout& l = layout();
  if (l.itemCount < 2) return;
  // Adding itemCount keeps the dividend from going negative, as % would pass the sign on: with 3
  // items, item 0 selected and -1, (0 - 1 + 3) % 3 gives 2.
  selectItem(static_cast<int16_t>((l.selected + direction + l.itemCount) % l.itemCount));
}

int16_t PreviewEditor::hitItem(int32_t x, int32_t y) const {
  const PageLayout& l = layout();
  if (l.validItem(l.selected) && PrevPointInItem(x, y, l.item(l.selected).pixelRect)) return l.selected;
  // The array order is not the stacking order, so each rank is looked up among all items,
  // beginning with the highest.
  for (int16_t rank = static_cast<int16_t>(l.itemCount - 1); rank >= 0; --rank)
    for (int16_t i = 0; i < l.itemCount; ++i)
      if (l.item(i).orderKey == rank && PrevPointInItem(x, y, l.item(i).pixelRect)) return i;
  return -1;
}

EditState PreviewEditor::hitHandle(int16_t item, int32_t x, int32_t y) const {
  const PageLayout& l = layout();
  if (!l.validItem(item)) return EditState::kNone;
  const PixelRect& r = l.item(item).pixelRect;
  if (!PrevPointInItem(x, y, r)) return EditState::kNone;
  const int32_t x1 = r.left, x2 = r.left + r.width - 1, y1 = r.top, y2 = r.top + r.height - 1;
  // With top 10 and height 100, rows up to 12 are the top handle and rows from 107 the bottom one.
  // Columns work alike, and the two indexes pick the corner, edge or middle from the table.
  const int row = y <= y1 + kHandleBand ? 0 : (y >= y2 - kHandleBand ? 2 : 1);
  const int col = x <= x1 + kHandleBand ? 0 : (x >= x2 - kHandleBand ? 2 : 1);
  static constexpr EditState kStates[3][3] = {
      {EditState::kTopLeft, EditState::kTop, EditState::kTopRight},
      {EditState::kLeft, EditState::kMove, EditState::kRight},
      {EditState::kBottomLeft, EditState::kBottom, EditState::kBottomRight}};
  return kStates[row][col];
}

Qt::CursorShape PreviewEditor::handleCursor(EditState state) {
  switch (state) {
    case EditState::kTop:
    case EditState::kBottom:
      return Qt::SizeVerCursor;
    case EditState::kTopRight:
    case EditState::kBottomLeft:
      return Qt::SizeBDiagCursor;
    case EditState::kRight:
    case EditState::kLeft:
      return Qt::SizeHorCursor;
    case EditState::kBottomRight:
    case EditState::kTopLeft:
      return Qt::SizeFDiagCursor;
    case EditState::kMove:
      return Qt::SizeAllCursor;
    default:
      return Qt::ArrowCursor;
  }
}

void PreviewEditor::mousePress(int32_t x, int32_t y, Qt::MouseButton button) {
  if (button != Qt::LeftButton) return;
  const int16_t hit = hitItem(x, y);
  // applyDrag works on the selected item, so the item hit has to be selected before a drag starts.
  // A press beside the items leaves the selection alone, and hitHandle then gives kNone.
  if (hit >= 0 && hit != layout().selected) selectItem(hit);
  state_ = hitHandle(hit, x, y);
  view_.setPointer(handleCursor(state_));
  if (state_ != EditState::kNone) {
    last_ = QPoint(x, y);
    firstStep_ = true;
  }
}

void PreviewEditor::mouseMove(int32_t x, int32_t y, Qt::MouseButtons buttons) {
  if (buttons == Qt::NoButton) {
    view_.setPointer(handleCursor(hitHandle(hitItem(x, y), x, y)));
    return;
  }
  // Also the case after Escape with the button still held: the drag is over, and further moves do
  // nothing until the next press.
  if (state_ == EditState::kNone) return;
  const int32_t dx = x - last_.x();
  const int32_t dy = y - last_.y();
  if (applyDrag(dx, dy)) {
    last_ = QPoint(x, y);
  } else {
    last_ += QPoint(dx, dy);
  }
}

void PreviewEditor::mouseRelease() {
  if (state_ != EditState::kNone) endDrag();
  state_ = EditState::kNone;
}

void PreviewEditor::keyEdit(EditState state, int32_t dx, int32_t dy) {
  // The first step of a run of key presses has no band to remove, the later ones have. The flag is
  // set again by open, Escape and the release of the modifier.
  if (freshKeyEdit_) {
    firstStep_ = true;
    freshKeyEdit_ = false;
  }
  state_ = state;
  if (!applyDrag(dx, dy)) last_ += QPoint(dx, dy);
}

bool PreviewEditor::keyPress(int key, Qt::KeyboardModifiers modifiers) {
  const PageLayout& l = layout();
  const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
  // Other modifiers, such as the keypad flag Qt may set on arrow keys, are dropped so that the
  // equality tests below still match.
  const Qt::KeyboardModifiers mods = modifiers & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier);
  if (mods == Qt::NoModifier) {
    switch (key) {
      case Qt::Key_Escape:
        if (state_ != EditState::kNone && l.itemCount > 0) {
          // The band goes while pixelRect still says where it was drawn; only then is the
          // rectangle rebuilt from rect, which the edit has not touched.
          if (!firstStep_) drawRubberBand();
          PageItem& it = layout().item(l.selected);
          it.pixelRect = PrevItemToPixels(l, page_.size(), it.rect);
          state_ = EditState::kNone;
          const QPoint at = view_.pointerPosition();
          view_.setPointer(handleCursor(hitHandle(hitItem(at.x(), at.y()), at.x(), at.y())));
          freshKeyEdit_ = true;
          showPosition();
        }
        return true;
      case Qt::Key_Left:
      case Qt::Key_Up:
        view_.focusHelp();
        return true;
      case Qt::Key_Right:
      case Qt::Key_Down:
        view_.focusPrint();
        return true;
      case Qt::Key_Insert:
        insertWindows();
        updateControls();
        return true;
      case Qt::Key_Delete:
        deleteItem();
        updateControls();
        return true;
      default:
        return false;
    }
  }
  if (!arrow || l.itemCount <= 0) return false;
  const bool across = key == Qt::Key_Left || key == Qt::Key_Right;
  const int32_t step = key == Qt::Key_Left || key == Qt::Key_Up ? -1 : 1;
  if (mods == Qt::ShiftModifier) {
    if (across && in(state_, {EditState::kNone, EditState::kRight, EditState::kLeft, EditState::kMove})) {
      // The first arrow picks the edge on its own side, and later ones keep it: Shift+Left moves
      // the left edge out by a pixel, and Shift+Right then moves the same edge back in. An arrow
      // of the other axis is swallowed without effect until Shift is released.
      const bool right = key == Qt::Key_Left ? state_ == EditState::kRight : state_ != EditState::kLeft;
      keyEdit(right ? EditState::kRight : EditState::kLeft, step, 0);
    } else if (!across &&
               in(state_, {EditState::kNone, EditState::kTop, EditState::kBottom, EditState::kMove})) {
      const bool bottom = key == Qt::Key_Up ? state_ == EditState::kBottom : state_ != EditState::kTop;
      keyEdit(bottom ? EditState::kBottom : EditState::kTop, 0, step);
    }
    return true;
  }
  if (mods == Qt::AltModifier) {
    keyEdit(EditState::kMove, across ? step : 0, across ? 0 : step);
    return true;
  }
  if (mods == Qt::ControlModifier) {
    selectNext(step);
    return true;
  }
  return false;
}

void PreviewEditor::keyRelease(int key) {
  // A run of key steps counts as one edit and is written back only when the modifier that began it
  // is let go.
  const bool shiftEdit = key == Qt::Key_Shift && in(state_, {EditState::kTop, EditState::kRight,
                                                             EditState::kBottom, EditState::kLeft});
  const bool altEdit = key == Qt::Key_Alt && state_ == EditState::kMove;
  if (!shiftEdit && !altEdit) return;
  endDrag();
  state_ = EditState::kNone;
  freshKeyEdit_ = true;
}

// Shortens the step so that the dragged edge stops on the printable border, looking only at edges
// the state moves. With the right edge at 600, the border at 620 and dx 30, dx becomes 20 and the
// result is true. An item already past the border is pulled back to it.
bool PreviewEditor::clampDrag(int32_t& dx, int32_t& dy) const {
  const PageLayout& l = layout();
  const PixelRect& r = l.item(l.selected).pixelRect;
  const PixelRect p = PrevPrintableRect(l, page_.size());
  bool limited = false;
  using S = EditState;
  if (dx > 0 && in(state_, {S::kTopRight, S::kRight, S::kBottomRight, S::kMove}) &&
      r.left + r.width + dx > p.left + p.width) {
    dx = p.left + p.width - (r.left + r.width);
    limited = true;
  }
  if (dx < 0 && in(state_, {S::kBottomLeft, S::kLeft, S::kTopLeft, S::kMove}) && r.left + dx < p.left) {
    dx = p.left - r.left;
    limited = true;
  }
  if (dy > 0 && in(state_, {S::kBottomRight, S::kBottom, S::kBottomLeft, S::kMove}) &&
      r.top + r.height + dy > p.top + p.height) {
    dy = p.top + p.height - (r.top + r.height);
    limited = true;
  }
  if (dy < 0 && in(state_, {S::kTop, S::kTopRight, S::kTopLeft, S::kMove}) && r.top + dy < p.top) {
    dy = p.top - r.top;
    limited = true;
  }
  return limited;
}

void PreviewEditor::resizeByHandle(int32_t dx, int32_t dy) {
  PageLayout& l = layout();
  PixelRect& r = l.item(l.selected).pixelRect;
  double x = r.left, y = r.top, w = r.width, h = r.height;
  using S = EditState;
  if (!keepsAspect(l.selected)) {
    // An edge on the top or left changes position and size by opposite amounts, so the far edge
    // stays where it is.
    if (in(state_, {S::kTop, S::kTopRight, S::kTopLeft})) y += dy, h -= dy;
    if (in(state_, {S::kBottomRight, S::kBottom, S::kBottomLeft})) h += dy;
    if (in(state_, {S::kTopRight, S::kRight, S::kBottomRight})) w += dx;
    if (in(state_, {S::kBottomLeft, S::kLeft, S::kTopLeft})) x += dx, w -= dx;
  } else {
    // Width over height, as used below: a change in height times a gives the change in width, and
    // a change in width divided by a gives the height.
    const double a = PrintItemAspect(l, l.selected);
    // At a corner the longer movement leads and the other is derived from it. With a = 1.5, top
    // right dragged by dx 30 and dy -10 adds 30 to the width and 20 to the height and lifts the
    // top by 20, so the bottom stays put.
    const bool dxLeads = std::abs(dx) > std::abs(dy);
    switch (state_) {
      case S::kTop:
        y += dy, h -= dy, w -= dy * a;
        break;
      case S::kTopRight:
        if (dxLeads) {
          w += dx, h += dx / a, y -= dx / a;
        } else {
          y += dy, h -= dy, w -= dy * a;
        }
        break;
      case S::kRight:
        w += dx, h += dx / a;
        break;
      case S::kBottomRight:
        if (dxLeads) {
          w += dx, h += dx / a;
        } else {
          h += dy, w += dy * a;
        }
        break;
      case S::kBottom:
        h += dy, w += dy * a;
        break;
      case S::kBottomLeft:
        if (dxLeads) {
          x += dx, w -= dx, h -= dx / a;
        } else {
          h += dy, w += dy * a, x -= dy * a;
        }
        break;
      case S::kLeft:
        x += dx, w -= dx, h -= dx / a;
        break;
      case S::kTopLeft:
        if (dxLeads) {
          x += dx, w -= dx, h -= dx / a, y += dx / a;
        } else {
          y += dy, h -= dy, w -= dy * a, x += dy * a;
        }
        break;
      default:
        break;
    }
  }
  const PixelRect next{roundPx(x), roundPx(y), std::max(roundPx(w), kSmallest),
                       std::max(roundPx(h), kSmallest)};
  const PixelRect p = PrevPrintableRect(l, page_.size());
  // clampDrag has limited only the dragged edges; a side derived from the aspect can still leave
  // the printable area. Such a step is dropped whole, since trimming one side would break the
  // aspect.
  if (next.left >= p.left && next.top >= p.top && next.left + next.width <= p.left + p.width &&
      next.top + next.height <= p.top + p.height)
    r = next;
}

void PreviewEditor::drawRubberBand() {
  const PageLayout& l = layout();
  const PixelRect& r = l.item(l.selected).pixelRect;
  PictureDc dc(page_.picture());
  // Inverting the same pixels twice restores them, so this one call both draws and removes the
  // band, provided pixelRect is the same both times.
  PenBox(dc.painter(), r.left, r.top, r.left + r.width - 1, r.top + r.height - 1, 0, PenMode::kInvert,
         PenStyle::kDashed);
}

bool PreviewEditor::applyDrag(int32_t dx, int32_t dy) {
  if (state_ == EditState::kNone || !layout().validItem(layout().selected)) return false;
  // Remove, change, draw: the old band goes before clamping and moving, the new one comes after.
  // The parameters are copies, so the caller's dx and dy keep their full length.
  if (!firstStep_) drawRubberBand();
  firstStep_ = false;
  const bool limited = clampDrag(dx, dy);
  if (state_ == EditState::kMove) {
    PixelRect& r = layout().item(layout().selected).pixelRect;
    r.left += dx;
    r.top += dy;
  } else {
    resizeByHandle(dx, dy);
  }
  drawRubberBand();
  showPosition();
  return limited;
}

void PreviewEditor::endDrag() {
  PageLayout& l = layout();
  if (!l.validItem(l.selected)) return;
  PageItem& it = l.item(l.selected);
  // The band goes first, where it was drawn, before the clip may move it.
  if (!firstStep_) drawRubberBand();
  firstStep_ = true;
  // The picture still shows the item at this place, so erasing needs it after rect has been
  // overwritten.
  const InchRect old = it.rect;
  it.rect = PrevItemFromPixels(l, page_.size(), it.pixelRect);
  if (PrevRectChanged(old, it.rect)) {
    // The pixels are taken back from the inches so that the two rectangles agree before the item
    // is drawn.
    it.pixelRect = PrevItemToPixels(l, page_.size(), it.rect);
    page_.eraseItem(l.selected, old);
    page_.renderMarked();
  }
  showPosition();
}

void PreviewEditor::insertWindows() {
  PageLayout& l = layout();
  const QString most = QString::number(kPageItemsMax);
  if (l.itemCount >= kPageItemsMax) {
    MsgShowById1(print_text::kPageFull, most);
    return;
  }
  WindowListOfKinds(kKindsAll, true);
  std::vector<int16_t> windows;
  for (int i = 0; i < windowList().count; ++i) windows.push_back(windowList().at(i));
  std::stable_sort(windows.begin(), windows.end(),
                   [](int16_t a, int16_t b) { return WindowCreatedGet(a) < WindowCreatedGet(b); });
  if (windows.size() > 1) {
    // The dialog starts on the oldest window not yet on the page, or on the active one when all of
    // them are there. A single window is inserted without asking.
    int16_t preselected = WindowActiveGet();
    for (const int16_t w : windows) {
      bool onPage = false;
      for (int16_t i = 0; i < l.itemCount; ++i) onPage = onPage || l.item(i).window == w;
      if (!onPage) {
        preselected = w;
        break;
      }
    }
    windows = view_.chooseWindows(windows, preselected);
  }
  if (windows.empty()) return;
  size_t added = 0;
  // Stops when the page is full. With room for two and three windows chosen, added ends at 2 and
  // the message below tells that not all went in.
  for (; added < windows.size() && l.itemCount < kPageItemsMax; ++added) {
    l.item(l.itemCount).window = windows[added];
    page_.addItem(l.itemCount);
  }
  PrintOrderItems(l);
  page_.redrawAll();
  if (added < windows.size()) MsgShowById1(print_text::kPageFull, most);
}

void PreviewEditor::deleteItem() {
  PageLayout& l = layout();
  if (!l.validItem(l.selected)) return;
  const int16_t gone = l.selected;
  // Must come before the shift below, while the index still belongs to the item being removed.
  page_.eraseItem(gone, l.item(gone).rect);
  const int16_t goneKey = l.item(gone).orderKey;
  for (int16_t i = gone; i + 1 < l.itemCount; ++i) l.item(i) = l.item(static_cast<int16_t>(i + 1));
  --l.itemCount;
  if (l.itemCount == 0) {
    l.selected = 0;
    return;
  }
  // Closes the gap in the stacking keys: when key 1 goes from 0, 1, 2, the 2 becomes 1, and the
  // ranks again run without a hole.
  for (int16_t i = 0; i < l.itemCount; ++i)
    if (l.item(i).orderKey > goneKey) --l.item(i).orderKey;
  l.selected = PrintTopItem(l);
  page_.renderMarked();
}

void PreviewEditor::setBorder(bool on) {
  PageLayout& l = layout();
  l.defaultBorder = on;
  // While syncChecks sets the boxes, a call arriving here only stores the default and leaves the
  // item alone. Without items the switch still sets the default.
  if (l.checkGuard || l.itemCount <= 0) return;
  l.item(l.selected).border = on;
  page_.drawItemOutline(l.selected);
}

void PreviewEditor::setTitle(bool on) {
  PageLayout& l = layout();
  l.defaultTitle = on;
  if (l.checkGuard || l.itemCount <= 0) return;
  PageItem& it = l.item(l.selected);
  // Erased with the old rectangle first, because the title changes the band fractions and with
  // them the rectangle the item gets.
  page_.eraseItem(l.selected, it.rect);
  it.title = on;
  PrintItemBandFractions(l, l.selected);
  it.rect = PrevItemFromPixels(l, page_.size(), it.pixelRect);
  PrintFitItem(l, l.selected);
  it.pixelRect = PrevItemToPixels(l, page_.size(), it.rect);
  page_.renderMarked();
}

void PreviewEditor::autoArrange() {
  if (layout().itemCount <= 0) return;
  PrevAutoArrange(layout(), page_.size());
  page_.redrawAll();
}

void PreviewEditor::refitAll() {
  PageLayout& l = layout();
  // The inches are fitted first and the pixels derived from them, so a new picture size cannot
  // distort the layout.
  for (int16_t i = 0; i < l.itemCount; ++i) PrintFitRect(l, l.item(i).rect, false, 1);
  page_.itemsToPixels();
  page_.redrawAll();
}

void PreviewEditor::syncChecks() {
  PageLayout& l = layout();
  // Guards setBorder and setTitle against calls that setting the boxes may set off; it has to be
  // lifted again before the user's next click.
  l.checkGuard = true;
  if (l.itemCount > 0 && l.validItem(l.selected)) {
    l.defaultBorder = l.item(l.selected).border;
    l.defaultTitle = l.item(l.selected).title;
  }
  view_.setChecks(l.defaultBorder, l.defaultTitle);
  l.checkGuard = false;
  showPosition();
}

void PreviewEditor::showPosition() {
  const PageLayout& l = layout();
  std::array<QString, 4> texts;
  if (l.itemCount > 0 && l.validItem(l.selected)) {
    // A copy, because the conversion may clip the rectangle it is given, and showing the position
    // must not move the item.
    PixelRect r = l.item(l.selected).pixelRect;
    const InchRect inches = PrevItemFromPixels(l, page_.size(), r);
    const bool metric = GeneralIsMetric();
    texts = {PrevFormatPosition(inches.left, metric), PrevFormatPosition(inches.top, metric),
             PrevFormatPosition(inches.left + inches.width, metric),
             PrevFormatPosition(inches.top + inches.height, metric)};
  }
  view_.setPositions(texts);
}

void PreviewEditor::updateControls() {
  view_.setEditButtons(layout().itemCount > 0);
  syncChecks();
  const QPoint at = view_.pointerPosition();
  view_.setPointer(handleCursor(hitHandle(hitItem(at.x(), at.y()), at.x(), at.y())));
  // An edit still under way is dropped here without being written back to rect.
  state_ = EditState::kNone;
}

}  // namespace zk
