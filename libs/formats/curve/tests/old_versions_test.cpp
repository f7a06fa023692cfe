// Files of older format versions read into the records those versions
// describe.
#include <gtest/gtest.h>

#include "curve_support.h"
#include "old_files.h"
#include "temp_dir.h"

namespace {

using namespace curvetest;

// Each test has a helper build the bytes of an old-version file, writes them to a temporary
// directory, opens that file and reads its single curve into records it then checks field by
// field. The fixture's open must come before readWave or a direct reader call, because they all
// work through the one shared ZkFile. The parameterised suites take the version as a double, and
// comparisons such as v > 3.0 inside the expectations mark where the results change from one
// version to the next. TearDown closes the file and frees what the reader put into the shared
// records.
class OldVersions : public ::testing::Test {
 protected:
  void TearDown() override {
    // The descriptor starts at -1, so a test that fails before anything is opened closes nothing
    // here.
    if (file.descriptor >= 0) CurFileClose(&file, path.c_str());
    SysStrFree(file.path);
    freeTexts(slot);
    freeTexts(view);
    freeTexts(trace);
    for (WvRecord& r : table) freeRecord(r);
  }

  int16_t open(const FileImage& image) {
    // The path is kept in the fixture because closing the file needs it again.
    path = dir.write("old.cur", image.bytes());
    return CurFileOpen(&file, path.c_str());
  }
  // Reads curve 0 with 100 as the first table slot, so its record is expected in table[100] and
  // the trace's slot numbers must become 100 as well.
  int16_t readWave(int32_t* progress = nullptr) {
    return CurRdWv(&file, 0, &slot, &view, &trace, table.data(), kTableSize, 100, progress, &active, &linkKey,
                   &registerId);
  }

  TempDir dir;
  std::string path;
  ZkFile file{nullptr, -1, 0, 0, 0, 1, 0, 0};
  WindowSlot slot{};
  WvWindow view{};
  WvTrace trace = [] {
    WvTrace t{};
    t.traceId = 2;
    // Both slots start at -1, which is no table index, so the later 100 can only come from the
    // read.
    t.shownSlot = t.firstSlot = -1;
    return t;
  }();
  std::vector<WvRecord> table = std::vector<WvRecord>(kTableSize);
  // Three different non-zero starting values tell a result the reader wrote from one it left
  // alone: linkKey stays 6, registerId becomes 0, and active keeps its 5 in files up to 5.0.
  int16_t active = 5, linkKey = 6, registerId = 7;
};

class OldWaveformVersions : public OldVersions, public ::testing::WithParamInterface<double> {};

TEST_P(OldWaveformVersions, ReadIntoTheRecordsTheVersionHolds) {
  const double v = GetParam();
  ASSERT_EQ(open(oldWaveformFile(v)), 0);
  int32_t progress = 0;
  ASSERT_EQ(readWave(&progress), 0);
  EXPECT_EQ(progress, v > 1.0 ? 100 : 0);

  // One record per curve in these versions, in the trace's first slot.
  EXPECT_EQ(trace.runCount, 1);
  EXPECT_EQ(trace.firstSlot, 100);
  EXPECT_EQ(trace.shownSlot, 100);
  const WvRecord& r = table[100];
  EXPECT_EQ(r.slot, 100);
  EXPECT_EQ(r.traceId, 2);
  EXPECT_EQ(r.sourceNo, CUR_SOURCE_FROM_FILE);
  EXPECT_EQ(str(r.name), "Old record");
  EXPECT_EQ(r.sourceKind, v >= 8.0 ? 7 : 0);
  EXPECT_EQ(r.date, CDTTD(19, 11, 2001, 13, 37, 35));
  EXPECT_EQ(r.displayClass, 4);
  EXPECT_EQ(str(r.xUnit), "s");
  EXPECT_EQ(r.xStart, -1.0);
  EXPECT_EQ(r.xPerPoint, 0.5);
  EXPECT_EQ(str(r.yUnit), "V");
  EXPECT_EQ(r.yOffset, 1.0);
  EXPECT_EQ(r.yPerLevel, 0.25);
  EXPECT_EQ(r.fullScale, 255);
  // Files up to 3.0 give 32767 for both step exponents; here the versions 5.0 and 8.0 give real
  // ones.
  EXPECT_EQ(r.xStepExp, v > 3.0 ? -3 : 32767);
  EXPECT_EQ(r.yStepExp, v > 3.0 ? -2 : 32767);
  // The boundary lies above 6.0, so of the versions run here only 8.0 brings its own 12 by 6
  // divisions. The others get 10 by 8 with step kind 1.
  EXPECT_EQ(r.xDivs, v > 6.0 ? 12 : 10);
  EXPECT_EQ(r.xStepKind, v > 6.0 ? 2 : 1);
  EXPECT_EQ(r.yDivs, v > 6.0 ? 6 : 8);
  EXPECT_EQ(r.yStepKind, v > 6.0 ? 3 : 1);
  // 16-bit extremes become the special levels, which then hold in both curves.
  EXPECT_EQ(values(r.curves[0].levelArray, r.curves[0].count), OldWave::levels0());
  EXPECT_EQ(values(r.curves[1].levelArray, r.curves[1].count), OldWave::levels1());
  EXPECT_EQ(r.curves[1].count, OldWave::kPoints);
  // The record has two curves, so the third array handle must stay zero.
  EXPECT_EQ(r.curves[2].levelArray, 0u);
  EXPECT_EQ(slot.description.lineCount, 2);
  EXPECT_EQ(str(slot.description.lines[0]), "Line one");
  EXPECT_EQ(str(slot.description.lines[1]), "Line two");
  EXPECT_EQ(str(trace.xTitle), "Time");
  EXPECT_EQ(str(trace.yTitle), "Volt");
  EXPECT_EQ(registerId, 0);
  EXPECT_EQ(linkKey, 6);  // a key is kept from 9.0 on
  EXPECT_EQ(active, v > 5.0 ? -1 : 5);

  // Version 1.0 also returns only the first twelve characters of the title, "Old trace na" instead
  // of "Old trace name". The return at the end of this branch skips the window, cursor and
  // placement checks.
  if (v <= 1.0) {
    // Neither tables nor window: the view comes from the dimension settings.
    EXPECT_EQ(str(trace.title), "Old trace na");
    EXPECT_EQ(slot.description.shown, -1);
    EXPECT_EQ(slot.dataBlockShown, -1);
    EXPECT_EQ(trace.xLeft, -2.0);
    EXPECT_EQ(trace.xPerDiv, 2.0);
    EXPECT_EQ(trace.yCentre, 3.0);
    EXPECT_EQ(trace.yPerDiv, 2.0);
    EXPECT_EQ(r.xLeft, -2.0);
    EXPECT_EQ(r.yPerDiv, 2.0);
    EXPECT_EQ(view.showXGrid, -1);
    EXPECT_EQ(view.showXTics, 0);
    return;
  }
  EXPECT_EQ(str(trace.title), "Old trace name");
  EXPECT_EQ(slot.description.shown, -1);
  EXPECT_EQ(slot.dataBlockShown, -1);
  EXPECT_EQ(slot.cursorsShown, 0);
  // Version 2.0 has a window but no title template, so the text comes back empty.
  EXPECT_EQ(str(slot.titleTemplate), v > 2.0 ? "Old window %s" : "");
  EXPECT_EQ(view.colText, 0x0000FF);
  EXPECT_EQ(view.colGrid, 0x00FF00);
  EXPECT_EQ(view.colBg, 0xFF0000);
  EXPECT_EQ(view.showXTics, -1);
  EXPECT_EQ(view.showXGrid, -1);  // 255 keeps the shown grid of the dimension
  EXPECT_EQ(view.showYTics, 0);
  EXPECT_EQ(view.showYGrid, 0);
  EXPECT_EQ(trace.allPoints, -1);
  EXPECT_EQ(trace.colour, 0xFF0000);
  EXPECT_EQ(trace.xTitleMode, 2);
  EXPECT_EQ(trace.yTitleMode, 2);
  EXPECT_EQ(trace.vertYLabel, -1);
  // The trace's view from the view blocks, the Y range snapped to levels.
  EXPECT_EQ(trace.xLeft, -4.0);
  // The tolerance covers the versions that compute in single precision: rounding 1.01 to a float
  // moves it by less than 1e-7.
  EXPECT_NEAR(trace.xPerDiv, 1.01, 1e-6);
  // Files up to 3.0 computed the step in single precision.
  EXPECT_EQ(trace.xPerDiv == static_cast<float>(trace.xPerDiv), v <= 3.0);
  EXPECT_EQ(trace.yCentre, 3.0);
  EXPECT_EQ(trace.yPerDiv, 1.0);
  // The record's own view: from the view blocks above 2.0, else the trace's.
  EXPECT_EQ(r.xLeft, v > 2.0 ? -3.0 : -4.0);
  // For version 2.0 this compares with the trace's own step, not with 1.01, because the value must
  // be taken over exactly.
  EXPECT_EQ(r.xPerDiv, v > 2.0 ? 0.5 : trace.xPerDiv);
  EXPECT_EQ(r.yCentre, v > 2.0 ? 2.0 : 3.0);
  EXPECT_EQ(r.yPerDiv, v > 2.0 ? 0.5 : 1.0);
  // With xStart -1.0 and 0.5 per point, an X of 0.0 lies two whole steps from the start. The 0.75
  // of later files lies 3.5 steps in, between two points, where a whole point number could not put
  // it.
  if (v > 3.0) {
    // Cursors: point numbers of the first record up to 5.0, X values after.
    EXPECT_EQ(view.cursors[0].x, v > 5.0 ? 0.75 : 0.0);
    EXPECT_EQ(view.cursors[1].x, -1e20);
    EXPECT_EQ(view.cursors[0].colour, 0x00FFFF);
    EXPECT_EQ(view.cursors[1].level[0], 22);
  } else {
    EXPECT_EQ(view.cursors[0].colour, 0);
  }

  // The last two members start as 77 and 88 and must survive, since these files supply only the
  // first six. The starting values 1 to 6 differ from the stored ones, so a member that was not
  // read shows up.
  WindowGeometry g{1, 2, 3, 4, 5, 6, 77, 88};
  int16_t state = 9;
  if (v > 4.0) {
    ASSERT_EQ(CurRdWinPos(&file, 0, &g, &state), 0);
    const WindowGeometry expected{10, 20, 300, 200, 280, -5, 77, 88};  // six 16-bit values before 9.0
    EXPECT_EQ(std::memcmp(&g, &expected, sizeof g), 0);
    EXPECT_EQ(state, 2);
  } else {
    EXPECT_EQ(CurRdWinPos(&file, 0, &g, &state), CUR_ERR_STRUCTURE);  // no placement stored yet
    // A refused call must leave the caller's geometry as it was.
    EXPECT_EQ(g.left, 1);
  }
}

// The values fall on both sides of the thresholds tested above, which are strict: 5.0 passes v >
// 4.0 but not v > 5.0, so it has a placement yet still leaves active alone.
INSTANTIATE_TEST_SUITE_P(Versions, OldWaveformVersions, ::testing::Values(1.0, 2.0, 3.0, 5.0, 8.0));

TEST_F(OldVersions, VersionOneFilesKeepEveryCurveInAWindowOfItsOwn) {
  ASSERT_EQ(open(oldWaveformFile(1.0)), 0);
  int16_t last = 0, count = 0, curve = 0, kind = 0;
  ASSERT_EQ(CurLastInWin(&file, 0, &last), 0);
  // -1 says that curve 0 is the last of its window, which it must be as the only curve.
  EXPECT_EQ(last, -1);
  ASSERT_EQ(CurCurveCount(&file, &count), 0);
  EXPECT_EQ(count, 1);
  ASSERT_EQ(CurCurveType(&file, &curve, &kind), 0);
  EXPECT_EQ(kind, CUR_KIND_WAVEFORM);
  // And never a spectrum.
  SpectrumWindow s;
  int16_t source = 0;
  EXPECT_EQ(CurRdSp(&file, 0, &s.slot, &s.view, &s.settings, &s.data, nullptr, &source), CUR_ERR_STRUCTURE);
}

TEST_F(OldVersions, ATitleBlockOutsideTheFileCountsFromVersionThreeOn) {
  for (double v : {3.0, 5.0}) {
    FileImage image = oldWaveformFile(v);
    // Overwrites a 32-bit position inside the window block with one 100 bytes past the end of the
    // file.
    image.put32(image.windowBlock(0) + 13, image.size() + 100);
    ASSERT_EQ(open(image), 0);
    // Version 3.0 itself still reads without an error; the bad position matters only above it.
    EXPECT_EQ(readWave(), v > 3.0 ? CUR_ERR_READ : 0) << v;
    // Each pass closes its file, because the next one writes and opens the same path through the
    // same ZkFile.
    CurFileClose(&file, path.c_str());
  }
}

class OldSpectrumVersions : public OldVersions, public ::testing::WithParamInterface<double> {};

TEST_P(OldSpectrumVersions, ReadIntoTheRecordsTheVersionHolds) {
  const double v = GetParam();
  ASSERT_EQ(open(oldSpectrumFile(v)), 0);
  SpectrumWindow s;
  SpSettings& t = s.settings;
  // These values differ from the ones the file holds, for example barType 0 against 1 and yScale 3
  // against 2. The branches at the end can then tell fields that were read from fields left
  // untouched.
  t.xScale = 0;
  t.firstBar = -9;
  t.lastFreq = -9;
  t.userFundamental = -9;
  t.barType = 0;
  t.yScale = 3;
  t.yMaxDb = -9;
  // The 77, 78 and 79 are the bar, x and colour that must still be there after reading version
  // 3.0.
  s.view.cursor[0] = {0, 0, 77, 78, 0, 79};
  int16_t source = 5;
  int32_t progress = 0;
  ASSERT_EQ(CurRdSp(&file, 0, &s.slot, &s.view, &s.settings, &s.data, &progress, &source), 0);
  EXPECT_EQ(progress, 100);
  EXPECT_EQ(source, 0);  // stored only from 10.0 on
  EXPECT_EQ(str(t.title), "Old spectrum");
  EXPECT_EQ(str(t.xTitleTemplate), "Frequency");
  EXPECT_EQ(str(t.yTitleTemplate), "Level");
  EXPECT_EQ(t.xTitleMode, 2);
  EXPECT_EQ(t.yTitleMode, 1);
  EXPECT_EQ(t.vertYLabel, -1);
  EXPECT_EQ(t.barColour, 0x00FF00);
  EXPECT_EQ(str(s.slot.titleTemplate), "Old spectrum window");
  EXPECT_EQ(s.slot.cursorsShown, -1);
  EXPECT_EQ(s.slot.description.shown, 0);
  EXPECT_EQ(s.view.colText, 0xFF0000);
  EXPECT_EQ(s.view.colBg, 0x0000FF);
  EXPECT_EQ(s.view.showXGrid, 0);
  EXPECT_EQ(s.view.showYGrid, -1);
  const WvRecord& r = s.data.record;
  EXPECT_EQ(str(r.name), "Old copy");
  EXPECT_EQ(r.sourceKind, v >= 8.0 ? 3 : 0);
  EXPECT_EQ(r.date, CDTTD(1, 1, 1999, 8, 0, 0));
  EXPECT_EQ(str(r.xUnit), "Hz");
  EXPECT_EQ(r.xPerPoint, 0.001);
  EXPECT_EQ(r.fullScale, 65535);
  EXPECT_EQ(r.yPerLevel, 0.5);
  EXPECT_EQ(r.yOffset, -2.0);
  EXPECT_EQ(values(r.curves[0].levelArray, r.curves[0].count), (std::vector<int32_t>{5, 6, 7, 8}));
  EXPECT_EQ(r.xStepExp, v > 3.0 ? -4 : 32767);
  EXPECT_EQ(r.yStepExp, v > 3.0 ? -4 : 32767);
  // Unlike a waveform record, which falls back to 10 divisions, the spectrum's record copy keeps 0
  // when the file is too old to hold them.
  EXPECT_EQ(r.xDivs, v > 6.0 ? 9 : 0);
  if (v > 3.0) {
    EXPECT_EQ(t.xScale, 1);
    EXPECT_EQ(t.firstBar, 3);
    EXPECT_EQ(t.lastBar, 30);
    EXPECT_EQ(t.firstFreq, 10);
    EXPECT_EQ(t.lastFreq, 300);
    EXPECT_EQ(t.userFundamental, 50);
    EXPECT_EQ(t.barType, 1);
    EXPECT_EQ(t.yScale, 2);
    EXPECT_EQ(t.yMaxAmpl, 1);
    EXPECT_EQ(t.yMaxPerc, 4);
    EXPECT_EQ(s.view.cursor[0].bar, 4);
    EXPECT_EQ(s.view.cursor[0].x, 44);
    EXPECT_EQ(s.view.cursor[0].colour, 0x123456);
    EXPECT_EQ(s.view.cursor[1].bar, -1);
  } else {
    // Version 3.0 stores none of these: the caller's values stay.
    EXPECT_EQ(t.xScale, 0);
    EXPECT_EQ(t.firstBar, -9);
    EXPECT_EQ(t.lastFreq, -9);
    EXPECT_EQ(t.userFundamental, -9);
    EXPECT_EQ(t.barType, 0);
    EXPECT_EQ(t.yScale, 3);
    EXPECT_EQ(t.yMaxDb, -9);
    EXPECT_EQ(s.view.cursor[0].bar, 77);
    EXPECT_EQ(s.view.cursor[0].x, 78);
    EXPECT_EQ(s.view.cursor[0].colour, 79);
  }
}

// One version below and one above every threshold used in this test (3.0, 6.0 and 8.0).
INSTANTIATE_TEST_SUITE_P(Versions, OldSpectrumVersions, ::testing::Values(3.0, 9.0));

}  // namespace
