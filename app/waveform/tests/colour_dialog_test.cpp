// The waveform colour dialog and the active-waveform dialog on real waveform
// windows: rows of missing traces left out without a gap, a pick that
// changes nothing draws nothing, Cancel puts every colour back with one
// redraw, Shift+Tab skips a row's own swatch, and the active trace follows
// the options at once and comes back on Cancel.
#include <QColorDialog>
#include <QTest>

#include "waveform/data/trace_lifecycle.h"
#include "waveform/data/window_colours.h"
#include "waveform/dialogs/fm_wv_act.h"
#include "waveform/dialogs/fm_wv_color.h"
#include "waveform/document/waveform_kind.h"
#include "waveform/tests/waveform_fixture.h"
#include "windows/table/window_table.h"
#include "zktest/dialog_driver.h"

namespace {

using namespace zk;
using namespace zk::testing;
using zk::test::onDialog;

// The waveform kind with its drawing counted instead of painted.
class CountingKind : public WaveformKind {
 public:
  bool draw(int16_t, bool) override {
    ++draws;
    return true;
  }
  int draws = 0;
};

class ColourDialog : public WaveformTest {
 protected:
  void SetUp() override {
    WaveformTest::SetUp();
    kind = std::make_shared<CountingKind>();
    KindRegister(kind);
  }
  // A shown window with `traces` traces, active.
  int16_t windowWith(int traces) {
    const int16_t w = openWindow();
    for (int i = 0; i < traces; ++i)
      addTrace(w, rampTrace(100), InstrumentModel::kP59C, static_cast<int16_t>(i));
    WindowActiveSet(w);
    WindowShownSet(true, w);
    return w;
  }
  static QStringList shownButtons(const FmColourRows& form) {
    QStringList texts;
    for (std::size_t row = 0; row < form.BtColor.size(); ++row) {
      if (form.rowShown(static_cast<int>(row))) texts << form.BtColor[row]->text();
    }
    return texts;
  }
  // Picks `colour` for a row through the system picker, as the user would.
  static void pick(FmColourRows& form, int row, int32_t colour) {
    onDialog<QColorDialog>([colour](QColorDialog& picker) {
      picker.setCurrentColor(QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
      picker.accept();
    });
    form.BtColor[static_cast<std::size_t>(row)]->click();
  }

  std::shared_ptr<CountingKind> kind;
};

TEST_F(ColourDialog, RowsOfMissingTracesAreLeftOutAndTheRestCloseUp) {
  const struct {
    int traces;
    QStringList buttons;
  } cases[] = {
      {0, {"&Background", "&Grid", "&Text", "&Cursor 1", "C&ursor 2"}},
      {2, {"&Background", "Waveform &1", "Waveform &2", "&Grid", "&Text", "&Cursor 1", "C&ursor 2"}},
      {4,
       {"&Background", "Waveform &1", "Waveform &2", "Waveform &3", "Waveform &4", "&Grid", "&Text",
        "&Cursor 1", "C&ursor 2"}},
  };
  std::map<int, int> heights;
  std::map<int, std::vector<int>> tops;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.traces);
    windowWith(c.traces);
    FmWvColor form;
    form.load();
    EXPECT_EQ(shownButtons(form), c.buttons);
    for (std::size_t row = 0; row < form.BtColor.size(); ++row) {
      if (!form.rowShown(static_cast<int>(row))) continue;
      EXPECT_EQ(form.PbColor[row]->y(), form.BtColor[row]->y()) << row;
      tops[c.traces].push_back(form.BtColor[row]->y());
    }
    heights[c.traces] = form.height();
    EXPECT_LT(form.BtHelp->geometry().bottom(), form.FrColors->geometry().bottom() + 1);
    form.unload();
  }
  // The shown rows take the places of the first rows as designed: no gap.
  for (const int traces : {0, 2}) {
    EXPECT_EQ(tops[traces], std::vector<int>(tops[4].begin(), tops[4].begin() + 5 + traces)) << traces;
  }
  // Two row pitches of 525 twips shorter; four with no trace.
  EXPECT_EQ(heights[4] - heights[2], 70);
  EXPECT_EQ(heights[4] - heights[0], 140);
}

TEST_F(ColourDialog, APickShowsAtOnceAndCancelPutsEveryColourBackWithOneRedraw) {
  const int16_t w = windowWith(2);
  const int32_t trace2 = WavGetColor(w, 2);
  const int32_t grid = WavGetColor(w, kColourGrid);
  const int32_t newTrace = trace2 ^ 0x00FFFFFF;
  const int32_t newGrid = grid ^ 0x00808080;

  FmWvColor form;
  form.load();
  form.show();
  pick(form, 2, trace2);
  EXPECT_EQ(kind->draws, 0) << "the same colour draws nothing";
  pick(form, 2, newTrace);
  EXPECT_EQ(WavGetColor(w, 2), newTrace);
  EXPECT_EQ(kind->draws, 1) << "a new colour shows at once";
  EXPECT_EQ(form.PbColor[2]->palette().color(QPalette::Window).rgb() & 0xFFFFFF,
            static_cast<QRgb>(((newTrace & 0xFF) << 16) | (newTrace & 0xFF00) | ((newTrace >> 16) & 0xFF)));
  pick(form, 5, newGrid);
  EXPECT_EQ(kind->draws, 2);

  kind->draws = 0;
  form.BtCancel->click();
  EXPECT_EQ(WavGetColor(w, 2), trace2);
  EXPECT_EQ(WavGetColor(w, kColourGrid), grid);
  EXPECT_EQ(kind->draws, 1) << "Cancel draws once for all rows";
}

TEST_F(ColourDialog, CancelAfterOnlyUnchangedPicksAndCloseDrawNothingMore) {
  const int16_t w = windowWith(1);
  const int32_t background = WavGetColor(w, kColourBackground);
  {
    FmWvColor form;
    form.load();
    form.show();
    pick(form, 0, background);
    form.BtCancel->click();
    EXPECT_EQ(kind->draws, 0);
  }
  FmWvColor form;
  form.load();
  form.show();
  pick(form, 0, 0x00123456);
  EXPECT_EQ(kind->draws, 1);
  form.BtClose->click();
  EXPECT_EQ(WavGetColor(w, kColourBackground), 0x00123456) << "Close keeps the colours";
  EXPECT_EQ(kind->draws, 1);
}

TEST_F(ColourDialog, ShiftTabSkipsTheRowsOwnSwatchAndWrapsToTheLastRow) {
  windowWith(2);
  FmWvColor form;
  form.load();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  const struct {
    int from;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int to;
  } cases[] = {
      {2, Qt::Key_Backtab, Qt::ShiftModifier, 1},  // over swatch 2
      {5, Qt::Key_Backtab, Qt::ShiftModifier, 2},  // over swatch 5 and the hidden rows
      {0, Qt::Key_Backtab, Qt::ShiftModifier, 8},  // round to the last row
      {1, Qt::Key_Tab, Qt::NoModifier, 2},         // swatch 2 hands on to its button
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    form.BtColor[static_cast<std::size_t>(c.from)]->setFocus();
    QTest::qWait(1);
    EXPECT_EQ(form.FocusIndex, c.from);
    QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
    QTest::qWait(1);
    EXPECT_EQ(QApplication::focusWidget(), form.BtColor[static_cast<std::size_t>(c.to)]);
  }
}

TEST_F(ColourDialog, TheActiveWaveformFollowsTheOptionsAndComesBackOnCancel) {
  const int16_t w = windowWith(3);
  std::vector<int16_t> traces;
  WavForEachTrace(w, [&traces](int16_t t, const WvTrace&) { traces.push_back(t); });
  ASSERT_EQ(traces.size(), 3u);
  WavSetActiveTrace(traces[1]);
  kind->draws = 0;

  FmWvAct form;
  form.load();
  form.show();
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(form.WvAct[i]->isVisibleTo(&form), i < 3) << i;
  EXPECT_TRUE(form.WvAct[1]->isChecked());
  EXPECT_EQ(form.WvAct[0]->text(), WavActiveOptionCaption(traces[0]));
  EXPECT_TRUE(form.WvAct[0]->text().startsWith(QStringLiteral("Input A ")))
      << form.WvAct[0]->text().toStdString();
  // The frame holds the widest option with its margin; the buttons stand
  // right of it.
  EXPECT_GE(form.Fr->width(), form.WvAct[0]->x() + form.WvAct[0]->width());
  EXPECT_GT(form.BtClose->x(), form.Fr->geometry().right());

  form.WvAct[2]->click();
  EXPECT_EQ(WavWindowActiveTrace(w), traces[2]) << "at once, behind the dialog";
  EXPECT_EQ(kind->draws, 1);
  form.BtCancel->click();
  EXPECT_EQ(WavWindowActiveTrace(w), traces[1]);
  EXPECT_EQ(kind->draws, 2);
}

}  // namespace
