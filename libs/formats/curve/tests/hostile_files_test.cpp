// Damaged and hostile curve files: every reader gives its documented code,
// reads nothing outside the file, leaks nothing and leaves the caller's
// records exactly as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "file_image.h"
#include "read_back.h"
#include "temp_dir.h"

namespace {

using namespace curvetest;

// The caller's records around one read call.
Snapshot snapshotOf(const ReadBack& b) {
  // Two snapshots are equal only if the read left the targets alone, so a target missing here
  // could change without any test noticing.
  Snapshot s;
  addSlot(s, b.slot);
  s.add(b.view, {});
  for (const WvTrace& t : b.traces) addTrace(s, t);
  // The slots a reader may fill: the first few of each trace's block.
  for (int t = 0; t < kTraces; ++t) {
    // Trace t starts at slot t * 100, so trace 2 is watched in slots 200 to 203.
    for (int k = 0; k < 4; ++k) addRecord(s, b.table[static_cast<std::size_t>(t * 100 + k)]);
  }
  s.add(b.active, {});
  s.add(b.linkKey, {});
  s.add(b.registerId, {});
  addSlot(s, b.spectrum.slot);
  s.add(b.spectrum.view, {});
  s.add(b.spectrum.settings,
        {b.spectrum.settings.title, b.spectrum.settings.xTitleTemplate, b.spectrum.settings.yTitleTemplate});
  addRecord(s, b.spectrum.data.record);
  s.add(b.sourceTrace, {});
  return s;
}

// SetUp writes three traces and one spectrum into a single file and keeps its bytes in `sample`.
// The tests spoil copies of that image, or shorten the view of the file, and compare the caller's
// records and the count of memory blocks before and after each read.
class HostileFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    makeWaveformWindow(w, 6);
    makeSpectrumWindow(s, 6);
    path = dir.path("sample.cur");
    // The save also reports where each curve's own blocks end, which the truncation test needs to
    // tell which reads must fail.
    ASSERT_EQ(saveWindows(file, path.c_str(), w, s, nullptr, &curveEnds), 0);
    sample = FileImage(TempDir::read(path));
  }
  // The truncation test opens `file` itself and closes its curve reads with an empty name, which
  // leaves the descriptor open until here.
  void TearDown() override {
    if (file.descriptor >= 0) ZkClose(&file, "x");
    SysStrFree(file.path);
  }

  // Targets that already hold texts and arrays, as those of an earlier
  // document would, so that a read that hands over too early or frees too
  // much shows.
  static void prefill(ReadBack& b) {
    // The old records go to slots 0, 100 and 200, the first slot of each trace's block, where a
    // new record would replace them and where snapshotOf looks.
    for (int i = 0; i < kTraces; ++i) {
      b.traces[i].title = text("old title");
      fillRecord(b.table[i * 100], static_cast<int16_t>(i * 100), 9, {{ramp(3, 1, 1)}, {ramp(3, 5, 1)}},
                 "old");
    }
    b.slot.titleTemplate = text("old window");
    b.slot.description.lines[0] = text("old line");
    b.spectrum.settings.title = text("old spectrum");
    fillRecord(b.spectrum.data.record, 1, 1, {{ramp(3, 1, 1)}}, "old copy");
  }

  // Reads curve `curve` (3: the spectrum) of `image` into fresh targets;
  // checks that a failure changed nothing and leaked nothing.
  int16_t readCurve(const FileImage& image, int curve) {
    const std::string p = dir.write("hostile.cur", image.bytes());
    ZkFile f{nullptr, -1, 0, 0, 0, 1, 0, 0};
    // Counted before the open, so that whatever the open itself allocates has to be released as
    // well.
    const uint32_t blocks = MemBlockCount();
    // A failed open is a result like any other: damage to the header gives its code here, and the
    // read and the close are skipped.
    int16_t result = CurFileOpen(&f, p.c_str());
    if (result == 0) {
      // The targets live in this inner scope, so their own texts and arrays are gone before the
      // blocks are counted again.
      ReadBack b;
      prefill(b);
      // Taken after the prefill, because the old contents are what a failed read has to preserve.
      const Snapshot before = snapshotOf(b);
      result = curve < kTraces ? b.readTrace(f, curve, nullptr) : b.readSpectrum(f, nullptr);
      // Only a failure must leave the targets alone; a successful read is free to replace them.
      if (result != 0) {
        EXPECT_TRUE(snapshotOf(b) == before) << "curve " << curve;
      }
      CurFileClose(&f, p.c_str());
    }
    // The path text belongs to the file object and outlives the close; left in place, it would
    // count as a leak below.
    SysStrFree(f.path);
    EXPECT_EQ(MemBlockCount(), blocks) << "curve " << curve;
    return result;
  }

  TempDir dir;
  std::string path;
  ZkFile file{nullptr, -1, 0, 0, 0, 1, 0, 0};
  WaveformWindow w;
  SpectrumWindow s;
  // Indexed by curve number, with the spectrum last at kTraces.
  std::vector<int64_t> curveEnds;
  FileImage sample;
};

TEST_F(HostileFiles, EveryTruncationFailsUntilTheCurveIsWhole) {
  // The file object sees only the first n bytes, as a section of that length.
  ASSERT_EQ(ZkOpen(&file, path.c_str(), "rb"), 0);
  for (int32_t n = 1; n < static_cast<int32_t>(sample.size()); ++n) {
    // Shortening the section stands in for writing a new file for every length, so the file on
    // disk stays whole and is opened just once.
    file.sectionLength = n;
    const uint32_t blocks = MemBlockCount();
    const int16_t opened = CurFileOpen(&file, "");
    // The header takes 44 bytes: four of magic, two versions of 8 bytes and 24 bytes of links. A
    // shorter section cannot be opened at all, so there is nothing to read or close.
    if (n < 44) {
      EXPECT_EQ(opened, CUR_ERR_READ) << n;
      continue;
    }
    ASSERT_EQ(opened, 0) << n;
    {
      // One set of targets serves all four curves of this length, so a later curve can fail while
      // an earlier one has already been read.
      ReadBack b;
      prefill(b);
      Snapshot before = snapshotOf(b);
      for (int curve = 0; curve <= kTraces; ++curve) {
        const int16_t result =
            curve < kTraces ? b.readTrace(file, curve, nullptr) : b.readSpectrum(file, nullptr);
        if (result != 0) {
          EXPECT_TRUE(snapshotOf(b) == before) << "n " << n << " curve " << curve;
        } else {
          // A success moves the baseline forward. Without this, the next failing curve would be
          // compared with the state before the earlier read and be blamed for its changes.
          before = snapshotOf(b);
        }
        // A curve's own blocks end with its last producer chain; a trace
        // also needs the window block that the active trace (curve 1) wrote.
        const int64_t own = curveEnds[static_cast<std::size_t>(curve)];
        // Trace 0 needs the file up to the end of curve 1, trace 2 only up to its own end. For
        // trace 0 a length between its own end and that of curve 1 may give either result, so
        // neither check below applies to it.
        const int64_t all = curve < kTraces ? curveEnds[static_cast<std::size_t>(std::max(curve, 1))] : own;
        if (n < own) {
          // Which code comes back depends on where the cut falls, so any failure is accepted.
          EXPECT_NE(result, 0) << "n " << n << " curve " << curve;
        }
        if (n >= all) {
          EXPECT_EQ(result, 0) << "n " << n << " curve " << curve << " result " << result;
        }
      }
      CurFileClose(&file, "");
    }
    // Checked outside the inner scope, once the targets are destroyed and the curve file is
    // closed.
    EXPECT_EQ(MemBlockCount(), blocks) << "n " << n;
  }
}

struct Damage {
  const char* what;
  int curve;  // 3: the spectrum
  int16_t expected;
  // Runs on a private copy of the sample, so one case cannot disturb the next.
  std::function<void(FileImage&)> spoil;
};

TEST_F(HostileFiles, DamagedFilesGiveTheirCodes) {
  // 1048576 is outside only as long as the sample stays smaller than that; a much larger sample
  // would need a larger value.
  const uint32_t beyond = 1u << 20;
  // These offsets come from the undamaged sample and hold in every copy, because the cases
  // overwrite bytes in place and never move a block.
  const uint32_t spectrumRecord = sample.firstRecord(3);
  const uint32_t trace1 = sample.firstRecord(0);  // three records: one, two and three curves
  // The chain runs through the link at offset 54 of each record. Several cases spoil the second or
  // third record, so that the failure comes when earlier records of the trace have already been
  // read.
  const uint32_t secondOfTrace1 = sample.nextRecord(trace1);
  const uint32_t thirdOfTrace1 = sample.nextRecord(secondOfTrace1);
  const std::vector<Damage> damages = {
      {"wrong magic", 0, CUR_ERR_STRUCTURE, [](FileImage& f) { f.put8(0, 'X'); }},
      {"lowest reader 9.5", 0, CUR_ERR_VERSION, [](FileImage& f) { f.putF64(12, 9.5); }},
      {"version below 0", 0, CUR_ERR_VERSION, [](FileImage& f) { f.putF64(4, -1); }},
      {"version not a number", 0, CUR_ERR_VERSION,
       [](FileImage& f) { f.putF64(4, std::numeric_limits<double>::quiet_NaN()); }},
      {"directory outside", 0, CUR_ERR_READ, [&](FileImage& f) { f.put32(20, beyond); }},
      {"directory missing", 0, CUR_ERR_STRUCTURE, [](FileImage& f) { f.put32(20, 0); }},
      {"directory count past the end", 1, CUR_ERR_READ, [](FileImage& f) { f.put16(f.directory(), 0xFFFF); }},
      {"curve table count past the end", 2, CUR_ERR_READ,
       [](FileImage& f) { f.put16(f.curveTable(), 0xFFFF); }},
      {"curve beyond the curve table", 2, CUR_ERR_STRUCTURE,
       [](FileImage& f) { f.put16(f.curveTable(), 2); }},
      {"curve number not in the directory", 3, CUR_ERR_STRUCTURE,
       [](FileImage& f) { f.put16(f.curveEntry(3) + 14, 99); }},
      {"colour table of an unknown kind", 0, CUR_ERR_COLOUR_TABLE,
       [](FileImage& f) { f.put8(f.colourTable(), 7); }},
      {"colour list count past the end", 3, CUR_ERR_READ,
       [](FileImage& f) { f.put16(f.colourTable() + 5, 0xFFFF); }},
      {"window missing from the window table", 1, CUR_ERR_STRUCTURE,
       [](FileImage& f) { f.put16(f.curveEntry(1) + 12, 9); }},
      {"window block outside", 0, CUR_ERR_READ, [&](FileImage& f) { f.put32(f.windowTable() + 4, beyond); }},
      {"window block link 0", 2, CUR_ERR_STRUCTURE, [](FileImage& f) { f.put32(f.windowTable() + 4, 0); }},
      {"record of an unknown kind", 0, CUR_ERR_KIND, [&](FileImage& f) { f.put32(trace1, 5); }},
      {"spectrum read as a waveform", 3, CUR_ERR_KIND, [&](FileImage& f) { f.put32(spectrumRecord, 1); }},
      {"record chain in a loop", 0, CUR_ERR_STRUCTURE,
       [&](FileImage& f) { f.put32(thirdOfTrace1 + 54, trace1); }},
      {"record chain into itself", 0, CUR_ERR_STRUCTURE, [&](FileImage& f) { f.put32(trace1 + 54, trace1); }},
      {"next record outside", 0, CUR_ERR_READ, [&](FileImage& f) { f.put32(trace1 + 54, beyond); }},
      {"dimension list count past the end", 0, CUR_ERR_READ,
       [&](FileImage& f) { f.put16(secondOfTrace1 + 58, 0xFFFF); }},
      {"dimension link 0", 0, CUR_ERR_STRUCTURE, [&](FileImage& f) { f.put32(secondOfTrace1 + 64, 0); }},
      {"dimension outside", 0, CUR_ERR_READ, [&](FileImage& f) { f.put32(secondOfTrace1 + 64, beyond); }},
      {"levels before the X axis", 0, CUR_ERR_STRUCTURE,
       [&](FileImage& f) {
         // The X link has to be saved before the next line overwrites it; the two links at 60 and
         // 64 then trade places.
         const uint32_t x = f.dimension(secondOfTrace1, 0);
         f.put32(secondOfTrace1 + 60, f.dimension(secondOfTrace1, 1));
         f.put32(secondOfTrace1 + 64, x);
       }},
      {"the X axis twice", 0, CUR_ERR_STRUCTURE,
       [&](FileImage& f) { f.put32(secondOfTrace1 + 64, f.dimension(secondOfTrace1, 0)); }},
      {"a curve the kind promises is missing", 0, CUR_ERR_STRUCTURE,
       [&](FileImage& f) { f.put16(f.dimension(secondOfTrace1, 2) + 78, 16); }},
      {"negative point count", 0, CUR_ERR_STRUCTURE,
       [&](FileImage& f) { f.put32(f.dimension(trace1, 0), 0xFFFFFFFF); }},
      {"more points than a curve may have", 0, CUR_ERR_TOO_MANY_POINTS,
       [&](FileImage& f) { f.put32(f.dimension(trace1, 0), 16777217); }},
      {"more points than the file holds", 0, CUR_ERR_READ,
       [&](FileImage& f) { f.put32(f.dimension(trace1, 0), 1000000); }},
      // A count raised by one reads the first bytes of the block after the
      // levels as a point, which the file never wrote.
      {"one point more than the levels hold", 0, CUR_ERR_STRUCTURE,
       [&](FileImage& f) { f.put32(f.dimension(trace1, 0), 7); }},
      {"one point more than the third record's levels hold", 0, CUR_ERR_STRUCTURE,
       [&](FileImage& f) { f.put32(f.dimension(thirdOfTrace1, 0), 7); }},
      {"spectrum with one point more than its levels hold", 3, CUR_ERR_STRUCTURE,
       [&](FileImage& f) { f.put32(f.dimension(spectrumRecord, 0), 7); }},
      {"spectrum with more points than a curve may have", 3, CUR_ERR_TOO_MANY_POINTS,
       [&](FileImage& f) { f.put32(f.dimension(spectrumRecord, 0), 16777217); }},
      {"array of another format", 0, CUR_ERR_STRUCTURE,
       [&](FileImage& f) { f.put16(f.u32(f.dimension(trace1, 1) + 4), 2); }},
      {"elements of 5 bytes", 0, CUR_ERR_WIDTH,
       [&](FileImage& f) { f.put16(f.u32(f.dimension(trace1, 1) + 4) + 2, 5); }},
      {"elements of no bytes", 0, CUR_ERR_STRUCTURE,
       [&](FileImage& f) { f.put16(f.u32(f.dimension(trace1, 1) + 4) + 2, 0); }},
      {"spectrum levels past the end", 3, CUR_ERR_READ,
       [&](FileImage& f) { f.put32(f.dimension(spectrumRecord, 0), 1000); }},
      {"spectrum levels whose view is of no axis", 3, CUR_ERR_STRUCTURE,
       [](FileImage& f) { f.put16(f.yView(3), 7); }},
      {"spectrum points without levels", 3, CUR_ERR_STRUCTURE,
       [&](FileImage& f) { f.put32(f.dimension(spectrumRecord, 1) + 4, 0); }},
      {"spectrum without its X axis", 3, CUR_ERR_STRUCTURE,
       [&](FileImage& f) { f.put32(f.dimension(spectrumRecord, 0) + 48, 0); }},
      {"grid list of one grid", 1, CUR_ERR_STRUCTURE,
       [](FileImage& f) { f.put16(f.u32(f.windowBlock(0) + 9), 1); }},
      {"cursor list of one cursor", 2, CUR_ERR_STRUCTURE,
       [](FileImage& f) { f.put16(f.u32(f.xView(2) + 44), 1); }},
      {"spectrum cursor list of one cursor", 3, CUR_ERR_STRUCTURE,
       [](FileImage& f) { f.put16(f.u32(f.xView(3) + 94), 1); }},
      {"curve view missing", 1, CUR_ERR_STRUCTURE, [](FileImage& f) { f.put32(f.curveEntry(1) + 8, 0); }},
      // View ends no window could show: what a damaged file's bytes give.
      {"a Y view far beyond every level", 0, CUR_ERR_STRUCTURE,
       [](FileImage& f) {
         // The low end is at offset 26 and the high end 8 bytes later. Both are finite and in the
         // right order, so a check for NaN or for reversed ends would not stop them.
         f.putF64(f.yView(0) + 26, -3.1e-290);
         f.putF64(f.yView(0) + 34, 4.4e251);
       }},
      {"an X view far beyond every point", 1, CUR_ERR_STRUCTURE,
       [](FileImage& f) {
         // Here the low end lies just above zero instead of just below, and again both ends are
         // finite and in order.
         f.putF64(f.xView(1) + 26, 2.7e-300);
         f.putF64(f.xView(1) + 34, 4.4e251);
       }},
      {"a Y view end that is no number", 2, CUR_ERR_STRUCTURE,
       [](FileImage& f) { f.putF64(f.yView(2) + 34, std::numeric_limits<double>::quiet_NaN()); }},
      {"long name past the end", 2, CUR_ERR_READ,
       [](FileImage& f) { f.put16(f.u32(f.directory() + 2 + 4 * 18 + 2 * 4), 0xFFFF); }},
      {"description past the end", 0, CUR_ERR_READ,
       [&](FileImage& f) { f.put16(f.u32(trace1 + 4), 0xFFFF); }},
      {"producer chain outside", 3, CUR_ERR_READ,
       [&](FileImage& f) { f.put32(spectrumRecord + 26, beyond); }},
      {"window title past the end", 3, CUR_ERR_READ,
       [](FileImage& f) { f.put16(f.u32(f.windowBlock(1) + 13), 0xFFFF); }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    // A fresh copy for each case, so damage never adds up.
    FileImage image = sample;
    d.spoil(image);
    // readCurve also checks that the records are unchanged and that no block is left over, so a
    // new row needs only its code.
    EXPECT_EQ(readCurve(image, d.curve), d.expected);
  }
}

TEST_F(HostileFiles, HarmlessOddsAreRead) {
  // What a file may hold without harm: values this library never writes
  // but reads sensibly.
  struct Odd {
    // No expected code is kept, as each of these changes must still read with result 0.
    const char* what;
    int curve;
    std::function<void(FileImage&)> change;
  };
  const uint32_t trace1 = sample.firstRecord(0);
  const std::vector<Odd> odds = {
      {"a window title too long to take", 1,
       [](FileImage& f) { f.put16(f.u32(f.windowBlock(0) + 13), 300); }},
      {"a colour index past the list", 3, [](FileImage& f) { f.put16(f.u32(f.windowBlock(1) + 1), 500); }},
      {"a record of another format", 0, [&](FileImage& f) { f.put16(trace1 + 30, 2); }},
      // Zoomed out and moved far past anything the program lets a user set.
      {"views a thousand times wider, far off centre", 0,
       [](FileImage& f) {
         for (const uint32_t at : {f.xView(0) + 26, f.yView(0) + 26}) {
           // Both ends are read before either is written, since the span needs the old pair. Ends
           // of 0 and 10 become -10000 and 10010.
           const double low = f.f64(at);
           const double high = f.f64(at + 8);
           const double span = high - low;
           f.putF64(at, low - 1000 * span);
           f.putF64(at + 8, high + 1000 * span);
         }
       }},
  };
  for (const Odd& o : odds) {
    SCOPED_TRACE(o.what);
    FileImage image = sample;
    o.change(image);
    EXPECT_EQ(readCurve(image, o.curve), 0);
  }
}

TEST_F(HostileFiles, NoMemoryFailsTheReadAndChangesNothing) {
  // Every allocation and every lock of a read, failed in turn.
  for (const bool locks : {false, true}) {
    for (int curve : {0, 3}) {
      // Any value but 0 will do here; it only lets the loop below start.
      int16_t result = -1;
      // Each round fails the k-th request of a complete read. The first k that the read no longer
      // reaches lets it succeed and ends the loop; the limit of 400 stops a read that would never
      // succeed.
      for (int k = 1; result != 0 && k < 400; ++k) {
        SCOPED_TRACE(std::string(locks ? "lock " : "allocation ") + std::to_string(k));
        const std::string p = dir.write("memory.cur", sample.bytes());
        ZkFile f{nullptr, -1, 0, 0, 0, 1, 0, 0};
        const uint32_t blocks = MemBlockCount();
        // Opened before any failure is set up, so only the read is under test.
        ASSERT_EQ(CurFileOpen(&f, p.c_str()), 0);
        {
          ReadBack b;
          prefill(b);
          const Snapshot before = snapshotOf(b);
          // The first number picks the allocation to fail and the second the lock, with 0 for
          // none. It is set after the prefill and the snapshot, which would otherwise use up part
          // of the count.
          MemFailInject(locks ? 0 : k, locks ? k : 0);
          result = curve < kTraces ? b.readTrace(f, curve, nullptr) : b.readSpectrum(f, nullptr);
          // Switched off at once, so that the comparison, the close and the frees run undisturbed.
          MemFailInject(0, 0);
          if (result != 0) {
            // Either code may come back, depending on what the failed request was for.
            EXPECT_TRUE(result == CUR_ERR_WORK_MEMORY || result == CUR_ERR_ARRAY_MEMORY) << result;
            EXPECT_TRUE(snapshotOf(b) == before);
          }
        }
        CurFileClose(&f, p.c_str());
        SysStrFree(f.path);
        EXPECT_EQ(MemBlockCount(), blocks);
      }
      // Fails if the loop ran into its limit, which would mean that some request was never
      // reached.
      EXPECT_EQ(result, 0);
    }
  }
}

}  // namespace
