// Where a trace dragged from a graph lands: the window of the source's kind
// under the pointer, a waveform or spectrum graph only near its plot area,
// the MDI area's background, or nowhere.
#include "windows/clipboard/drop_target.h"

#include <gtest/gtest.h>

#include <QMdiSubWindow>

#include "windows/tests/options_fixture.h"

namespace zk::test {
namespace {

class DropTarget : public OptionsTest {
 public:
  // A window of the kind whose frame takes `frame` of the MDI area and whose
  // graph fills the form's top left.
  int16_t placed(int16_t kind, const QRect& frame, const QSize& graph) {
    const int16_t n = openShown(kind);
    WindowFrame(n)->setGeometry(frame);
    QCoreApplication::processEvents();
    WindowForm(n)->graph()->setGeometry(QRect(QPoint(0, 0), graph));
    // A screen's unscaled image is a hidden picture.
    if (QWidget* image = WindowForm(n)->defGraph()) image->hide();
    return n;
  }

  // A point of window n's graph in the pixels of the source's form.
  static QPoint fromGraph(int16_t source, int16_t n, const QPoint& point) {
    return WindowForm(source)->mapFromGlobal(WindowForm(n)->graph()->mapToGlobal(point));
  }
};

TEST_F(DropTarget, WaveformPlotAreaWidenedSidewaysAndUpwards) {
  const QSize graph(240, 170);
  const int16_t source = placed(kKindWaveform, {0, 0, 300, 230}, graph);
  const int16_t target = placed(kKindWaveform, {320, 0, 300, 230}, graph);
  const int16_t spectrum = placed(kKindSpectrum, {0, 240, 300, 230}, graph);
  // Columns 40 to 189, rows 30 to 129.
  for (const int16_t n : {source, target}) kinds.waveform->window(n).dropRect = QRect(40, 30, 150, 100);
  kinds.spectrum->window(spectrum).dropRect = QRect(0, 0, 240, 170);

  const struct {
    int16_t window;
    QPoint point;
    int16_t expected;
  } cases[] = {
      {target, {100, 60}, target},         {target, {38, 60}, target},        // 2 pixels left of the plot
      {target, {37, 60}, target},          {target, {36, 60}, kDropNowhere},  // 4 pixels left
      {target, {192, 60}, target},         {target, {193, 60}, kDropNowhere},
      {target, {100, 23}, target},  // 7 pixels above
      {target, {100, 22}, target},         {target, {100, 21}, kDropNowhere},
      {target, {100, 129}, target},        {target, {100, 130}, kDropNowhere},  // the bottom edge
      {target, {220, 160}, kDropNowhere},   // the graph, but far from the plot
      {source, {100, 60}, source},          // back onto its own graph
      {spectrum, {100, 60}, kDropNowhere},  // a graph of another kind
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "window " << c.window << " at " << c.point.x() << "," << c.point.y());
    EXPECT_EQ(WindowHitTestDrop(source, fromGraph(source, c.window, c.point)), c.expected);
  }

  // The area's empty background, below the target.
  const QPoint background = area.viewport()->mapToGlobal(QPoint(kAreaWidth - 10, kAreaHeight - 10));
  EXPECT_EQ(WindowHitTestDrop(source, WindowForm(source)->mapFromGlobal(background)), kDropOnBackground);
  // Beyond the main window.
  const QPoint outside = area.mapToGlobal(QPoint(kAreaWidth + 200, kAreaHeight + 200));
  EXPECT_EQ(WindowHitTestDrop(source, WindowForm(source)->mapFromGlobal(outside)), kDropNowhere);
  EXPECT_EQ(WindowHitTestDrop(40, QPoint(10, 10)), kDropNowhere) << "a free source";
}

TEST_F(DropTarget, EveryKindTakesADropFromItsOwnKind) {
  const QSize graph(130, 150);
  const struct {
    int16_t kind;
    int column;
    int row;
  } kinds_[] = {
      {kKindWaveform, 0, 0},
      {kKindSpectrum, 2, 0},
      {kKindScreen, 0, 1},
      {kKindSetup, 2, 1},
  };
  for (const auto& k : kinds_) {
    SCOPED_TRACE(k.kind);
    const int16_t source = placed(k.kind, {k.column * 160, k.row * 240, 150, 230}, graph);
    const int16_t target = placed(k.kind, {(k.column + 1) * 160, k.row * 240, 150, 230}, graph);
    for (const int16_t n : {source, target}) kinds.of(k.kind).window(n).dropRect = QRect(10, 40, 100, 100);
    EXPECT_EQ(WindowHitTestDrop(source, fromGraph(source, target, {60, 100})), target);
  }
}

}  // namespace
}  // namespace zk::test
