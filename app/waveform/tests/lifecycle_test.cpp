// Windows and traces: the record runs and their stepping, new traces up to
// four a window, an overwrite that keeps each trace's display settings,
// deleting traces, revalidation of scales and cursors, and freeing every
// block of a window.
#include <array>
#include <functional>

#include "services/core/binding/zksignal_exports.h"
#include "services/core/texts/lang.h"
#include "waveform/data/axis_texts.h"
#include "waveform/data/file_completion.h"
#include "waveform/data/record_build.h"
#include "waveform/data/scale_setters.h"
#include "waveform/data/waveform_document.h"
#include "waveform/data/waveform_text_ids.h"
#include "waveform/data/window_colours.h"
#include "waveform/tests/waveform_fixture.h"

namespace {

using namespace zk;
using namespace zk::testing;

::zk::binding::BoundExport<decltype(&::MemBlockCount)> memBlockCount{::zk::binding::zkbaseFile,
                                                                     "MemBlockCount"};

using Lifecycle = WaveformTest;

TEST_F(Lifecycle, TheIdentityArithmeticOfSlotsAndTraces) {
  EXPECT_EQ(WavTraceRecordBase(1), 0);
  EXPECT_EQ(WavTraceNewestSlot(1), 99);
  EXPECT_EQ(WavTraceRecordBase(100), 9900);
  EXPECT_EQ(WavTraceNewestSlot(100), 9999);
  EXPECT_EQ(WavTraceRecordBase(0), -1);
  EXPECT_EQ(WavRegRecordSlot(-3, 2), 196);
  EXPECT_EQ(WavRegRecordSlot(-100, 2), -1);  // would land in trace 1's block
  EXPECT_EQ(WavRecord(10000), nullptr);
  EXPECT_EQ(WavTrace(101), nullptr);
}

TEST_F(Lifecycle, RecordsAreSteppedInEachTraceAndInTheWindow) {
  const int16_t w = openWindow();
  const int16_t t1 = addTrace(w, rampTrace(50), InstrumentModel::kP59C, 0, 5);
  const int16_t t2 = addTrace(w, rampTrace(50), InstrumentModel::kP59C, 1, 2);
  EXPECT_EQ(WavTraceOldestRelativeNo(t1), -4);
  EXPECT_EQ(WavTraceShowRecordNo(-7, t1), 0);
  EXPECT_EQ(WavTraceShownRelativeNo(t1), -4);
  EXPECT_EQ(WavTraceShowRecordNo(-4, t1), 1);
  EXPECT_EQ(WavWindowOldestRecordNo(w), -4);
  EXPECT_EQ(WavWindowShowRecordNo(1, w), 2);
  EXPECT_EQ(WavWindowShowRecordNo(-5, w), 2);
  EXPECT_EQ(WavWindowShowRecordNo(-3, w), 0);
  EXPECT_EQ(WavTraceShownRelativeNo(t1), -3);
  EXPECT_EQ(WavTraceShownRelativeNo(t2), -1);  // its oldest
  EXPECT_EQ(WavWindowShownRecordNo(w), -3);
  EXPECT_EQ(WavWindowMaxRecordCount(w), 5);
  EXPECT_EQ(WavWindowShowRecordNo(0, w), 0);
  EXPECT_EQ(WavWindowShowRecordNo(0, w), 1);
}

TEST_F(Lifecycle, AWindowHoldsFourTracesWithTheirOwnIds) {
  openWindow();
  const int16_t w = openWindow();  // kind index 2: traces 5 to 8
  for (int16_t expected = 5; expected <= 8; ++expected) EXPECT_EQ(WavTraceNew(w), expected);
  EXPECT_EQ(WavTraceNew(w), 0);
  EXPECT_EQ(WavWindowTraceCount(w), 4);
  EXPECT_EQ(WavWindowActiveTrace(w), 5);
  EXPECT_EQ(WavWindowTraceCount(99), 0);
  EXPECT_EQ(WavWindow(1), WavWindowAt(1));
  const int16_t spectrumLike = WindowSlotClaim(kKindSpectrum, 1);
  WindowSlotStartDocument(spectrumLike, kKindSpectrum, 0, false, WindowGeometryDefault(kKindSpectrum));
  EXPECT_EQ(WavWindow(spectrumLike), nullptr);
  EXPECT_EQ(WavTraceNew(spectrumLike), 0);
}

// Colours by source: input A red, input B blue, the additional traces
// dark green; by place otherwise.
TEST_F(Lifecycle, AnOverwriteKeepsEachTracesDisplaySettings) {
  const int16_t w = openWindow();
  const int16_t a = addTrace(w, rampTrace(100), InstrumentModel::kP59C, 0);
  const int16_t b = addTrace(w, rampTrace(100), InstrumentModel::kP59C, 1);
  EXPECT_EQ(WavTrace(a)->colour, 0x0000FF);
  EXPECT_EQ(WavTrace(b)->colour, 0xFF0000);
  WavScaleSetYTitle(QStringLiteral("Volts (%s)"), b, false);
  WavWindow(w)->colBg = 0x123456;

  WavWindowInit(w, true);
  EXPECT_EQ(WavWindowTraceCount(w), 0);
  EXPECT_EQ(WavRecord(WavTraceNewestSlot(a))->curves[0].levelArray, 0u);
  EXPECT_EQ(WavTraceNew(w), a);
  WavTraceInit(a, w, true, 0);
  EXPECT_EQ(WavTraceNew(w), b);
  WavTraceInit(b, w, true, 1);
  EXPECT_EQ(WavTrace(b)->colour, 0xFF0000);
  EXPECT_EQ(WavTrace(b)->yTitleMode, 2);
  EXPECT_EQ(WvText(WavTrace(b)->yTitle), QStringLiteral("Volts (%s)"));
  EXPECT_EQ(WavWindow(w)->colBg, 0x123456);

  WavWindowInit(w, false);
  EXPECT_EQ(WavWindow(w)->colBg, 0xFFFFFF);
  const int16_t p = addTrace(w, rampTrace(10), InstrumentModel::kP59C, 6);
  EXPECT_EQ(WavTrace(p)->colour, 0x008000);
  EXPECT_EQ(WavTrace(p)->yTitleMode, 0);
}

// A new trace's colour by its source: inputs A and B their own, the sources
// of display-class records (4 to 10) the two display-class colours, any
// other source the colour of its place in the window's block of four.
TEST_F(Lifecycle, ANewTraceTakesTheDefaultColourOfItsSource) {
  WaveformDefaults& d = waveformDefaults();
  d.colWv = {0x000011, 0x000022, 0x000033, 0x000044};
  d.colWvP = {0x00AA00, 0x0000BB};
  struct Case {
    int16_t source;
    int32_t colour;
  };
  // clang-format off
  const Case cases[] = {
      {0, 0x000011}, {1, 0x000022},
      {4, 0x00AA00}, {6, 0x00AA00}, {8, 0x00AA00}, {9, 0x00AA00}, {10, 0x00AA00},
      {5, 0x0000BB}, {7, 0x0000BB},
      {-1, 0x000011}, {2, 0x000011}, {3, 0x000011}, {11, 0x000011},
  };
  // clang-format on
  for (const Case& c : cases) {
    const int16_t w = openWindow();
    const int16_t t = WavTraceNew(w);
    WavTraceInit(t, w, false, c.source);
    EXPECT_EQ(WavGetColor(w, 1), c.colour) << "source " << c.source;
  }
  // By place: the second to fourth trace of a window.
  const int16_t w = openWindow();
  for (int32_t colour : d.colWv) {
    const int16_t t = WavTraceNew(w);
    WavTraceInit(t, w, false, -1);
    EXPECT_EQ(WavTrace(t)->colour, colour) << "trace " << t;
  }
}

// A colour set on a trace becomes the default of its sort: in a window with
// display-class traces, the n-th trace of each sort gives the n-th colour
// of that sort, whatever stands between them.
TEST_F(Lifecycle, ASetTraceColourBecomesTheDefaultOfItsSortAndPlace) {
  WaveformDefaults& d = waveformDefaults();
  const std::array<int32_t, 4> wv = {0x000011, 0x000022, 0x000033, 0x000044};
  const std::array<int32_t, 2> wvP = {0x00AA00, 0x0000BB};
  // The traces in list order: input A, two display-class sources, input B.
  const int16_t w = openWindow();
  addTrace(w, rampTrace(20), InstrumentModel::kP59C, 0);
  addTrace(w, rampTrace(20), InstrumentModel::kP59C, 4);
  addTrace(w, rampTrace(20), InstrumentModel::kP59C, 6);
  addTrace(w, rampTrace(20), InstrumentModel::kP59C, 1);
  struct Case {
    int16_t number;  // the colour's number: the trace's place
    int32_t colour;
    std::array<int32_t, 4> colWv;
    std::array<int32_t, 2> colWvP;
  };
  // clang-format off
  const Case cases[] = {
      {1, 0x111111, {0x111111, wv[1], wv[2], wv[3]}, wvP},
      {2, 0x222222, wv, {0x222222, wvP[1]}},
      {3, 0x333333, wv, {wvP[0], 0x333333}},
      {4, 0x444444, {wv[0], 0x444444, wv[2], wv[3]}, wvP},
  };
  // clang-format on
  for (const Case& c : cases) {
    d.colWv = wv;
    d.colWvP = wvP;
    WavSetColor(c.colour, w, c.number, false);
    EXPECT_EQ(WavGetColor(w, c.number), c.colour) << "colour " << c.number;
    EXPECT_EQ(d.colWv, c.colWv) << "colour " << c.number;
    EXPECT_EQ(d.colWvP, c.colWvP) << "colour " << c.number;
  }
}

TEST_F(Lifecycle, DeletingTracesMovesTheActiveOneAndFreesTheirBlocks) {
  const uint32_t blocks = memBlockCount();
  const int16_t w = openWindow();
  const int16_t a = addTrace(w, rampTrace(100), InstrumentModel::kP59C, 0, 3);
  const int16_t b = addTrace(w, rampTrace(100), InstrumentModel::kP59C, 1);
  EXPECT_GT(memBlockCount(), blocks);
  EXPECT_EQ(WavWindowActiveTrace(w), a);
  WavDeleteTrace(a);
  EXPECT_EQ(WavWindowActiveTrace(w), b);
  EXPECT_EQ(WavWindowTraceCount(w), 1);
  WavDeleteTrace(b);
  EXPECT_EQ(WavWindowActiveTrace(w), 0);
  EXPECT_TRUE(WavWindowIsEmpty(w));
  EXPECT_EQ(memBlockCount(), blocks);
  EXPECT_EQ(WavTraceNew(w), a);
}

TEST_F(Lifecycle, RevalidationBringsScalesBackAndUnsetsLostCursors) {
  const int16_t w = openWindow();
  const int16_t a = addTrace(w, rampTrace(1000), InstrumentModel::kP59C, 0);
  WvWindow& win = *WavWindow(w);
  win.cursors[0].x = 5e-4;
  win.cursors[1].x = 1.0;  // beyond the record
  WavTrace(a)->xPerDiv = 7;
  WavTrace(a)->yPerDiv = 1e6;
  WavWindowRevalidate(w);
  EXPECT_DOUBLE_EQ(win.cursors[0].x, 5e-4);
  EXPECT_DOUBLE_EQ(win.cursors[1].x, kCursorUnset);
  EXPECT_DOUBLE_EQ(WavTrace(a)->xPerDiv, 0.001);
  EXPECT_DOUBLE_EQ(WavTrace(a)->yPerDiv, 1);
}

// What a file reader leaves (scales unset, the default unit written out in
// a title) is completed as a fetched window is; a damaged record is refused.
TEST_F(Lifecycle, AWindowReadFromAFileIsCompletedAndItsScalesMadeRight) {
  const int16_t w = openWindow();
  const int16_t a = addTrace(w, rampTrace(1000), InstrumentModel::kP59C, 0);
  WvTrace& tr = *WavTrace(a);
  const WvRecord& rec = *WavTraceShownRecord(a);
  const QString open = LangText(waveform_text::kOpenBracket);
  const QString close = LangText(waveform_text::kCloseBracket);
  WvTextSet(tr.yTitle, QStringLiteral("Level ") + open + WavScaleDefaultYTitle(a) + close);
  tr.yTitleMode = 2;
  WvTextSet(tr.xTitle, QString());
  tr.xTitleMode = 2;
  tr.yPerDiv = 0;
  tr.xPerDiv = 0;
  tr.yCentre = 0.1234567;
  ASSERT_EQ(WavWindowFinishFromFile(w), kRegDone);
  EXPECT_DOUBLE_EQ(tr.yPerDiv, rec.yPerDiv);
  EXPECT_DOUBLE_EQ(tr.xPerDiv, rec.xPerDiv);
  EXPECT_NEAR(tr.yCentre, 0.123, 1e-12) << "a multiple of the record's Y step";
  EXPECT_EQ(WvText(tr.yTitle), QStringLiteral("Level ") + open + QStringLiteral("%s") + close);
  EXPECT_EQ(tr.yTitleMode, 2);
  EXPECT_EQ(tr.xTitleMode, 0);

  WavTraceShownRecord(a)->curves[0].count = 100000;
  EXPECT_EQ(WavWindowFinishFromFile(w), kRegNotDecoded);
  WavTraceShownRecord(a)->curves[0].count = 1000;
}

// What follows a window (its spectra, caption, the preview) hears what
// changed: the view, a title, the content.
TEST_F(Lifecycle, TheWindowsDocumentTellsWhatChanged) {
  const int16_t w = openWindow();
  WavDocumentStart(w, false);
  const int16_t a = addTrace(w, rampTrace(1000), InstrumentModel::kP59C, 0);
  const int16_t b = addTrace(w, rampTrace(1000), InstrumentModel::kP59C, 1);
  std::vector<DocumentChange> told;
  QObject::connect(WavDocument(w), &Document::changed,
                   [&](WindowId, DocumentChange what) { told.push_back(what); });
  struct Step {
    const char* name;
    std::function<void()> act;
    std::vector<DocumentChange> heard;
  };
  const std::vector<Step> steps{
      {"Y scale", [&] { WavScaleSetYPerDiv(2 * WavTrace(a)->yPerDiv, a, false); }, {DocumentChange::kView}},
      {"same Y scale", [&] { WavScaleSetYPerDiv(WavTrace(a)->yPerDiv, a, false); }, {}},
      {"colour", [&] { WavSetColor(0x123456, w, 1, false); }, {DocumentChange::kView}},
      {"Y title", [&] { WavScaleSetYTitle(QStringLiteral("Level"), a, false); }, {DocumentChange::kTitle}},
      {"delete", [&] { WavDeleteTrace(b); }, {DocumentChange::kContent}},
  };
  for (const Step& step : steps) {
    told.clear();
    step.act();
    EXPECT_EQ(told, step.heard) << step.name;
  }
  // An overwrite keeps the document; a new window gets its own.
  Document* kept = WavDocument(w);
  WavDocumentStart(w, true);
  EXPECT_EQ(WavDocument(w), kept);
  told.clear();
  WavDocumentEnd(w);
  EXPECT_EQ(told, std::vector<DocumentChange>{DocumentChange::kClosing});
  EXPECT_EQ(WavDocument(w), nullptr);
}

}  // namespace
