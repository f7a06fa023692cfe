// A window put back where a file says it was: what the display can show of
// any geometry a damaged file holds (no size that takes memory out of all
// proportion, nothing outside the display, nothing smaller than a frame
// can be), and the graph with its band filling the restored frame.
#include <gtest/gtest.h>

#include <QScreen>
#include <string>

#include "windows/tests/lifecycle_fixture.h"

namespace zk::test {
namespace {

// The geometry as the tests compare it.
std::string text(const WindowGeometry& g) {
  return std::to_string(g.left) + "," + std::to_string(g.top) + " " + std::to_string(g.width) + "x" +
         std::to_string(g.height) + " graph " + std::to_string(g.graphWidth) + "x" +
         std::to_string(g.graphHeight) + " base " + std::to_string(g.baseGraphWidth) + "x" +
         std::to_string(g.baseGraphHeight);
}

TEST(RestorableGeometry, AnyGeometryComesWithinWhatTheDisplayShows) {
  const QSize display(1000, 800);
  const QSize smallest(120, 30);
  const auto g = WindowGeometryMake;
  const struct {
    const char* name;
    WindowGeometry from, to;
  } cases[] = {
      {"a sound window stays", g(50, 60, 300, 200, 280, 150, 256, 256),
       g(50, 60, 300, 200, 280, 150, 256, 256)},
      {"the graph sizes not set stay so, as does a place the system chooses",
       g(0x7FFF, 0x7FFF, 300, 200, 0, 0, 0, 0), g(0x7FFF, 0x7FFF, 300, 200, 0, 0, 0, 0)},
      {"at most twice the display each way", g(10, 20, 32767, 32767, 32767, 32767, 32759, 32739),
       g(10, 20, 2000, 1600, 1880, 1570, 1880, 1570)},
      {"no frame or graph below the frame's smallest, no base of nothing", g(10, 20, 0, 0, 0, 7, 5, 0),
       g(10, 20, 120, 30, 120, 30, 5, 1)},
      {"beyond the right and above the top", g(32767, -32767, 300, 200, 0, 0, 0, 0),
       g(1000 - 32, 0, 300, 200, 0, 0, 0, 0)},
      {"beyond the left and the bottom", g(-32767, 32767, 300, 200, 0, 0, 0, 0),
       g(32 - 300, 800 - 32, 300, 200, 0, 0, 0, 0)},
      {"one of the place unset is placed too", g(0x7FFF, 40, 300, 200, 0, 0, 0, 0),
       g(1000 - 32, 40, 300, 200, 0, 0, 0, 0)},
      {"values past 16 bits", g(INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN, -5, INT32_MAX, INT32_MIN, 7),
       g(32 - 120, 800 - 32, 2000, 30, 120, 1570, 1, 7)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(text(WindowGeometryRestorable(c.from, display, smallest)), text(c.to));
  }
  // A display that tells no size is taken as 640 by 480.
  EXPECT_EQ(text(WindowGeometryRestorable(g(0, 0, 32767, 32767, 0, 0, 0, 0), QSize(), smallest)),
            text(g(0, 0, 1280, 960, 0, 0, 0, 0)));
}

class RestoredWindow : public LifecycleTest {};

// Straight after the restore, before any layout the kind would do, the
// graph takes the frame's inner area above the description band.
TEST_F(RestoredWindow, FillsItsFrameWithTheGraphAndTheBandWithinTheDisplay) {
  ScopedHooks<DescrHooks> band{descrHooks()};
  band->height = [](int16_t) { return int32_t{30}; };
  const QScreen* screen = area.screen();
  ASSERT_NE(screen, nullptr);
  const QSize display = area.viewport()->size().expandedTo(screen->availableVirtualSize());
  const struct {
    const char* name;
    WindowGeometry geometry;
  } cases[] = {
      {"as saved", WindowGeometryMake(40, 50, 400, 300, 0, 0, 0, 0)},
      {"damaged", WindowGeometryMake(32767, -32767, 32759, 32739, 32767, 32767, 0, 0)},
      {"of no size", WindowGeometryMake(-32767, 32767, 0, 0, 0, 0, 0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int16_t n = openWindow(kKindWaveform);
    ASSERT_NE(n, 0);
    WindowDescrShownStore(true, n);
    WindowGeometryRestore(c.geometry, n);
    const QRect frame = frameRect(n);
    if (QLatin1String(c.name) == QLatin1String("as saved")) {
      EXPECT_EQ(frame, QRect(40, 50, 400, 300));
    }
    EXPECT_LE(frame.width(), 2 * display.width());
    EXPECT_LE(frame.height(), 2 * display.height());
    const QSize smallest = WindowFrame(n)->minimumSizeHint();
    EXPECT_GE(frame.width(), smallest.width());
    EXPECT_GE(frame.height(), smallest.height());
    EXPECT_TRUE(frame.intersects(QRect(QPoint(0, 0), display))) << "on the display";
    EXPECT_GE(frame.top(), 0) << "its title bar on the display";
    const DocumentForm* form = WindowForm(n);
    EXPECT_EQ(form->graph()->geometry(), QRect(0, 0, form->width(), std::max(1, form->height() - 30)));
    WindowClose(n);
  }
}

}  // namespace
}  // namespace zk::test
