// What the writers put into a curve file, what they refuse, and that a file
// of its own is replaced only by a complete new one.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "file_image.h"
#include "read_back.h"
#include "temp_dir.h"

namespace {

using namespace curvetest;

// Gives each test a fresh temporary folder, a waveform window, a spectrum window and one ZkFile
// that is used in turn for writing and reading. A test creates the file, calls the writer once per
// curve and closes it; only then does it look at the result, either byte by byte through FileImage
// or decoded through the readers into a ReadBack. The tests change the window's traces and record
// table directly, since writeCurve passes these same objects to the writer.
class CurveWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    makeWaveformWindow(w, 6);
    makeSpectrumWindow(s, 6);
    path = dir.path("file.cur");
    // Built last, because the list is gathered from both windows filled above.
    colours = colourList(w, s);
  }
  // The ZkFile goes through several creates, opens and closes in one test, so its path string is
  // released once, here.
  void TearDown() override { SysStrFree(file.path); }

  // Writes one trace as a file of one curve.
  int16_t writeTrace(const WvTrace& t, int16_t active = -1, int32_t* progress = nullptr) {
    if (const int16_t r = CurFileCreate(&file, path.c_str())) return r;
    // The close must run even after a failed write, or the file would stay open. The writer's code
    // then takes precedence over the close's.
    const int16_t r = writeCurve(t, 0, 1, active, progress);
    const int16_t closed = CurFileClose(&file, path.c_str());
    return r != 0 ? r : closed;
  }
  // A file of several curves needs one call per curve between create and close, with position
  // counting from 0 and the same total each time. The defaults describe a file with a single
  // window.
  int16_t writeCurve(const WvTrace& t, int16_t position, int16_t total, int16_t active = -1,
                     int32_t* progress = nullptr, int16_t windowPosition = 0, int16_t windowCount = 1) {
    // The 3 is the link key that the first test finds again in the window block.
    return CurWrWv(&file, position, total, windowPosition, windowCount, &w.slot, &w.view, &t, w.table.data(),
                   kTableSize, colours.data(), static_cast<int32_t>(colours.size()), 0, progress, active, 3,
                   0);
  }
  // Reads the file from disk on each call, so it shows what the last close left there.
  FileImage image() const { return FileImage(TempDir::read(path)); }
  std::vector<std::string> folder() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
      names.push_back(e.path().filename());
    return names;
  }

  TempDir dir;
  std::string path;
  ZkFile file{nullptr, -1, 0, 0, 0, 1, 0, 0};
  WaveformWindow w;
  SpectrumWindow s;
  std::vector<int32_t> colours;
};

TEST_F(CurveWriter, OneCurveFileHoldsTheFrameThenTheCurve) {
  int32_t progress = 0;
  ASSERT_EQ(writeTrace(w.traces[1], -1, &progress), 0);
  EXPECT_EQ(progress, 100);  // 24 for the window, 76 for the trace
  const FileImage f = image();
  EXPECT_EQ(std::string(f.bytes().begin(), f.bytes().begin() + 4), "CUR_");
  EXPECT_EQ(f.f64(4), 10.0);
  EXPECT_EQ(f.f64(12), 9.0);
  EXPECT_EQ(f.u32(24), 0u);
  // File-info block, colour table, window table, curve table, directory.
  EXPECT_EQ(f.u32(28), 44u);
  EXPECT_EQ(f.u16(44), 1);
  EXPECT_EQ(f.bytes()[46], 1);
  // The info block at 44 takes three bytes, a u16 and a byte, so the colour table starts at 47.
  // Its first byte and a u32 link fill 47 to 51, which puts the colour count at 52.
  EXPECT_EQ(f.colourTable(), 47u);
  EXPECT_EQ(f.bytes()[47], 1);
  EXPECT_EQ(f.u32(48), 52u);
  EXPECT_EQ(f.u16(52), colours.size());
  // Each table starts where the one before it ends, so a changed entry size moves everything
  // behind it. With 5 colours, for example, the window table is at 54 + 60 = 114, the curve table
  // at 114 + 2 + 6 = 122, the directory at 122 + 2 + 16 = 140 and the frame ends at 140 + 2 + 18 +
  // 4 = 164.
  EXPECT_EQ(f.windowTable(), 54 + 12 * colours.size());
  EXPECT_EQ(f.curveTable(), f.windowTable() + 2 + 6);
  EXPECT_EQ(f.directory(), f.curveTable() + 2 + 16);
  const uint32_t frameEnd = f.directory() + 2 + 18 + 4;
  // The trace's blocks follow, each found through its link.
  EXPECT_EQ(f.windowBlock(0), frameEnd);
  // From here only the order is checked, not exact positions.
  EXPECT_GT(f.curveView(0), frameEnd);
  EXPECT_GT(f.firstRecord(0), f.curveView(0));
  EXPECT_EQ(f.u16(f.curveEntry(0)), 1 | 4);  // description shown
  EXPECT_EQ(f.u16(f.curveEntry(0) + 12), 1);
  EXPECT_EQ(f.u16(f.curveEntry(0) + 14), 1);
  EXPECT_EQ(f.u16(f.windowTable() + 2), 1);
  // "Exactly12chr" fills its field and needs no long-name block.
  EXPECT_EQ(
      std::string(f.bytes().begin() + f.directoryEntry(0), f.bytes().begin() + f.directoryEntry(0) + 12),
      "Exactly12chr");
  EXPECT_EQ(f.u32(f.directory() + 2 + 18), 0u);
  // Grids: X shown (255) with tick marks and all points; Y hidden.
  const uint32_t grids = f.u32(f.windowBlock(0) + 9);
  const uint32_t xGrid = f.u32(grids + 2);
  const uint32_t yGrid = f.u32(grids + 6);
  EXPECT_EQ(f.u16(xGrid + 4), 1);
  EXPECT_EQ(f.u16(xGrid + 6), 21);
  EXPECT_EQ(f.bytes()[xGrid + 8], 255);
  EXPECT_EQ(f.u16(yGrid + 4), 0);
  EXPECT_EQ(f.bytes()[yGrid + 8], 0);
  EXPECT_EQ(f.u16(f.windowBlock(0) + 21), 0);  // the active trace's curve
  EXPECT_EQ(f.u16(f.windowBlock(0) + 23), 3);  // link key
  // Cursor 2 is not placed.
  const uint32_t cursors = f.u32(f.xView(0) + 44);
  // An unplaced cursor still has its entry, with -1e20 as its value. The link to cursor 1 is at
  // offset 2 of the cursor block, the one to cursor 2 at offset 6.
  EXPECT_EQ(f.f64(f.u32(cursors + 6) + 4), -1e20);
  EXPECT_EQ(f.f64(f.u32(cursors + 2) + 4), 0.5);
  // The envelope record: its two bounds, kind 2, three dimensions.
  const uint32_t record = f.firstRecord(0);
  EXPECT_EQ(f.u32(record), 2u);
  EXPECT_EQ(f.u16(record + 58), 3);
  EXPECT_EQ(f.u32(record + 42), record + 58);
  EXPECT_EQ(f.u16(f.dimension(record, 0) + 78), 1);
  EXPECT_EQ(f.u16(f.dimension(record, 1) + 78), 2);
  EXPECT_EQ(f.u16(f.dimension(record, 2) + 78), 4);
  EXPECT_EQ(f.u16(record + 50), 1);  // the shown record
  EXPECT_EQ(f.u32(record + 54), 0u);
  const uint32_t levels = f.u32(f.dimension(record, 1) + 4);
  EXPECT_EQ(f.u16(levels), 1);
  EXPECT_EQ(f.u16(levels + 2), 4);
}

TEST_F(CurveWriter, TitlesBeyondTwelveCharactersContinueInALongNameBlock) {
  for (const std::string& title : {std::string("Thirteen char"), std::string(300, 'x')}) {
    // The window owns its title, so the old string is freed before the new one takes its place.
    SysStrFree(w.traces[0].title);
    w.traces[0].title = text(title);
    ASSERT_EQ(writeTrace(w.traces[0]), 0);
    const FileImage f = image();
    // The link to the long-name block is the u32 right behind the 18-byte directory entry; 0 means
    // there is none.
    const uint32_t longName = f.u32(f.directory() + 2 + 18);
    ASSERT_NE(longName, 0u);
    // Texts are cut to 255 characters.
    const std::size_t rest = std::min<std::size_t>(title.size(), 255) - 12;
    EXPECT_EQ(f.u16(longName), rest);
    EXPECT_EQ(std::string(f.bytes().begin() + longName + 2, f.bytes().begin() + longName + 2 + rest),
              title.substr(12, rest));
  }
}

TEST_F(CurveWriter, RecordKindsAndDimensionsFollowTheStoredCurves) {
  // Trace 1: one curve with an index table, two curves, three curves.
  ASSERT_EQ(writeTrace(w.traces[0]), 0);
  const FileImage f = image();
  uint32_t record = f.firstRecord(0);
  const uint32_t kinds[3] = {1, 2, 8};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(f.u32(record), kinds[i]);
    // One dimension for X and one per curve: the records with 1, 2 and 3 curves have 2, 3 and 4.
    EXPECT_EQ(f.u16(record + 58), i + 2);
    EXPECT_EQ(f.u16(record + 50), i == 1 ? 1 : 0);
    EXPECT_EQ(f.u32(f.dimension(record, 0) + 4) != 0, i == 0);  // the index table
    // Each dimension carries one bit: X has 1, and the curves 2, 4 and 8 in turn. This checks the
    // last curve of each record.
    EXPECT_EQ(f.u16(f.dimension(record, i + 1) + 78), 2 << i);
    record = f.nextRecord(record);
  }
  EXPECT_EQ(record, 0u);
}

TEST_F(CurveWriter, AHundredRecordsMakeOneChain) {
  WvTrace& t = w.traces[1];
  for (int i = 0; i < 100; ++i) {
    // Slots 100 to 199 of the shared record table belong to this trace.
    WvRecord& r = w.table[static_cast<std::size_t>(100 + i)];
    freeRecord(r);
    fillRecord(r, static_cast<int16_t>(100 + i), 2, {{ramp(4, i, 1)}}, "record " + std::to_string(i));
  }
  t.runCount = 100;
  // shownSlot counts from the start of the table, while the file marks the record itself, so slot
  // 142 must come out as record 42 of the chain.
  t.shownSlot = 100 + 42;
  ASSERT_EQ(writeTrace(t), 0);
  const FileImage f = image();
  int count = 0, shown = -1;
  for (uint32_t record = f.firstRecord(0); record != 0; record = f.nextRecord(record), ++count) {
    if (f.u16(record + 50) == 1) {
      // Fails if a second record is marked as shown.
      EXPECT_EQ(shown, -1);
      shown = count;
    }
  }
  EXPECT_EQ(count, 100);
  EXPECT_EQ(shown, 42);

  ASSERT_EQ(CurFileOpen(&file, path.c_str()), 0);
  ReadBack back;
  ASSERT_EQ(back.readTrace(file, 1, nullptr), CUR_ERR_STRUCTURE);  // a file of one curve
  WvTrace& target = back.traces[1];
  // Called directly because the file's curve 0 has to land in trace 1, whose records start at slot
  // 100.
  ASSERT_EQ(CurRdWv(&file, 0, &back.slot, &back.view, &target, back.table.data(), kTableSize, 100, nullptr,
                    &back.active[1], &back.linkKey[1], &back.registerId[1]),
            0);
  CurFileClose(&file, path.c_str());
  EXPECT_EQ(target.runCount, 100);
  EXPECT_EQ(target.shownSlot, 142);
  for (int i = 0; i < 100; ++i) {
    const std::size_t slot = static_cast<std::size_t>(100 + i);
    EXPECT_EQ(str(back.table[slot].name), "record " + std::to_string(i));
    EXPECT_EQ(values(back.table[slot].curves[0].levelArray, 4), ramp(4, i, 1));
  }
}

TEST_F(CurveWriter, ATraceWithoutRecordsReadsBackEmpty) {
  WvTrace& t = w.traces[0];
  t.runCount = 0;
  ASSERT_EQ(writeTrace(t), 0);
  ASSERT_EQ(CurFileOpen(&file, path.c_str()), 0);
  int16_t curve = 0, kind = 0;
  ASSERT_EQ(CurCurveType(&file, &curve, &kind), 0);
  EXPECT_EQ(curve, 0);
  EXPECT_EQ(kind, CUR_KIND_WAVEFORM);
  ReadBack back;
  ASSERT_EQ(back.readTrace(file, 0, nullptr), 0);
  CurFileClose(&file, path.c_str());
  EXPECT_EQ(back.traces[0].runCount, 0);
  // With no records there is no first slot, which -1 expresses; the title still comes through.
  EXPECT_EQ(back.traces[0].firstSlot, -1);
  EXPECT_EQ(str(back.traces[0].title), "Input A");
}

TEST_F(CurveWriter, RefusesWhatWouldNotReadBack) {
  struct Refusal {
    const char* what;
    // Held as a function so that each case runs only after its own fresh create.
    std::function<int16_t()> write;
  };
  // Altered copies, because a later case still writes the window's own trace.
  WvTrace tooLong = w.traces[0];
  tooLong.runCount = 101;
  WvTrace outside = w.traces[0];
  // Two slots are left before the end of the table, but the trace has three records.
  outside.firstSlot = kTableSize - 2;
  // A record counts curve 1, whose levels the reader would take for curve 0.
  WvRecord& gap = w.table[1];
  WvSmpsFree(&gap);
  gap.curves[1] = {3, 0, 0, 0, array({1, 2, 3})};
  // The functions capture by reference, so the traces above must outlive the loop. In the last
  // case the first call has to succeed; -9 keeps its failure from passing for the expected refusal
  // of the second.
  const std::vector<Refusal> refusals = {
      {"position past the total", [&] { return writeCurve(w.traces[1], 1, 1); }},
      {"negative total", [&] { return writeCurve(w.traces[1], 0, -1); }},
      {"window past the window count", [&] { return writeCurve(w.traces[1], 0, 1, -1, nullptr, 1, 1); }},
      {"more than 100 records", [&] { return writeCurve(tooLong, 0, 1); }},
      {"records outside the table", [&] { return writeCurve(outside, 0, 1); }},
      {"a counted curve without levels", [&] { return writeCurve(w.traces[0], 0, 1); }},
      {"a curve past the tables of the first call",
       [&] { return writeCurve(w.traces[1], 0, 1) != 0 ? int16_t{-9} : writeCurve(w.traces[2], 1, 2, 0); }},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    ASSERT_EQ(CurFileCreate(&file, path.c_str()), 0);
    EXPECT_EQ(r.write(), CUR_ERR_STRUCTURE);
    CurFileClose(&file, path.c_str());
  }
}

TEST_F(CurveWriter, NoCurvesWriteNothing) {
  // Old content shows that the close really replaces the file: with a total of 0, an empty file
  // counts as complete.
  dir.write("file.cur", {'o', 'l', 'd'});
  ASSERT_EQ(CurFileCreate(&file, path.c_str()), 0);
  int32_t progress = 0;
  EXPECT_EQ(writeCurve(w.traces[0], 0, 0, -1, &progress), 0);
  EXPECT_EQ(CurWrSp(&file, 0, 0, 0, 1, &s.slot, &s.view, &s.settings, &s.data, colours.data(),
                    static_cast<int32_t>(colours.size()), 0, &progress, 0),
            0);
  EXPECT_EQ(progress, 0);
  EXPECT_EQ(CurFileClose(&file, path.c_str()), 0);
  EXPECT_TRUE(TempDir::read(path).empty());  // as a fresh create leaves it
}

TEST_F(CurveWriter, AFileIsReplacedOnlyByACompleteNewOne) {
  const std::vector<unsigned char> old = {'o', 'l', 'd'};
  struct Save {
    const char* what;
    std::function<void()> write;
    bool replaced;
  };
  // A negative record count makes the writer refuse this trace, here after a good first curve.
  WvTrace broken = w.traces[2];
  broken.runCount = -1;
  const std::vector<Save> saves = {
      {"complete",
       [&] {
         EXPECT_EQ(writeCurve(w.traces[1], 0, 2), 0);
         EXPECT_EQ(writeCurve(w.traces[2], 1, 2, 0), 0);
       },
       true},
      {"a writer failed",
       [&] {
         EXPECT_EQ(writeCurve(w.traces[1], 0, 2), 0);
         EXPECT_EQ(writeCurve(broken, 1, 2, 0), CUR_ERR_STRUCTURE);
       },
       false},
      {"stopped after the first of two curves", [&] { EXPECT_EQ(writeCurve(w.traces[1], 0, 2), 0); }, false},
      {"the file could not grow",
       [&] {
         // The limit object lives only inside this function, so it is gone before the close below
         // runs.
         FileSizeLimit limit(600);
         EXPECT_EQ(writeCurve(w.traces[1], 0, 1), CUR_ERR_WRITE);
       },
       false},
  };
  for (const Save& save : saves) {
    SCOPED_TRACE(save.what);
    dir.write("file.cur", old);
    ASSERT_EQ(CurFileCreate(&file, path.c_str()), 0);
    save.write();
    // The close returns 0 even when it keeps the old file, so only the content tells whether the
    // file was replaced.
    EXPECT_EQ(CurFileClose(&file, path.c_str()), 0);
    EXPECT_EQ(TempDir::read(path) == old, !save.replaced);
    EXPECT_EQ(folder(), std::vector<std::string>{"file.cur"});  // nothing left beside it
  }
}

TEST_F(CurveWriter, SpecialLevelsOfOneCurveHoldForAllOnReading) {
  // Curve values at one sample, and what each curve holds after reading.
  constexpr int32_t O = WV_LEVEL_OVERLOAD, U = WV_LEVEL_UNDERLOAD, N = WV_LEVEL_NOT_MEASURED;
  struct Case {
    std::vector<int32_t> written;
    std::vector<int32_t> read;
  };
  // A not-measured level in one curve makes that sample not measured in all of them. Otherwise a
  // curve with a special level keeps its own, and an ordinary level becomes overload if any curve
  // has it, else underload. So {U, O, 5} reads as {U, O, O}, while {O, U} stays as it is.
  const std::vector<Case> cases = {
      {{1, 2}, {1, 2}},       {{N, 2}, {N, N}},       {{1, N, 3}, {N, N, N}}, {{O, 2}, {O, O}},
      {{O, U}, {O, U}},       {{U, 2, 3}, {U, U, U}}, {{O, U, N}, {N, N, N}}, {{1, 2, O}, {O, O, O}},
      {{U, O, 5}, {U, O, O}}, {{U, U}, {U, U}},
  };
  WvTrace& t = w.traces[0];
  t.runCount = 1;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    std::vector<Curve> curves;
    // The ordinary 7 on both sides shows that merging works sample by sample and leaves the
    // neighbours alone.
    for (int32_t level : cases[i].written) curves.emplace_back(std::vector<int32_t>{7, level, 7});
    WvRecord& r = w.table[0];
    freeRecord(r);
    fillRecord(r, 0, 1, curves, "merge");
    // The trace now has a single record, so the shown slot must point at it.
    t.shownSlot = 0;
    ASSERT_EQ(writeTrace(t), 0);
    ASSERT_EQ(CurFileOpen(&file, path.c_str()), 0);
    ReadBack back;
    ASSERT_EQ(back.readTrace(file, 0, nullptr), 0);
    CurFileClose(&file, path.c_str());
    for (std::size_t c = 0; c < cases[i].read.size(); ++c) {
      EXPECT_EQ(values(back.table[0].curves[c].levelArray, 3), (std::vector<int32_t>{7, cases[i].read[c], 7}))
          << "curve " << c;
    }
  }
}

TEST_F(CurveWriter, NarrowElementsOfOtherWritersAreWidened) {
  ASSERT_EQ(writeTrace(w.traces[0]), 0);
  FileImage f = image();
  const uint32_t record = f.firstRecord(0);  // one curve of six points with an index table
  // Index table of 16-bit and levels of 24-bit elements, appended and linked.
  f.put32(f.dimension(record, 0) + 4, f.add(dataArray(2, {0, 1, 300, 301, -2, 32767})));
  // The values include both ends of the 24-bit range, and -1 checks that the sign is extended.
  // There must be six, the record's point count.
  f.put32(f.dimension(record, 1) + 4, f.add(dataArray(3, {0, 1, -1, 8388607, -8388608, 100})));
  dir.write("file.cur", f.bytes());
  ASSERT_EQ(CurFileOpen(&file, path.c_str()), 0);
  ReadBack back;
  ASSERT_EQ(back.readTrace(file, 0, nullptr), 0);
  CurFileClose(&file, path.c_str());
  const WvCurve& c = back.table[0].curves[0];
  // The 16-bit -2 must come back as -2, not as 65534.
  EXPECT_EQ(values(c.indexArray, 6), (std::vector<int32_t>{0, 1, 300, 301, -2, 32767}));
  EXPECT_EQ(values(c.levelArray, 6), (std::vector<int32_t>{0, 1, -1, 8388607, -8388608, 100}));
}

}  // namespace
