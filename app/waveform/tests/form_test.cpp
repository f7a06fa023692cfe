// The waveform window's form on a real MDI area, driven by Qt's test
// events: a press near a cursor drags it (4 pixels away, not 5; cursor 1 on
// a tie), a press on a trace makes it active, a dragged rectangle zooms and
// Zoom Out comes back, and a right button released during a drag leaves it
// going; keys zoom and delete; the help ids follow what the window shows.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "services/ui/whatsthis/help_ids.h"
#include "waveform/data/zoom.h"
#include "waveform/document/waveform_form.h"
#include "waveform/document/window_get.h"
#include "waveform/tests/waveform_fixture.h"
#include "waveform/views/cursors.h"
#include "windows/description/descr_band.h"
#include "windows/description/descr_window.h"
#include "windows/lifecycle/window_forms.h"
#include "windows/lifecycle/window_host.h"
#include "windows/lifecycle/window_layout.h"
#include "zktest/scripted_message_box.h"

namespace {

using namespace zk;
using namespace zk::testing;

class FormTest : public WaveformTest {
 protected:
  void SetUp() override {
    WaveformTest::SetUp();
    area.resize(900, 700);
    area.show();
    host_->mdiArea = [this] { return &area; };
    bool overwrite = false;
    const std::array<int16_t, 1> sources{0};
    WvWinFill twoTraces;
    twoTraces.fill = [this](int16_t n) {
      w = n;
      fill(WavWindowActiveTrace(w), 0);
      fill(WavTraceNew(w), 1);
      return true;
    };
    w = WvWinGet(kWinGetFetch, WindowGeometryDefault(kKindWaveform), overwrite, 0, sources, twoTraces);
    ASSERT_NE(w, 0);
    ASSERT_TRUE(WindowShownGet(w));
    form = WavFormOf(w);
    ASSERT_NE(form, nullptr);
    QTest::qWait(10);
  }
  void TearDown() override {
    for (QMdiSubWindow* frame : area.subWindowList()) delete frame;
    for (int16_t n = 1; n <= kWindowCount; ++n) WindowFormForget(n);
    WaveformTest::TearDown();
  }
  // A flat trace at -1 V (source 0) or +1 V (source 1) over 1000 points.
  void fill(int16_t t, int16_t source) {
    WavTraceInit(t, w, false, source);
    sim::Trace trace = rampTrace(0);
    trace.yZero = {0, 0};
    trace.values.assign(1000, source == 0 ? -40 : 40);
    const int32_t slot = WavTraceNewestSlot(t);
    WvRecord& rec = *WavRecord(slot);
    WavRegInit(rec, t, slot, source);
    const uint32_t block = joinedBlock(trace, false);
    ASSERT_EQ(WavRegFromBlock(rec, source, block, InstrumentModel::kP59C), kRegDone);
    libzkbase::MemFree(block);
    WvTrace& tr = *WavTrace(t);
    tr.firstSlot = tr.shownSlot = static_cast<int16_t>(slot);
    tr.runCount = 1;
    WavTraceSetScales(t, rec);
  }
  QWidget* graph() { return &form->graphBox(); }
  // Mouse events straight to the graph, as the window system hands them.
  void mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint p) {
    QMouseEvent e(type, p, graph()->mapToGlobal(p), button, held, {});
    QApplication::sendEvent(graph(), &e);
  }
  void press(QPoint p, Qt::MouseButton b = Qt::LeftButton) { mouse(QEvent::MouseButtonPress, b, b, p); }
  void release(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::MouseButtons held = Qt::NoButton) {
    mouse(QEvent::MouseButtonRelease, b, held, p);
  }
  int cursorColumn(int n) { return WavWindow(w)->cursors[n - 1].pixelX; }
  int rowOfVolts(double volts) {
    const GraphRect& g = WavWindow(w)->graphRect;
    return static_cast<int>((g.top + g.bottom) / 2 - volts / (8 * 0.5) * (g.bottom - g.top));
  }

  QMdiArea area;
  ScopedHooks<WindowHostHooks> host_{windowHostHooks()};
  int16_t w = 0;
  WaveformForm* form = nullptr;
};

TEST_F(FormTest, APressNearACursorDragsIt) {
  const int x = cursorColumn(1);
  const int y = rowOfVolts(0.5);

  struct Press {
    int dx;
    bool drags;
  };
  for (const Press& p : {Press{4, true}, Press{-4, true}, Press{5, false}, Press{0, true}}) {
    press(QPoint(x + p.dx, y));
    EXPECT_EQ(form->dragState() == DragState::kCursor, p.drags) << p.dx;
    release(QPoint(x + p.dx, y));
    EXPECT_EQ(form->dragState(), DragState::kIdle);
  }
  // Both cursors on one column: cursor 1 is dragged.
  double at = WavWindow(w)->cursors[0].x;
  WavSetCursorX(form->graphBox(), w, 2, at);
  press(QPoint(x + 1, y));
  EXPECT_EQ(WavWindow(w)->cursors[0].dragging, kWvTrue);
  EXPECT_EQ(WavWindow(w)->cursors[1].dragging, kWvFalse);
  release(QPoint(x + 1, y));
}

TEST_F(FormTest, APressOnATraceMakesItActive) {
  const int16_t second = WavTrace(WavWindow(w)->firstTrace)->nextTrace;
  const GraphRect& g = WavWindow(w)->graphRect;
  // The record spans the first two of ten divisions.
  const QPoint onSecond(g.left + (g.right - g.left) / 10 + 3, rowOfVolts(1.0));
  press(onSecond);
  EXPECT_EQ(form->dragState(), DragState::kTrace);
  EXPECT_EQ(WavWindowActiveTrace(w), second);
  // The right button released meanwhile leaves the drag going.
  release(onSecond, Qt::RightButton, Qt::LeftButton);
  EXPECT_EQ(form->dragState(), DragState::kTrace);
  release(onSecond);
  EXPECT_EQ(form->dragState(), DragState::kIdle);
}

TEST_F(FormTest, ADraggedRectangleZoomsAndZoomOutComesBack) {
  const WvTrace before = *WavTrace(WavWindowActiveTrace(w));
  const GraphRect& g = WavWindow(w)->graphRect;
  const QPoint start(g.left + 30, g.top + 20);
  const QPoint end(g.left + 150, g.top + 90);
  press(start);
  ASSERT_EQ(form->dragState(), DragState::kZoom);
  mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, end);
  release(end);
  const WvTrace& zoomed = *WavTrace(WavWindowActiveTrace(w));
  EXPECT_EQ(zoomed.zoomDepth, 1);
  EXPECT_LT(zoomed.xPerDiv, before.xPerDiv);
  WavScaleZoomOut(w, false);
  EXPECT_DOUBLE_EQ(zoomed.xPerDiv, before.xPerDiv);
  EXPECT_DOUBLE_EQ(zoomed.yPerDiv, before.yPerDiv);
}

// Keys released on the graph: > and < zoom a step in and out; Delete asks
// and deletes the active trace, except the release of the Delete that
// removed the description's last, empty line.
TEST_F(FormTest, KeysOnTheGraphZoomAndDelete) {
  zk::test::ScriptedMessageBox box({kMsgYes});
  const int16_t active = WavWindowActiveTrace(w);
  QTest::keyClick(graph(), Qt::Key_Greater);
  EXPECT_EQ(WavTrace(active)->zoomDepth, 1);
  QTest::keyClick(graph(), Qt::Key_Less);
  EXPECT_EQ(WavTrace(active)->zoomDepth, 0);

  DescrDeleteHandledSet(true);
  QTest::keyRelease(graph(), Qt::Key_Delete);
  EXPECT_TRUE(box.requests().empty());
  EXPECT_EQ(WavWindowActiveTrace(w), active);

  QTest::keyClick(graph(), Qt::Key_Delete);
  ASSERT_EQ(box.requests().size(), 1u);
  EXPECT_EQ(box.requests()[0].helpId, 13570);
  EXPECT_NE(WavWindowActiveTrace(w), active);
  EXPECT_FALSE(WavTraceInUse(active));
}

TEST_F(FormTest, TheHelpIdsFollowWhatTheWindowShows) {
  EXPECT_EQ(HelpContextId(form), 16900);
  EXPECT_EQ(WhatsThisHelpId(graph()), 16900);
  EXPECT_EQ(WhatsThisHelpId(DescrBand::of(w)->box(9)), 16927);
  // A trend of meter readings (reading id + 256) in the window.
  WavWindowShownRecord(w)->sourceKind = 256;
  MfWvSetHelpIds(w);
  EXPECT_EQ(HelpContextId(form), 16950);
  EXPECT_EQ(WhatsThisHelpId(graph()), 16950);
  EXPECT_EQ(WhatsThisHelpId(DescrBand::of(w)->box(0)), 16954);
}

}  // namespace
