/*
 * Works out the filled rectangles of a bezel and the image's place inside it from the instrument
 * type, the panel flag and the size. The type chooses the rectangles, while the panel flag alone
 * chooses the image's place.
 */
#include "screen/views/screen_bezel.h"

namespace zk {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0;
constexpr int32_t kMargin = 6;     // around the frame
constexpr int32_t kImageAt = 8;    // the margin and the two-pixel frame
constexpr int32_t kPanelAt = 2;    // inside the thin edge of a remote panel
constexpr int32_t kPanelLess = 3;  // W - 3: the edge's right column stays
constexpr int16_t kFirstGenFirst = 16;
constexpr int16_t kFirstGenLast = 18;
constexpr int16_t kNewGenFirst = 19;
constexpr int16_t kNewGenLast = 27;

// The two-pixel frame from (6, 6) to (W - 7, H - 7).
void frameAtMargin(std::vector<BezelPart>& parts, int32_t w, int32_t h, uint32_t colour) {
  // The rectangles are inclusive, so 6 to 7 is two pixels wide; at a width of 256 the right side
  // covers columns 248 and 249. The bottom strip starts at 8 because the left one already fills
  // the corner.
  parts.push_back({{6, 6, 7, h - 7}, colour});
  parts.push_back({{6, 6, w - 7, 7}, colour});
  parts.push_back({{w - 8, 6, w - 7, h - 7}, colour});
  parts.push_back({{8, h - 8, w - 7, h - 7}, colour});
}

}  // namespace

ScreenBezel ScrBezelFor(int16_t type, bool panel, uint32_t foreground, int32_t w, int32_t h) {
  ScreenBezel b;
  const bool firstGen = type >= kFirstGenFirst && type <= kFirstGenLast;
  const bool newGen = type >= kNewGenFirst && type <= kNewGenLast;
  if (firstGen) {
    frameAtMargin(b.parts, w, h, foreground);
  } else if (newGen && !panel) {
    b.parts.push_back({{0, 0, kMargin - 1, h - 1}, kWhite});
    b.parts.push_back({{0, 0, w - 1, kMargin - 1}, kWhite});
    b.parts.push_back({{w - kMargin, 0, w - 1, h - 1}, kWhite});
    b.parts.push_back({{0, h - kMargin, w - 1, h - 1}, kWhite});
    frameAtMargin(b.parts, w, h, kBlack);
  } else if (newGen) {
    b.parts.push_back({{0, 0, 1, h - 1}, kBlack});
    b.parts.push_back({{0, 0, w - 1, 1}, kBlack});
    b.parts.push_back({{w - 2, 0, w - 1, h - 1}, kBlack});
    b.parts.push_back({{0, h - 2, w - 1, h - 1}, kBlack});
  }
  if (panel) {
    b.x = b.y = kPanelAt;
    // At a width of 168 the image is 165 wide and covers columns 2 to 166, leaving column 167 to
    // the edge.
    b.width = w - kPanelLess;
    b.height = h - kPanelLess;
  } else {
    b.x = b.y = kImageAt;
    // A width of 256 leaves 240; 16 leaves 0, and less goes negative.
    b.width = w - 2 * kImageAt;
    b.height = h - 2 * kImageAt;
  }
  return b;
}

}  // namespace zk
