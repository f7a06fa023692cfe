// The arrangement of the document windows: the geometry of cascade, the two
// tilings and the icons for 1, 2, 3 and 5 windows, the arrangement on the
// MDI area, AutoTile, and the Window menu's list.
#include <gtest/gtest.h>

#include <QMenu>

#include "services/core/events/program_events.h"
#include "windows/lifecycle/arrange_geometry.h"
#include "windows/lifecycle/window_menu.h"
#include "windows/tests/lifecycle_fixture.h"

namespace zk::test {
namespace {

// Takes x, y, width and height, not two corners: {300, 266, 300, 134} reaches down to the bottom
// of an area 400 high.
std::vector<QRect> rects(std::initializer_list<std::array<int, 4>> list) {
  std::vector<QRect> out;
  for (const auto& r : list) out.emplace_back(r[0], r[1], r[2], r[3]);
  return out;
}

// A cascade gives its windows one common size, the area less a step for each window after the
// first: five windows get 600 - 4 * 20 = 520 by 400 - 80 = 320. A tiling hands the pixels left by
// the division to the last tile, so three rows of 400 are 133, 133 and 134 high. Five windows are
// split into two and three: two columns for the horizontal code, two rows for the vertical one.
TEST(ArrangeGeometry, CascadeAndTilingsOfOneTwoThreeAndFiveWindows) {
  const QRect area(0, 0, 600, 400);
  const int step = 20;
  const struct {
    int16_t code;
    int count;
    std::vector<QRect> expected;
  } cases[] = {
      {kArrangeCascade, 1, rects({{0, 0, 600, 400}})},
      {kArrangeCascade, 2, rects({{0, 0, 580, 380}, {20, 20, 580, 380}})},
      {kArrangeCascade, 3, rects({{0, 0, 560, 360}, {20, 20, 560, 360}, {40, 40, 560, 360}})},
      {kArrangeCascade, 5,
       rects({{0, 0, 520, 320},
              {20, 20, 520, 320},
              {40, 40, 520, 320},
              {60, 60, 520, 320},
              {80, 80, 520, 320}})},
      {kArrangeTileHorizontal, 1, rects({{0, 0, 600, 400}})},
      {kArrangeTileHorizontal, 2, rects({{0, 0, 600, 200}, {0, 200, 600, 200}})},
      {kArrangeTileHorizontal, 3, rects({{0, 0, 600, 133}, {0, 133, 600, 133}, {0, 266, 600, 134}})},
      {kArrangeTileHorizontal, 5,
       rects({{0, 0, 300, 200},
              {0, 200, 300, 200},
              {300, 0, 300, 133},
              {300, 133, 300, 133},
              {300, 266, 300, 134}})},
      {kArrangeTileVertical, 1, rects({{0, 0, 600, 400}})},
      {kArrangeTileVertical, 2, rects({{0, 0, 300, 400}, {300, 0, 300, 400}})},
      {kArrangeTileVertical, 3, rects({{0, 0, 200, 400}, {200, 0, 200, 400}, {400, 0, 200, 400}})},
      {kArrangeTileVertical, 5,
       rects({{0, 0, 300, 200},
              {300, 0, 300, 200},
              {0, 200, 200, 200},
              {200, 200, 200, 200},
              {400, 200, 200, 200}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << ", " << c.count << " windows");
    EXPECT_EQ(ArrangeRects(c.code, area, c.count, step), c.expected);
  }
  EXPECT_TRUE(ArrangeRects(kArrangeIcons, area, 3, step).empty()) << "icons are arranged on their own";
  // No windows is a valid count and gives an empty list, with no division by zero on the way.
  EXPECT_TRUE(ArrangeRects(kArrangeTileVertical, area, 0, step).empty());
}

TEST(ArrangeGeometry, ACascadeStartsAgainBeforeItsWindowsGetSmall) {
  // Eleven windows 20 pixels apart leave half of 400 pixels; the twelfth
  // starts again at the top left.
  const std::vector<QRect> r = ArrangeRects(kArrangeCascade, QRect(0, 0, 600, 400), 12, 20);
  // An assertion that ends the test, because the indexing below would run past the end of a
  // shorter list.
  ASSERT_EQ(r.size(), 12u);
  // Ten steps of 20 take 200 from both sides, 600 to 400 and 400 to 200. A twelfth window in the
  // same run would need 220 and leave 180, less than half the height.
  EXPECT_EQ(r[0].size(), QSize(400, 200));
  EXPECT_EQ(r[10], QRect(200, 200, 400, 200));
  EXPECT_EQ(r[11].topLeft(), QPoint(0, 0));
}

// Three icons of 160 fit into a width of 600, with 120 left over. The bottom row starts at 400 -
// 24 = 376 and further rows are stacked upwards, so the fourth icon begins a row at 352.
TEST(ArrangeGeometry, IconsInRowsAlongTheBottom) {
  const QRect area(0, 0, 600, 400);
  const QSize icon(160, 24);
  const struct {
    int count;
    std::vector<QRect> expected;
    int rows;
  } cases[] = {
      {1, rects({{0, 376, 160, 24}}), 1},
      {2, rects({{0, 376, 160, 24}, {160, 376, 160, 24}}), 1},
      {3, rects({{0, 376, 160, 24}, {160, 376, 160, 24}, {320, 376, 160, 24}}), 1},
      {5,
       rects({{0, 376, 160, 24},
              {160, 376, 160, 24},
              {320, 376, 160, 24},
              {0, 352, 160, 24},
              {160, 352, 160, 24}}),
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(ArrangeIconRects(area, icon, c.count), c.expected);
    EXPECT_EQ(ArrangeIconRows(area, icon, c.count), c.rows);
  }
}

// The expected places follow from the sizes. A third window beside two others would end at 1120 +
// 560 = 1680, past 1600, so it goes below at 420. Against the right edge it starts at 1600 - 560 =
// 1040 and covers a strip just 20 wide of the window ending at 1060. The least covered place, 800
// and 900 - 420 = 480, overlaps the upper window by 120 rows. Where the whole area is equally
// covered, the top left wins.
TEST(ArrangeGeometry, ANewWindowGoesInsideTheAreaWhereItOverlapsLeast) {
  const QRect area(0, 0, 1600, 900);
  const QSize size(560, 420);
  const struct {
    const char* name;
    QSize size;
    std::vector<QRect> open;
    QPoint place;
  } cases[] = {
      {"the first at the top left", size, {}, {0, 0}},
      {"the second beside it", size, rects({{0, 0, 560, 420}}), {560, 0}},
      {"the third below the first, not past the right edge",
       size,
       rects({{0, 0, 560, 420}, {560, 0, 560, 420}}),
       {0, 420}},
      {"against the right edge when that overlaps least",
       size,
       rects({{0, 0, 560, 900}, {560, 0, 500, 900}}),
       {1040, 0}},
      {"in the corner left free", size, rects({{0, 0, 1600, 450}, {0, 450, 1000, 450}}), {1000, 450}},
      {"with no free place, the least covered one",
       size,
       rects({{0, 0, 1600, 600}, {0, 600, 800, 300}}),
       {800, 480}},
      {"over a maximized window, the top left", size, rects({{0, 0, 1600, 900}}), {0, 0}},
      {"larger than the area, from its top left", QSize(2000, 1000), rects({{0, 0, 560, 420}}), {0, 0}},
      {"wider than the area, the height still chosen",
       QSize(2000, 300),
       rects({{0, 0, 1600, 300}}),
       {0, 300}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QPoint place = ArrangeNewWindowPlace(area, c.size, c.open);
    EXPECT_EQ(place, c.place);
  }
  // An area that does not start at zero shows that the place is in the area's own coordinates, not
  // relative to its corner.
  EXPECT_EQ(ArrangeNewWindowPlace(QRect(10, 20, 600, 400), QSize(100, 100), {}), QPoint(10, 20));
}

class WindowArrangement : public LifecycleTest {};

TEST_F(WindowArrangement, TheCommandsArrangeTheFramesOnTheArea) {
  std::vector<int16_t> windows;
  for (int i = 0; i < 5; ++i) windows.push_back(openWindow());
  WindowStateSet(kStateMaximized, windows[1]);
  WindowFocus(windows[2]);
  // Forgets the layouts made by opening and maximizing, so that the counts checked after the
  // command come from the tiling.
  layouts.clear();

  WindowCmdArrange(kArrangeTileHorizontal);
  // In front first: the active window, then the others from the top down.
  const std::vector<QRect> tiles = ArrangeRects(kArrangeTileHorizontal, client(), 5, 0);
  // The active window is the third one opened, so getting the first tile shows that the order is
  // not that of the numbers.
  EXPECT_EQ(frameRect(windows[2]), tiles[0]);
  EXPECT_FALSE(WindowIsMaximized(windows[1])) << "a maximized window takes its tile";
  for (const int16_t n : windows) EXPECT_GE(layouts[n], 1) << "laid out at once: " << n;
  std::vector<QRect> placed;
  for (const int16_t n : windows) placed.push_back(frameRect(n));
  // Beyond the window in front the test does not fix which window has which tile, so both lists
  // are sorted by x and then y. No two tiles share a top left corner, which makes that order
  // unambiguous.
  std::sort(placed.begin(), placed.end(),
            [](const QRect& a, const QRect& b) { return std::pair(a.x(), a.y()) < std::pair(b.x(), b.y()); });
  std::vector<QRect> expected = tiles;
  std::sort(expected.begin(), expected.end(),
            [](const QRect& a, const QRect& b) { return std::pair(a.x(), a.y()) < std::pair(b.x(), b.y()); });
  EXPECT_EQ(placed, expected);
  EXPECT_EQ(WindowArrangingGet(), kArrangingIdle);
  EXPECT_EQ(StatBusyDepth(), 0);

  // Two windows minimized: icons along the bottom in number order, the
  // others tiled above their row.
  WindowStateSet(kStateMinimized, windows[3]);
  // Minimized in the reverse of their number order, so that the icon positions below tell the two
  // orders apart.
  WindowStateSet(kStateMinimized, windows[0]);
  WindowCmdArrange(kArrangeIcons);
  // The icon size is read from a frame that is already minimized, since the expected rectangles
  // depend on it.
  const QSize icon = WindowFrame(windows[0])->size();
  const std::vector<QRect> icons = ArrangeIconRects(client(), icon, 2);
  EXPECT_EQ(frameRect(windows[0]), icons[0]);
  EXPECT_EQ(frameRect(windows[3]), icons[1]);
  WindowCmdArrange(kArrangeTileVertical);
  QRect above = client();
  // Takes off one row of icons, which is right as long as both icons fit side by side in the
  // client area.
  above.setHeight(above.height() - icon.height());
  const std::vector<QRect> columns = ArrangeRects(kArrangeTileVertical, above, 3, 0);
  EXPECT_EQ(frameRect(windows[2]), columns[0]);
  EXPECT_EQ(frameRect(windows[0]), icons[0]) << "icons stay";

  // Cascade: the window in front ends the cascade.
  WindowCmdArrange(kArrangeCascade);
  // The cascade step is the top margin of a frame; the tilings are compared with a step of 0.
  const int step = WindowFrame(windows[2])->contentsMargins().top();
  const std::vector<QRect> cascade = ArrangeRects(kArrangeCascade, above, 3, step);
  EXPECT_EQ(frameRect(windows[2]), cascade[2]);
}

TEST_F(WindowArrangement, OneTwoThreeAndFiveWindowsOnTheArea) {
  // Takes the list by value and sorts the copy, so expected keeps its order for the front() and
  // back() checks further down.
  const auto byPosition = [](std::vector<QRect> r) {
    std::sort(r.begin(), r.end(), [](const QRect& a, const QRect& b) {
      return std::pair(a.x(), a.y()) < std::pair(b.x(), b.y());
    });
    return r;
  };
  for (const int count : {1, 2, 3, 5}) {
    SCOPED_TRACE(testing::Message() << count << " windows");
    while (const int16_t m = WindowNextUsed(0)) WindowClose(m);
    std::vector<int16_t> windows;
    for (int i = 0; i < count; ++i) windows.push_back(openWindow());
    for (const int16_t code : {kArrangeCascade, kArrangeTileHorizontal, kArrangeTileVertical}) {
      SCOPED_TRACE(testing::Message() << "code " << code);
      WindowCmdArrange(code);
      const int step = code == kArrangeCascade ? WindowFrame(windows[0])->contentsMargins().top() : 0;
      const std::vector<QRect> expected = ArrangeRects(code, client(), count, step);
      std::vector<QRect> placed;
      for (const int16_t n : windows) placed.push_back(frameRect(n));
      EXPECT_EQ(byPosition(placed), byPosition(expected));
      // The window in front ends a cascade and starts a tiling.
      EXPECT_EQ(frameRect(WindowActiveGet()), code == kArrangeCascade ? expected.back() : expected.front());
    }
    for (const int16_t n : windows) WindowStateSet(kStateMinimized, n);
    WindowCmdArrange(kArrangeIcons);
    // Compared index by index without sorting: the windows were opened one after the other with
    // none left from the previous count, so the list is in number order, which is the order of the
    // icons.
    const std::vector<QRect> icons = ArrangeIconRects(client(), WindowFrame(windows[0])->size(), count);
    for (int i = 0; i < count; ++i)
      EXPECT_EQ(frameRect(windows[static_cast<std::size_t>(i)]), icons[static_cast<std::size_t>(i)]);
  }
}

TEST_F(WindowArrangement, AutoTileArrangesFromTheSecondWindowOn) {
  int ticks = 0;
  QObject heard;
  // The local object is the context of the connection, which ends with it. Without it a later
  // signal would still write to a counter that is gone.
  QObject::connect(&programEvents(), &ProgramEvents::autoTileChanged, &heard, [&ticks] { ++ticks; });
  WindowToggleAutoTile();
  EXPECT_TRUE(settings::IniWindowFlags().autoTile);
  EXPECT_EQ(ticks, 1);

  const int16_t a = openWindow(kKindWaveform, WindowGeometryMake(10, 10, 0, 0, 100, 80, 0, 0));
  EXPECT_EQ(frameRect(a).topLeft(), QPoint(10, 10)) << "one window is not arranged";
  const int16_t b = openWindow();
  // The newly opened window is in front and takes the first tile, which moves the older one to the
  // second.
  EXPECT_EQ(frameRect(b), ArrangeRects(kArrangeTileHorizontal, client(), 2, 0)[0]);
  EXPECT_EQ(frameRect(a), ArrangeRects(kArrangeTileHorizontal, client(), 2, 0)[1]);

  WindowCmdToggleAutoTile();
  EXPECT_FALSE(settings::IniWindowFlags().autoTile);
  // With the switch off again a third window keeps the place it asked for, although two others are
  // open.
  const int16_t c = openWindow(kKindWaveform, WindowGeometryMake(10, 10, 0, 0, 100, 80, 0, 0));
  EXPECT_EQ(frameRect(c).topLeft(), QPoint(10, 10));
}

TEST_F(WindowArrangement, TheWindowMenuListsTheOpenWindows) {
  QMenu menu;
  menu.addAction(QStringLiteral("Cascade"));
  ScopedHooks<WindowHostHooks> host{windowHostHooks()};
  host->windowMenu = [&menu] { return &menu; };
  // The ampersand in the title checks the escaping: in a menu text a single one marks the shortcut
  // key, so the title's own has to be doubled while the one before the number stays single.
  host->windowTitleText = [](int16_t n) { return QStringLiteral("R&D %1").arg(n); };
  const int16_t a = openWindow();
  const int16_t b = openWindow(kKindSetup);
  for (const int16_t n : {a, b}) WindowUpdateCaption(n);
  WindowStateSet(kStateMinimized, a);
  WindowFocus(b);

  // Emitted by hand in place of opening the menu, since QMenu sends this signal just before it
  // shows.
  emit menu.aboutToShow();
  QStringList texts;
  for (const QAction* action : menu.actions()) {
    // The dash and the star are the test's own marks for a separator and a checked entry, so one
    // list of strings covers order, text and check mark.
    texts << (action->isSeparator() ? QStringLiteral("-")
                                    : action->text() + (action->isChecked() ? "*" : ""));
  }
  EXPECT_EQ(texts, (QStringList{"Cascade", "-", "&1 R&&D 1", "&2 R&&D 2*"}));
  emit menu.aboutToShow();
  EXPECT_EQ(menu.actions().size(), 4) << "the list is built anew, not added twice";

  // Index 2 is the first window, after the fixed entry and the separator. The actions are fetched
  // again because the second signal rebuilt the list.
  menu.actions()[2]->trigger();
  EXPECT_EQ(WindowActiveGet(), a);
  EXPECT_FALSE(WindowIsMinimized(a)) << "a minimized window comes back";
}

}  // namespace
}  // namespace zk::test
