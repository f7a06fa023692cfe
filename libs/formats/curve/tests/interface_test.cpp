// The questions about an open file, opening and closing, and values read
// from a file that lie outside their range.
#include <gtest/gtest.h>

#include "file_image.h"
#include "read_back.h"
#include "temp_dir.h"

namespace {

using namespace curvetest;

// Each test gets a freshly saved sample and may leave the file open, because TearDown closes
// whatever is still open.
class CurveInterface : public ::testing::Test {
 protected:
  void SetUp() override {
    makeWaveformWindow(w, 6);
    makeSpectrumWindow(s, 6);
    path = dir.path("sample.cur");
    ASSERT_EQ(saveWindows(file, path.c_str(), w, s, nullptr), 0);
    sample = FileImage(TempDir::read(path));
  }
  void TearDown() override {
    // A nonzero state means that a curve file is open. It is closed first; a descriptor that
    // remains after that belongs to a container the test opened itself.
    if (file.state != 0) CurFileClose(&file, path.c_str());
    if (file.descriptor >= 0) ZkClose(&file, "x");
    SysStrFree(file.path);
  }
  // Overwrites the saved file under the same name, so `path` serves for every image a test makes.
  void openImage(const FileImage& image) {
    dir.write("sample.cur", image.bytes());
    ASSERT_EQ(CurFileOpen(&file, path.c_str()), 0);
  }

  TempDir dir;
  std::string path;
  ZkFile file{nullptr, -1, 0, 0, 0, 1, 0, 0};
  WaveformWindow w;
  SpectrumWindow s;
  FileImage sample;
};

TEST_F(CurveInterface, OpeningChecksTheHeaderAndClosesAgainOnFailure) {
  EXPECT_EQ(CurFileOpen(&file, dir.path("missing.cur").c_str()), CUR_ERR_OPEN);
  EXPECT_EQ(file.state, 0u);
  struct Case {
    std::vector<unsigned char> bytes;
    int16_t expected;
  };
  FileImage other = sample;
  // Byte 3 is the last character of the magic "CUR_".
  other.put8(3, '-');
  FileImage newer = sample;
  // Offset 12 holds the lowest version a reader must have, and 9.5 is more than this one offers.
  newer.putF64(12, 9.5);
  const std::vector<Case> cases = {{other.bytes(), CUR_ERR_STRUCTURE},
                                   {newer.bytes(), CUR_ERR_VERSION},
                                   {{'C', 'U', 'R', '_', 0, 0}, CUR_ERR_READ},
                                   {{}, CUR_ERR_READ}};
  for (const Case& c : cases) {
    const std::string p = dir.write("bad.cur", c.bytes);
    EXPECT_EQ(CurFileOpen(&file, p.c_str()), c.expected);
    // The same file object is reused for every case, so each failed open must have closed its
    // descriptor again.
    EXPECT_EQ(file.descriptor, -1);
    EXPECT_EQ(file.state, 0u);
  }
  // Inside a container the container stays open.
  ASSERT_EQ(ZkOpen(&file, dir.write("container", other.bytes()).c_str(), "rb"), 0);
  // The empty name makes the open use the descriptor that is already there, so a failure must not
  // close it.
  EXPECT_EQ(CurFileOpen(&file, ""), CUR_ERR_STRUCTURE);
  EXPECT_GE(file.descriptor, 0);
  EXPECT_EQ(file.state, 0u);
}

TEST_F(CurveInterface, CurveCountAndKindsOfPositions) {
  FileImage noDirectory = sample;
  noDirectory.put32(20, 0);
  openImage(noDirectory);
  int16_t count = 7;
  ASSERT_EQ(CurCurveCount(&file, &count), 0);
  // A missing directory is no error for this call: it returns 0 and reports -1 as the count.
  EXPECT_EQ(count, -1);
  int16_t curve = 0, kind = 9;
  // `curve` carries the position in and the answer out, so it has to be set again before each
  // call.
  ASSERT_EQ(CurCurveType(&file, &curve, &kind), 0);
  EXPECT_EQ(curve, -1);
  CurFileClose(&file, path.c_str());

  openImage(sample);
  // The sample holds curves 0 to 3, so 4 is the first position past the end.
  for (int16_t position : {4, 5, -1}) {
    curve = position;
    kind = 9;
    ASSERT_EQ(CurCurveType(&file, &curve, &kind), 0);
    EXPECT_EQ(curve, -1) << position;
    // The 9 is a marker: with no curve at the position, the kind is not written.
    EXPECT_EQ(kind, 9) << position;
  }
  int16_t last = 0;
  // Unlike CurCurveType, this call treats a curve that does not exist as an error.
  EXPECT_EQ(CurLastInWin(&file, 4, &last), CUR_ERR_STRUCTURE);
  EXPECT_EQ(CurLastInWin(&file, -1, &last), CUR_ERR_STRUCTURE);
  CurFileClose(&file, path.c_str());

  // A record of a kind neither waveform nor spectrum ends the file's curves.
  FileImage unknown = sample;
  unknown.put32(unknown.firstRecord(2), 77);
  openImage(unknown);
  curve = 2;
  ASSERT_EQ(CurCurveType(&file, &curve, &kind), 0);
  EXPECT_EQ(curve, -1);
}

TEST_F(CurveInterface, ValuesOutsideTheirRangeKeepTheCallersValue) {
  FileImage odd = sample;
  const uint32_t xView = odd.xView(3);
  const uint32_t yView = odd.yView(3);
  odd.put8(xView + 60, 9);                  // X scale: bars or frequency
  odd.put8(xView + 93, 9);                  // bar type: all or harmonics
  odd.put8(yView + 60, 9);                  // Y scale type, which picks one of four maxima
  odd.put16(odd.firstRecord(3) + 52, 500);  // source trace id
  // The whole chain is changed, so the result does not hang on which record the reader takes the
  // id from.
  for (uint32_t r = odd.firstRecord(0); r != 0; r = odd.nextRecord(r)) odd.put16(r + 52, 101);  // register id
  odd.put16(odd.u32(odd.windowBlock(0) + 17) + 32, 7);  // window state
  openImage(odd);

  ReadBack back;
  SpSettings& t = back.spectrum.settings;
  t.xScale = 0;
  t.barType = 0;
  // Starts at 3, not 0, so a reader that reset bad values to 0 would be noticed.
  t.yScale = 3;
  ASSERT_EQ(back.readAll(file, nullptr), 0);
  EXPECT_EQ(t.xScale, 0);
  EXPECT_EQ(t.barType, 0);
  EXPECT_EQ(t.yScale, 3);
  EXPECT_EQ(back.sourceTrace, 0);
  EXPECT_EQ(back.registerId[0], 0);
  WindowGeometry g{};
  int16_t state = 5;
  ASSERT_EQ(CurRdWinPos(&file, 0, &g, &state), 0);
  // The window state does not keep the caller's 5: a stored 7 comes back as 0.
  EXPECT_EQ(state, 0);
}

TEST_F(CurveInterface, WindowTitlesOfEveryStoredLengthComeBack) {
  // The writer stores at most 255 characters, and the reader takes them all.
  for (std::size_t n : {1u, 254u, 255u, 400u}) {
    // The slot owns its title, so the old one is freed before it is replaced.
    SysStrFree(s.slot.titleTemplate);
    s.slot.titleTemplate = text(std::string(n, 'T'));
    ASSERT_EQ(saveWindows(file, path.c_str(), w, s, nullptr), 0);
    ASSERT_EQ(CurFileOpen(&file, path.c_str()), 0);
    ReadBack back;
    ASSERT_EQ(back.readSpectrum(file, nullptr), 0);
    CurFileClose(&file, path.c_str());
    EXPECT_EQ(str(back.spectrum.slot.titleTemplate), std::string(std::min<std::size_t>(n, 255), 'T')) << n;
  }
}

TEST_F(CurveInterface, DescriptionLinesAreCutAtTenAndTheLongestStored) {
  // Another writer's description: twelve lines, one of 300 characters, no
  // line feed after the last.
  std::string text;
  for (int i = 0; i < 12; ++i) text += (i == 3 ? std::string(300, 'L') : "line " + std::to_string(i)) + "\n";
  text.pop_back();
  FileImage f = sample;
  // The new block goes to the end of the file and only the description link at offset 4 of the
  // record is turned to it, so no other offset moves.
  f.put32(f.firstRecord(3) + 4, f.add(counted(text)));
  openImage(f);
  ReadBack back;
  ASSERT_EQ(back.readSpectrum(file, nullptr), 0);
  const WindowDescription& d = back.spectrum.slot.description;
  EXPECT_EQ(d.lineCount, 10);
  EXPECT_EQ(str(d.lines[0]), "line 0");
  EXPECT_EQ(str(d.lines[3]), std::string(256, 'L'));
  EXPECT_EQ(str(d.lines[9]), "line 9");
}

}  // namespace
