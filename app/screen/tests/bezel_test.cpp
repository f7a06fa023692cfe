// The bezel table: which parts each family gets and where the image goes.
#include <gtest/gtest.h>

#include "screen/views/screen_bezel.h"

namespace zk {
namespace {

// Compares the coloured rectangles and the image place that ScrBezelFor computes with tables
// written out by hand. No window is needed: a type number, a panel flag, a colour and a box size
// go in, and a list of parts and a place come out. The parts are compared by position, so their
// order counts as well as their content.
bool operator==(const ZkRect& a, const ZkRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(ScreenBezel, PartsAndImagePlaceByFamily) {
  constexpr uint32_t kFore = 0x0000FF;
  struct Case {
    int16_t type;
    bool panel;
    std::vector<BezelPart> parts;
    int32_t x, y, width, height;
  };
  // The strips form a ring two pixels wide at 6 to 7 and 248 to 249. It leaves 8 to 247 free,
  // which is the 240 pixel image place at 8.
  const std::vector<BezelPart> firstGen = {{{6, 6, 7, 249}, kFore},
                                           {{6, 6, 249, 7}, kFore},
                                           {{248, 6, 249, 249}, kFore},
                                           {{8, 248, 249, 249}, kFore}};
  // These parts have fixed white and black, so the fore colour passed in must not turn up in them.
  const std::vector<BezelPart> newGen = {
      {{0, 0, 5, 255}, 0xFFFFFF},     {{0, 0, 255, 5}, 0xFFFFFF}, {{250, 0, 255, 255}, 0xFFFFFF},
      {{0, 250, 255, 255}, 0xFFFFFF}, {{6, 6, 7, 249}, 0},        {{6, 6, 249, 7}, 0},
      {{248, 6, 249, 249}, 0},        {{8, 248, 249, 249}, 0}};
  const std::vector<BezelPart> edge = {
      {{0, 0, 1, 255}, 0}, {{0, 0, 255, 1}, 0}, {{254, 0, 255, 255}, 0}, {{0, 254, 255, 255}, 0}};
  const Case cases[] = {
      {18, false, firstGen, 8, 8, 240, 240}, {16, true, firstGen, 2, 2, 253, 253},
      {22, false, newGen, 8, 8, 240, 240},   {27, true, edge, 2, 2, 253, 253},
      {8, false, {}, 8, 8, 240, 240},        {8, true, {}, 2, 2, 253, 253},
      {28, false, {}, 8, 8, 240, 240},
  };
  for (const Case& c : cases) {
    const ScreenBezel b = ScrBezelFor(c.type, c.panel, kFore, 256, 256);
    // Stops here on a wrong count, as the loop below indexes both lists.
    ASSERT_EQ(b.parts.size(), c.parts.size()) << c.type;
    for (std::size_t i = 0; i < c.parts.size(); ++i) {
      EXPECT_TRUE(b.parts[i].rect == c.parts[i].rect) << c.type << " part " << i;
      EXPECT_EQ(b.parts[i].colour, c.parts[i].colour) << c.type << " part " << i;
    }
    EXPECT_EQ(b.x, c.x) << c.type;
    EXPECT_EQ(b.y, c.y) << c.type;
    EXPECT_EQ(b.width, c.width) << c.type;
    EXPECT_EQ(b.height, c.height) << c.type;
  }
}

TEST(ScreenBezel, ABoxTooSmallLeavesNoRoomForTheImage) {
  const ScreenBezel b = ScrBezelFor(18, false, 0, 12, 20);
  // Eight pixels go on either side: 12 - 16 is below zero, while 20 - 16 leaves the height of 4.
  EXPECT_LE(b.width, 0);
  EXPECT_EQ(b.height, 4);
}

}  // namespace
}  // namespace zk
