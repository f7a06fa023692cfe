// The printed page as one record: up to ten page items, each a document
// window in its own rectangle of the paper, their stacking order, and the ten
// stored layout slots that remember the arrangement last kept in the print
// preview. The preview and every print job build their pages in this record
// with the same placement rule, so a page arranged once prints the same way
// later, also for other windows of the same kinds. It lives for the whole
// run and is touched on the user-interface thread only.
#pragma once

#include <array>
#include <cstdint>

namespace zk {

inline constexpr int16_t kPageItemsMax = 10;
inline constexpr int16_t kLayoutSlots = 10;

// Inches from the top-left paper corner. A rectangle whose four values are
// all exactly -1 is unset.
struct InchRect {
  float left = -1;
  float top = -1;
  float width = -1;
  float height = -1;

  bool operator==(const InchRect&) const = default;
};
bool PrintRectIsUnset(const InchRect& r);
void PrintRectSetUnset(InchRect& r);

// Pixels of the preview picture: left, top, width, height.
struct PixelRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;

  bool operator==(const PixelRect&) const = default;
};

struct PageItem {
  InchRect rect;
  PixelRect pixelRect;
  // The document window shown (1 to 88).
  int16_t window = 0;
  bool border = false;
  bool title = false;
  // Parts of the item's height given to the title band, the graph and the
  // description lines; they add up to 1.
  float titleFraction = 0;
  float graphFraction = 1;
  float descrFraction = 0;
  // The preview must render the item again.
  bool redraw = false;
  // Stacking rank: drawn and printed from rank 0 upwards, so higher ranks
  // lie on top. During a placement it holds a raw key (page_order.h).
  int16_t orderKey = 0;
};

struct PrintLayoutSlot {
  // Kind of the window the slot was stored for; 0 = empty slot.
  int16_t kind = 0;
  InchRect rect;
  bool title = true;
  bool border = true;
  int16_t order = 0;
};

// Printer pixels of the item being printed.
struct DeviceRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
};

struct PageLayout {
  float marginLeft = 0;
  float marginTop = 0;
  float marginRight = 0;
  float marginBottom = 0;
  int16_t itemCount = 0;
  std::array<PageItem, kPageItemsMax> items{};
  // The selected item (preview), or the item placed last (printing).
  int16_t selected = 0;
  // On while the preview sets its check boxes from the program.
  bool checkGuard = false;
  // Switches of items that are not placed from a stored slot.
  bool defaultBorder = true;
  bool defaultTitle = false;
  // The stored layouts ("slots" is a word of Qt's own).
  std::array<PrintLayoutSlot, kLayoutSlots> storedSlots{};
  DeviceRect deviceRect;
  // The preview window's size in twips (0 = never stored) and state.
  float previewWidth = 0;
  float previewHeight = 0;
  bool previewMaximized = false;
  // Preview twips per paper twip.
  float previewScale = 0;

  PageItem& item(int16_t i) { return items[static_cast<std::size_t>(i)]; }
  const PageItem& item(int16_t i) const { return items[static_cast<std::size_t>(i)]; }
  PrintLayoutSlot& slot(int16_t j) { return storedSlots[static_cast<std::size_t>(j)]; }
  const PrintLayoutSlot& slot(int16_t j) const { return storedSlots[static_cast<std::size_t>(j)]; }
  bool validItem(int16_t i) const { return i >= 0 && i < itemCount; }
};

// The program's one page.
PageLayout& pageLayout();

}  // namespace zk
