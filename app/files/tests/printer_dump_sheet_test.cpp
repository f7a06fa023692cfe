// Sheet files of older producers keep instrument screens as the printer
// bands the instrument sent: they open as screen windows with a page per
// band set, two-colour pages from one set and grey pages from two.
#include <QtEndian>

#include "files/tests/every_kind_fixture.h"
#include "services/core/binding/zkbase_exports.h"

namespace zk::testing {
namespace {

constexpr int kBandBytes = 30 * 240;
constexpr char kSectionScreen = 16;
constexpr char kFirstBands = 48;
constexpr char kSecondBands = 49;

struct Record {
  char tag;
  QByteArray content;
};

QByteArray framed(char tag, const QByteArray& content) {
  QByteArray out(1, tag);
  char length[4];
  qToLittleEndian<uint32_t>(static_cast<uint32_t>(content.size()), length);
  return out + QByteArray(length, 4) + content;
}

// A sheet file of version 4 with one screen section of the records given.
QByteArray sheetWith(const std::vector<Record>& records) {
  QByteArray section;
  for (const Record& r : records) section += framed(r.tag, r.content);
  QByteArray file("ZK.ZKS\x1A\0\x02\0\x04\0", 12);
  return file + framed(kSectionScreen, section) + QByteArray(1, '\x70');
}

QByteArray bands(uint8_t seed) {
  QByteArray b(kBandBytes, 0);
  for (int i = 0; i < kBandBytes; ++i) b[i] = static_cast<char>((i * 7 + seed) & 0xFF);
  return b;
}

// The dot of a band set at a picture row and column.
int dot(const QByteArray& set, int row, int column) {
  return (static_cast<uint8_t>(set[(row / 8) * 240 + column]) & (0x80 >> (row % 8))) ? 1 : 0;
}

QByteArray pixelsOf(const ScreenPage& page) {
  const void* p = libzkbase::MemLock(page.pixels);
  QByteArray out = p ? QByteArray(static_cast<const char*>(p), 240 * 240) : QByteArray();
  libzkbase::MemUnlock(page.pixels);
  return out;
}

class PrinterDumpSheetTest : public EveryKindTest {};

TEST_F(PrinterDumpSheetTest, BandSetsOpenAsPagesOfTwoOrThreeColours) {
  const QByteArray grey1 = bands(1), grey2 = bands(90), plain = bands(33);
  writeFile("old.zks", sheetWith({{kFirstBands, grey1}, {kSecondBands, grey2}, {kFirstBands, plain}}));
  EXPECT_EQ(FileOpenByExt(pathOf("old.zks"), true), -1);
  ASSERT_EQ(windowsOfKind(kKindScreen).size(), 1u);
  const ScreenRecord& r = *ScrRecordOf(windowsOfKind(kKindScreen).front());
  EXPECT_EQ(r.type, SCR_TYPE_SCREEN);
  ASSERT_EQ(r.pageCount, 2);
  EXPECT_EQ(r.currentPage, r.firstPage);
  const ScreenPage& grey = r.pages[r.firstPage];
  const ScreenPage& twoColours = r.pages[r.firstPage + 1];
  EXPECT_EQ(grey.colourMode, SCR_PAGE_THREE_COLOURS);
  EXPECT_EQ(twoColours.colourMode, SCR_PAGE_TWO_COLOURS);
  for (const ScreenPage* page : {&grey, &twoColours}) {
    EXPECT_EQ(page->width, 240);
    EXPECT_EQ(page->height, 240);
  }
  const QByteArray greyPixels = pixelsOf(grey), plainPixels = pixelsOf(twoColours);
  ASSERT_EQ(greyPixels.size(), 240 * 240);
  ASSERT_EQ(plainPixels.size(), 240 * 240);
  for (int row = 0; row < 240; row += 7) {
    for (int column = 0; column < 240; column += 5) {
      ASSERT_EQ(greyPixels[row * 240 + column], dot(grey1, row, column) + dot(grey2, row, column))
          << row << "," << column;
      ASSERT_EQ(plainPixels[row * 240 + column], 2 * dot(plain, row, column)) << row << "," << column;
    }
  }
  EXPECT_TRUE(box.requests().empty());
}

// A band set too short for a page, or a section with nothing to show, is
// told and makes no window.
TEST_F(PrinterDumpSheetTest, ShortOrMissingBandsAreToldAndMakeNoWindow) {
  const struct {
    const char* name;
    std::vector<Record> records;
  } cases[] = {
      {"short first set", {{kFirstBands, bands(1).left(100)}}},
      {"short second set", {{kFirstBands, bands(1)}, {kSecondBands, bands(2).left(100)}}},
      {"no content", {{kSecondBands, bands(2)}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile("old.zks", sheetWith(c.records));
    const std::size_t messages = box.requests().size();
    EXPECT_EQ(FileOpenByExt(pathOf("old.zks"), true), 0);
    EXPECT_GT(box.requests().size(), messages);
    EXPECT_TRUE(windowsOfKind(kKindScreen).empty());
  }
}

}  // namespace
}  // namespace zk::testing
