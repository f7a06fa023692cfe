// Windows written to a curve file and read back give the records they were
// written from.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "read_back.h"
#include "temp_dir.h"

namespace {

using namespace curvetest;

// Saves a waveform window of three traces and a spectrum window with saveWindows, reads all four
// curves into a fresh ReadBack and compares the two sides. SetUp fills the sample windows and
// picks a path, and the tests share one ZkFile for writing and reading, so the save has to close
// the file before it is opened again. One test goes through the whole file field by field, one
// places the curve data behind foreign bytes in a container, and one uses very large arrays. The
// last two compare only selected records.
class CurveRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    makeWaveformWindow(w);
    makeSpectrumWindow(s);
    path = dir.path("project.cur");
  }
  void TearDown() override { SysStrFree(file.path); }

  TempDir dir;
  WaveformWindow w;
  SpectrumWindow s;
  std::string path;
  ZkFile file{nullptr, -1, 0, 0, 0, 1, 0, 0};
};

TEST_F(CurveRoundTrip, WaveformWindowAndSpectrumComeBackAsWritten) {
  int32_t progress = 0;
  ASSERT_EQ(saveWindows(file, path.c_str(), w, s, &progress), 0);
  // The counter adds up over the whole save: 24 + 3 * 76 + 100 = 352.
  EXPECT_EQ(progress, 24 + kTraces * 76 + 100);

  ASSERT_EQ(CurFileOpen(&file, path.c_str()), 0);
  int16_t count = 0;
  ASSERT_EQ(CurCurveCount(&file, &count), 0);
  ASSERT_EQ(count, 4);
  const int16_t kinds[4] = {CUR_KIND_WAVEFORM, CUR_KIND_WAVEFORM, CUR_KIND_WAVEFORM, CUR_KIND_SPECTRUM};
  // Curves 0 and 1 are followed by another trace of the same window and report 0. Curve 2 ends the
  // waveform window and curve 3 is alone in the spectrum window, so both report -1.
  const int16_t lasts[4] = {0, 0, -1, -1};
  for (int16_t i = 0; i < 4; ++i) {
    // The number goes in by address and must come back unchanged. The 5 in last is neither
    // possible answer, so it must have been overwritten.
    int16_t curve = i, kind = 0, last = 5;
    ASSERT_EQ(CurCurveType(&file, &curve, &kind), 0);
    EXPECT_EQ(curve, i);
    EXPECT_EQ(kind, kinds[i]) << i;
    ASSERT_EQ(CurLastInWin(&file, i, &last), 0);
    EXPECT_EQ(last, lasts[i]) << i;
  }
  WindowGeometry g{};
  int16_t state = 9;
  // Curve 1 is the middle trace, yet it must answer with the placement of the window it belongs
  // to. Curve 3 does the same for the spectrum window, which was saved with another state.
  ASSERT_EQ(CurRdWinPos(&file, 1, &g, &state), 0);
  EXPECT_EQ(std::memcmp(&g, &w.slot.geometry, sizeof g), 0);
  EXPECT_EQ(state, 0);
  ASSERT_EQ(CurRdWinPos(&file, 3, &g, &state), 0);
  EXPECT_EQ(std::memcmp(&g, &s.slot.geometry, sizeof g), 0);
  EXPECT_EQ(state, 1);

  ReadBack back;
  // Zoom depth and the number of shown bars are set before reading because the reader must leave
  // them alone; the end of the test expects 3 and 12 again.
  back.spectrum.settings.zoomDepth = 3;
  back.spectrum.settings.shownBars = 12;
  // Starting again from zero leaves the reader's share alone, 100 for each of the four curves.
  progress = 0;
  ASSERT_EQ(back.readAll(file, &progress), 0);
  EXPECT_EQ(progress, 4 * 100);
  EXPECT_EQ(CurFileClose(&file, path.c_str()), 0);

  // The waveform window and its traces.
  expectSameDescription(w.slot, back.slot);
  const WvWindow& v = back.view;
  EXPECT_EQ(v.colBg, w.view.colBg);
  EXPECT_EQ(v.colText, w.view.colText);
  EXPECT_EQ(v.colGrid, w.view.colGrid);
  EXPECT_EQ(v.showXGrid, -1);
  EXPECT_EQ(v.showYGrid, 0);
  EXPECT_EQ(v.showXTics, -1);
  EXPECT_EQ(v.showYTics, 0);
  EXPECT_EQ(v.allYScales, -1);
  EXPECT_EQ(v.singleCurve, 0);
  for (int c = 0; c < 2; ++c) {
    EXPECT_EQ(v.cursors[c].x, w.view.cursors[c].x);
    EXPECT_EQ(v.cursors[c].colour, w.view.cursors[c].colour);
    EXPECT_EQ(v.cursors[c].level[0], w.view.cursors[c].level[0]);
  }
  // Number of curves the file holds for each record, one row per trace. The envelope has three
  // curves in memory but only 2 stored, since its average is derived, and the record without data
  // has 0. Missing entries in a row are not looked at, because the loop below stops at runCount.
  const int stored[kTableSize / 100][3] = {{1, 2, 3}, {2}, {1, 0}};
  for (int i = 0; i < kTraces; ++i) {
    SCOPED_TRACE("trace " + std::to_string(i + 1));
    const WvTrace& e = w.traces[i];
    const WvTrace& a = back.traces[i];
    EXPECT_EQ(str(a.title), str(e.title));
    EXPECT_EQ(str(a.xTitle), str(e.xTitle));
    EXPECT_EQ(str(a.yTitle), str(e.yTitle));
    EXPECT_EQ(a.xTitleMode, e.xTitleMode);
    EXPECT_EQ(a.yTitleMode, e.yTitleMode);
    EXPECT_EQ(a.vertYLabel, e.vertYLabel);
    EXPECT_EQ(a.xLeft, e.xLeft);
    EXPECT_EQ(a.xPerDiv, e.xPerDiv);
    EXPECT_EQ(a.yCentre, e.yCentre);
    EXPECT_EQ(a.yPerDiv, e.yPerDiv);
    EXPECT_EQ(a.allPoints, e.allPoints);
    EXPECT_EQ(a.colour, e.colour);
    EXPECT_EQ(a.runCount, e.runCount);
    EXPECT_EQ(a.firstSlot, e.firstSlot);
    EXPECT_EQ(a.shownSlot, e.shownSlot);
    // Zoom entries belong to the window on screen, not to the file.
    EXPECT_EQ(a.zoomDepth, 1);
    EXPECT_EQ(a.zoomStack[0].xLeft, 9);
    // saveWindows marks trace 2 as active and gives only trace 1 the register id 1, while the key
    // 77 goes with each trace. None of these equals the 5 that ReadBack starts with.
    EXPECT_EQ(back.active[i], e.traceId == 2 ? -1 : 0);
    EXPECT_EQ(back.linkKey[i], 77);
    EXPECT_EQ(back.registerId[i], e.traceId == 1 ? 1 : 0);
    for (int k = 0; k < e.runCount; ++k) {
      SCOPED_TRACE("record " + std::to_string(k));
      // Writer and reader both begin trace i at slot i * 100, so one index finds the same record
      // in both tables.
      const int slot = e.firstSlot + k;
      expectSameWaveformRecord(w.table[slot], back.table[slot], stored[i][k]);
    }
  }

  // The spectrum window.
  const SpectrumWindow& b = back.spectrum;
  expectSameDescription(s.slot, b.slot);
  EXPECT_EQ(back.sourceTrace, 1);
  EXPECT_EQ(b.view.colBg, s.view.colBg);
  EXPECT_EQ(b.view.colText, s.view.colText);
  EXPECT_EQ(b.view.colGrid, s.view.colGrid);
  EXPECT_EQ(b.view.showXGrid, -1);
  EXPECT_EQ(b.view.showYGrid, 0);
  for (int c = 0; c < 2; ++c) {
    EXPECT_EQ(b.view.cursor[c].bar, s.view.cursor[c].bar);
    EXPECT_EQ(b.view.cursor[c].x, s.view.cursor[c].x);
    EXPECT_EQ(b.view.cursor[c].colour, s.view.cursor[c].colour);
  }
  const SpSettings& e = s.settings;
  const SpSettings& a = b.settings;
  EXPECT_EQ(str(a.title), str(e.title));
  EXPECT_EQ(str(a.xTitleTemplate), str(e.xTitleTemplate));
  EXPECT_EQ(str(a.yTitleTemplate), str(e.yTitleTemplate));
  EXPECT_EQ(a.xTitleMode, e.xTitleMode);
  EXPECT_EQ(a.yTitleMode, e.yTitleMode);
  EXPECT_EQ(a.vertYLabel, e.vertYLabel);
  EXPECT_EQ(a.yScale, e.yScale);
  EXPECT_EQ(a.yMaxAmpl, e.yMaxAmpl);
  EXPECT_EQ(a.yMaxRms, e.yMaxRms);
  EXPECT_EQ(a.yMaxDb, e.yMaxDb);
  EXPECT_EQ(a.yMaxPerc, e.yMaxPerc);
  EXPECT_EQ(a.xScale, e.xScale);
  EXPECT_EQ(a.firstBar, e.firstBar);
  EXPECT_EQ(a.lastBar, e.lastBar);
  EXPECT_EQ(a.firstFreq, e.firstFreq);
  EXPECT_EQ(a.lastFreq, e.lastFreq);
  EXPECT_EQ(a.userFundamental, e.userFundamental);
  EXPECT_EQ(a.barType, e.barType);
  EXPECT_EQ(a.barColour, e.barColour);
  EXPECT_EQ(a.zoomDepth, 3);
  EXPECT_EQ(a.shownBars, 12);
  expectSameStoredRecord(s.data.record, b.data.record, 2);
}

TEST_F(CurveRoundTrip, ACurveSectionInsideAnotherFileReadsTheSame) {
  // A section begins after bytes of its own that the curve file never sees.
  const std::vector<unsigned char> lead(1000, 0xAB);
  dir.write("container", lead);
  const std::string container = dir.path("container");
  // The mode "rb+" opens for writing without emptying the file, so the lead bytes survive.
  ASSERT_EQ(ZkOpen(&file, container.c_str(), "rb+"), 0);
  // The base has to be set before saving, so that the curve data begins at byte 1000 behind the
  // lead.
  file.sectionBase = static_cast<int32_t>(lead.size());
  int32_t progress = 0;
  ASSERT_EQ(saveWindows(file, "", w, s, &progress), 0);
  EXPECT_EQ(TempDir::read(container).size() > lead.size(), true);
  // Only after the save is the length known: the size of the container less its 1000 lead bytes.
  // It is set before the section is opened for reading.
  file.sectionLength = static_cast<int32_t>(TempDir::read(container).size() - lead.size());

  ASSERT_EQ(CurFileOpen(&file, ""), 0);
  ReadBack back;
  ASSERT_EQ(back.readAll(file, &progress), 0);
  ASSERT_EQ(CurFileClose(&file, ""), 0);
  EXPECT_GE(file.descriptor, 0);  // the container stays open
  // The test has to close the container itself, since TearDown only frees the path text.
  ZkClose(&file, container.c_str());
  expectSameWaveformRecord(w.table[2], back.table[2], 3);
  expectSameStoredRecord(s.data.record, back.spectrum.data.record, 2);
  const std::vector<unsigned char> all = TempDir::read(container);
  // Writing the section must not have changed a single byte in front of it.
  EXPECT_TRUE(std::equal(lead.begin(), lead.end(), all.begin()));
}

TEST_F(CurveRoundTrip, LargeRecordsComeBackWhole) {
  // Arrays larger than what the writer gathers in memory go to the file
  // past its buffer.
  WaveformWindow big;
  // With 300000 points, each array of 32-bit values takes 1.2 MB in memory.
  makeWaveformWindow(big, 300000);
  int32_t progress = 0;
  ASSERT_EQ(saveWindows(file, path.c_str(), big, s, &progress), 0);
  ASSERT_EQ(CurFileOpen(&file, path.c_str()), 0);
  ReadBack back;
  ASSERT_EQ(back.readAll(file, &progress), 0);
  CurFileClose(&file, path.c_str());
  // Record 0 brings an index table and record 2 three level arrays, so several large blocks in a
  // row are checked.
  expectSameWaveformRecord(big.table[0], back.table[0], 1);
  expectSameWaveformRecord(big.table[2], back.table[2], 3);
}

}  // namespace
