// The preview sheet: the page items drawn reduced into the preview picture
// in stacking order, with a dotted grey frame at the margins and handles on
// the selected item. After the page is drawn once, only what an edit
// disturbed is drawn again: an erased place marks the items over it, and
// the items over those, and they are rendered again by rank.
#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>
#include <vector>

#include "page/model/page_layout.h"
#include "windows/drawing/picture_box.h"

namespace zk {

// Colours of the sheet, 0x00BBGGRR.
inline constexpr uint32_t kPreviewGrey = 0x00C0C0C0;

class PreviewPage {
 public:
  // Draws into `picture`, the preview's picture box, whose size is the
  // sheet's.
  explicit PreviewPage(PictureBox& picture) : picture_(picture) {}

  PictureBox& picture() { return picture_; }
  QSize size() const;

  // Adds the item at index itemCount whose window is set: placed, converted,
  // selected and marked.
  void addItem(int16_t item);
  // The page the preview opens with: the active window, and when its kind
  // has stored slots, the oldest other windows of every kind with slots.
  void buildPage();
  void addWindowsOfKind(int16_t kind, int16_t active);

  // The background and the margin frame only.
  void clearPage();
  void markAllItems();
  void redrawAll();
  // Renders the marked items by rank, lowest first, then the handles.
  void renderMarked();
  void renderItem(int16_t item);
  void drawItemOutline(int16_t item);
  // The selected item's handles in not-xor mode (drawn twice, they are
  // gone) when toggle is set, and its grey outline when it has no border.
  void drawHandles(bool toggle, const PixelRect& r);
  // Erases item `item` at `place` and marks what must be drawn again.
  void eraseItem(int16_t item, const InchRect& place);
  void markOverlapping(const PixelRect& r);

  // Every item's pixel rectangle from its inch rectangle.
  void itemsToPixels();

 private:
  // An item's picture as its kind rendered it, before it is stretched onto
  // the sheet. The preview is modal, so a window does not change under it:
  // an item moved, or drawn again over an erased place, is copied from its
  // picture, not rendered again, until the sheet is cleared.
  struct Rendered {
    int16_t item = 0;
    PageItem drawnAs;
    QImage picture;
  };
  const QImage& renderedPicture(int16_t item);

  PictureBox& picture_;
  std::vector<Rendered> rendered_;
};

}  // namespace zk
