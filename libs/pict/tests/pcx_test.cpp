// PCX files: the writer's bytes, round trips through a surface, the layouts
// the reader refuses, and the picture file info.
#include <gtest/gtest.h>

#include <filesystem>

#include "pcx_codec.h"
#include "pict_test_support.h"
#include "temp_dir.h"
#include "zkpict.h"

namespace {

using namespace pictest;
using Bytes = std::vector<uint8_t>;

// Tests the PCX row code by itself, whole files written from and drawn to an in-memory surface,
// the work record, and the picture file info. The colour of a pattern pixel follows from x and y,
// so a test can compute what it expects without a reference image. ImgPcxToMem keeps one picture
// in a movable block, and ImgMemToDc draws it and releases it. A test that reads a picture must
// therefore also draw it, or the block count at its end will not match.
uint32_t patternColour(int x, int y) {
  return uint32_t((x * 40 + y) & 0xFF) << 16 | uint32_t(y * 7 & 0xFF) << 8 | uint32_t(x & 3) * 0x55;
}

// Neighbours in a row differ in the low and high byte, while the middle byte depends on y alone.
// One picture thus gives the row code both single bytes and long runs.
PixelDc patternDc(int w, int h) {
  PixelDc dc(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) dc.put(x, y, patternColour(x, y));
  return dc;
}

// The pixel bytes of a PCX file: header, then the decoded rows.
Bytes decodedPixels(const Bytes& file, const PcxHeader& h) {
  // yMax is the last row, not the count, hence the + 1. For the 241 x 3 picture this is 242 x 3 x
  // 3 = 2178 bytes.
  Bytes out(size_t(h.bytesPerLine) * h.planes * (h.yMax - h.yMin + 1));
  zk::pict::pcx::RowDecoder decoder(out.data(), out.size());
  decoder.feed(file.data() + 128, file.size() - 128);
  // Full means that the coded data covered every row and plane; a file cut short fails here.
  EXPECT_TRUE(decoder.full());
  return out;
}

// Builds a header with its origin at 0, so the last column is width - 1; a width or height of 0
// would wrap to 65535. The bytes per line are a separate argument so that a test can make them
// disagree with the width.
Bytes pcxHeaderBytes(uint8_t bits, uint8_t planes, uint16_t width, uint16_t height, uint16_t bytesPerLine) {
  PcxHeader h{};
  h.manufacturer = 10;
  h.version = 5;
  h.encoding = 1;
  h.bitsPerPixel = bits;
  h.xMax = uint16_t(width - 1);
  h.yMax = uint16_t(height - 1);
  h.planes = planes;
  h.bytesPerLine = bytesPerLine;
  Bytes out(128);
  zk::pict::pcx::headerToBytes(h, out.data());
  return out;
}

class PcxFiles : public BlockCountTest {
 protected:
  TempFolder folder;
};

// A code byte with its two top bits set is a count, the low six bits holding up to 63. So 100
// equal bytes become 63 + 37: 0xC0 + 63 = 0xFF and 0xC0 + 37 = 0xE5. A single byte of 0xC0 or more
// would itself read as a count and needs the mark 0xC1 before it; lower ones stand alone.
TEST(PcxRowCode, RunsOfAtMost63AndMarkedSingles) {
  const struct {
    const char* name;
    Bytes row;
    Bytes code;
  } cases[] = {
      {"100 equal bytes", Bytes(100, 0x41), {0xFF, 0x41, 0xE5, 0x41}},
      {"single high byte", {0xC5}, {0xC1, 0xC5}},
      {"single low byte", {0x3F}, {0x3F}},
      {"pair, then singles", {7, 7, 8, 0xC0}, {0xC2, 7, 8, 0xC1, 0xC0}},
  };
  for (const auto& c : cases) {
    Bytes code;
    zk::pict::pcx::encodeRow(c.row.data(), c.row.size(), code);
    EXPECT_EQ(code, c.code) << c.name;
    Bytes back(c.row.size());
    zk::pict::pcx::RowDecoder decoder(back.data(), back.size());
    decoder.feed(code.data(), code.size());
    EXPECT_TRUE(decoder.full());
    EXPECT_EQ(back, c.row) << c.name;
  }
}

TEST_F(PcxFiles, WriterHeaderAndPaddedRows) {
  // An odd width, so that each plane row gets one byte of padding: 241 pixels take 242 bytes.
  PixelDc dc = patternDc(241, 3);
  const std::string path = folder.file("odd.pcx");
  ASSERT_EQ(ImgDcToPcx(path.c_str(), &dc, 241, 3, 0, nullptr), IMG_PCX_OK);
  const Bytes file = readFile(path);
  ASSERT_GE(file.size(), 128u);
  PcxHeader h;
  zk::pict::pcx::headerFromBytes(file.data(), h);
  EXPECT_EQ(h.manufacturer, 10);
  EXPECT_EQ(h.version, 5);
  EXPECT_EQ(h.encoding, 1);
  EXPECT_EQ(h.bitsPerPixel, 8);
  EXPECT_EQ(h.planes, 3);
  EXPECT_EQ(h.xMin, 0);
  EXPECT_EQ(h.xMax, 240);
  EXPECT_EQ(h.yMax, 2);
  EXPECT_EQ(h.hRes, 800);
  EXPECT_EQ(h.vRes, 600);
  EXPECT_EQ(h.bytesPerLine, 242);
  EXPECT_EQ(h.paletteInfo, 0);
  // Palette entries are three bytes each, red first, so entry 9 starts at byte 27.
  EXPECT_EQ(Bytes(h.palette + 9 * 3, h.palette + 10 * 3), Bytes({0xFF, 0x00, 0x00}));
  EXPECT_EQ(Bytes(h.palette + 8 * 3, h.palette + 9 * 3), Bytes({0xC0, 0xC0, 0xC0}));
  EXPECT_EQ(Bytes(std::begin(h.filler), std::end(h.filler)), Bytes(58, 0));
  const Bytes pixels = decodedPixels(file, h);
  for (int y = 0; y < 3; ++y)
    for (int p = 0; p < 3; ++p) {
      // The planes of a row follow one another before the next row begins: row 1, plane 2 starts
      // at (1 x 3 + 2) x 242 = 1210.
      const uint8_t* plane = pixels.data() + (y * 3 + p) * 242;
      EXPECT_EQ(plane[241], 0) << "padding of row " << y << " plane " << p;
      // Plane p holds byte p of the colour, so plane 0 is the lowest byte, the red one.
      for (int x = 0; x < 241; ++x) ASSERT_EQ(plane[x], uint8_t(patternColour(x, y) >> (8 * p)));
    }
}

TEST_F(PcxFiles, PictureRoundTripsThroughFileAndSurface) {
  PixelDc source = patternDc(37, 5);
  const std::string path = folder.file("round.pcx");
  int32_t counter = 0;
  ASSERT_EQ(ImgDcToPcx(path.c_str(), &source, 37, 5, 3, &counter), IMG_PCX_OK);
  // The counter grows by the step for each row: 5 rows x 3 = 15. Drawing with step 2 gives 10
  // below.
  EXPECT_EQ(counter, 15);

  ImageFileInfo info{};
  ASSERT_EQ(ImgGetFileInfo(path.c_str(), &info), IMG_INFO_KNOWN);
  EXPECT_EQ(info.kind, IMG_FILE_PCX);
  EXPECT_EQ(info.width, 37);
  EXPECT_EQ(info.height, 5);

  int16_t w = 0, h = 0;
  ASSERT_EQ(ImgPcxToMem(path.c_str(), &w, &h), IMG_PCX_OK);
  EXPECT_EQ(w, 37);
  EXPECT_EQ(h, 5);
  PixelDc target(37, 5, 0x123456);
  counter = 0;
  ImgMemToDc(&target, 2, &counter);
  EXPECT_EQ(counter, 10);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 37; ++x) ASSERT_EQ(target.at(x, y), patternColour(x, y)) << x << "," << y;
  // The held picture went with the drawing.
  PixelDc again(37, 5, 0x123456);
  ImgMemToDc(&again, 0, nullptr);
  EXPECT_EQ(again.fillCalls, 0);
}

TEST_F(PcxFiles, UniformPictureIsOneFillAndNoPixels) {
  PixelDc source(20, 10, 0x00AA55);
  const std::string path = folder.file("flat.pcx");
  ASSERT_EQ(ImgDcToPcx(path.c_str(), &source, 20, 10, 0, nullptr), IMG_PCX_OK);
  int16_t w = 0, h = 0;
  ASSERT_EQ(ImgPcxToMem(path.c_str(), &w, &h), IMG_PCX_OK);
  // Starts in another colour, so the last pixel can only be right if the fill reached it.
  PixelDc target(20, 10, 0xFFFFFF);
  ImgMemToDc(&target, 0, nullptr);
  EXPECT_EQ(target.fillCalls, 1);
  EXPECT_EQ(target.pixelCalls, 0);
  EXPECT_EQ(target.at(19, 9), 0x00AA55u);
}

TEST_F(PcxFiles, SixteenColourPictureDrawsThroughItsPalette) {
  // 10 x 2 pixels, 4 planes of 1 bit, 2 bytes a plane; pixel x has index x
  // in row 0 and 15 - x in row 1; palette entry i is (16 i, 255 - i, i).
  Bytes file = pcxHeaderBytes(1, 4, 10, 2, 2);
  for (int i = 0; i < 16; ++i) {
    // The palette lies inside the header from byte 16; entry 15 ends at byte 63.
    file[size_t(16 + 3 * i)] = uint8_t(16 * i);
    file[size_t(17 + 3 * i)] = uint8_t(255 - i);
    file[size_t(18 + 3 * i)] = uint8_t(i);
  }
  Bytes rows;
  for (int y = 0; y < 2; ++y)
    for (int p = 0; p < 4; ++p) {
      uint8_t plane[2] = {0, 0};
      for (int x = 0; x < 10; ++x) {
        const int index = y == 0 ? x : 15 - x;
        // Bit p of the index goes to plane p, the leftmost pixel to the highest bit. Pixel 9 of
        // row 0 has index 9 = 1001 in binary, so it sets 0x40 in the second byte of planes 0 and
        // 3.
        if (index >> p & 1) plane[x / 8] |= uint8_t(0x80 >> (x % 8));
      }
      // encodeRow appends, so the planes collect in file order, and coding each one by itself
      // keeps runs from crossing into the next.
      zk::pict::pcx::encodeRow(plane, 2, rows);
    }
  file.insert(file.end(), rows.begin(), rows.end());
  const std::string path = folder.file("sixteen.pcx");
  writeFile(path, file);
  int16_t w = 0, h = 0;
  ASSERT_EQ(ImgPcxToMem(path.c_str(), &w, &h), IMG_PCX_OK);
  PixelDc target(10, 2);
  ImgMemToDc(&target, 0, nullptr);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 10; ++x) {
      const uint32_t i = uint32_t(y == 0 ? x : 15 - x);
      // The file stores red first, the surface keeps red in the lowest byte: index 9 has the entry
      // (144, 246, 9) and draws as 0x09F690.
      EXPECT_EQ(target.at(x, y), i << 16 | (255 - i) << 8 | 16 * i) << x << "," << y;
    }
}

TEST_F(PcxFiles, ReaderRefusesWhatItCannotReadWhole) {
  const Bytes rgbRows(3 * 4 * 2, 0x11);  // 4 x 2, coded as single bytes
  auto file = [&](Bytes header, const Bytes& data) {
    header.insert(header.end(), data.begin(), data.end());
    return header;
  };
  Bytes notPcx = file(pcxHeaderBytes(8, 3, 4, 2, 4), rgbRows);
  notPcx[0] = 11;
  Bytes reversed = file(pcxHeaderBytes(8, 3, 4, 2, 4), rgbRows);
  // The low bytes of Xmax and Xmin, making them 0 and 5.
  reversed[8] = 0, reversed[4] = 5;  // Xmax below Xmin
  // Each entry breaks one thing. The short header is 60 bytes of value 10, so its first byte is
  // right and only the length refuses it. In the 30000 x 30000 case, 24 data bytes could code at
  // most 12 runs of 63, or 756 bytes, against the 2.7 billion the header asks for.
  const struct {
    const char* name;
    Bytes bytes;
    int16_t result;
  } cases[] = {
      {"256 colours (8 bits, 1 plane)", file(pcxHeaderBytes(8, 1, 4, 2, 4), Bytes(8, 1)),
       IMG_PCX_UNSUPPORTED},
      {"data ends early", file(pcxHeaderBytes(8, 3, 4, 2, 4), Bytes(rgbRows.begin(), rgbRows.end() - 1)),
       IMG_PCX_UNSUPPORTED},
      {"rows narrower than the width", file(pcxHeaderBytes(8, 3, 4, 2, 3), rgbRows), IMG_PCX_UNSUPPORTED},
      {"Xmax below Xmin", reversed, IMG_PCX_UNSUPPORTED},
      {"more pixels than the file could code", file(pcxHeaderBytes(8, 3, 30000, 30000, 30000), rgbRows),
       IMG_PCX_UNSUPPORTED},
      {"first byte not 10", notPcx, IMG_PCX_NOT_PCX},
      {"header short", Bytes(60, 10), IMG_PCX_NOT_PCX},
  };
  for (const auto& c : cases) {
    const std::string path = folder.file("refused.pcx");
    writeFile(path, c.bytes);
    // Values no picture has, to show that a refusal leaves the caller's width untouched.
    int16_t w = -1, h = -1;
    EXPECT_EQ(ImgPcxToMem(path.c_str(), &w, &h), c.result) << c.name;
    EXPECT_EQ(w, -1) << c.name;
  }
  int16_t w = 0, h = 0;
  EXPECT_EQ(ImgPcxToMem(folder.file("missing.pcx").c_str(), &w, &h), IMG_PCX_NOT_PCX);

  // A 256-colour file is still a PCX to the file info.
  const std::string path = folder.file("256.pcx");
  // Only 8 of the 64000 pixel bytes are there: the file info goes by the header and does not need
  // the data.
  writeFile(path, file(pcxHeaderBytes(8, 1, 320, 200, 320), Bytes(8, 1)));
  ImageFileInfo info{};
  EXPECT_EQ(ImgGetFileInfo(path.c_str(), &info), IMG_INFO_KNOWN);
  EXPECT_EQ(info.kind, IMG_FILE_PCX);
  EXPECT_EQ(info.width, 320);
  EXPECT_EQ(info.height, 200);
}

TEST_F(PcxFiles, ASecondReadReleasesTheFirstPicture) {
  PixelDc source = patternDc(8, 8);
  const std::string path = folder.file("twice.pcx");
  ASSERT_EQ(ImgDcToPcx(path.c_str(), &source, 8, 8, 0, nullptr), IMG_PCX_OK);
  int16_t w = 0, h = 0;
  // Taken before the first read, so two reads may add one block between them, and the drawing must
  // bring the count back to this value.
  const uint32_t blocks = MemBlockCount();
  ASSERT_EQ(ImgPcxToMem(path.c_str(), &w, &h), IMG_PCX_OK);
  ASSERT_EQ(ImgPcxToMem(path.c_str(), &w, &h), IMG_PCX_OK);
  EXPECT_EQ(MemBlockCount(), blocks + 1);
  PixelDc target(8, 8);
  ImgMemToDc(&target, 0, nullptr);
  EXPECT_EQ(MemBlockCount(), blocks);
}

TEST_F(PcxFiles, WriterRefusesEmptySizesAndUnwritablePaths) {
  PixelDc dc(4, 4);
  EXPECT_EQ(ImgDcToPcx(folder.file("a.pcx").c_str(), &dc, 0, 4, 0, nullptr), IMG_PCX_NO_MEMORY);
  EXPECT_EQ(ImgDcToPcx(folder.file("a.pcx").c_str(), &dc, 4, -3, 0, nullptr), IMG_PCX_NO_MEMORY);
  // The size is valid here, so the path alone makes the call fail, with a code of its own.
  EXPECT_EQ(ImgDcToPcx(folder.file("no/such/folder.pcx").c_str(), &dc, 4, 4, 0, nullptr),
            IMG_PCX_WRITE_FAILED);
}

TEST_F(PcxFiles, FailedWriteLeavesTheOldFileAsItWas) {
  const std::string path = folder.file("old.pcx");
  const Bytes old(3000, 0x5A);
  writeFile(path, old);
  PixelDc dc(120, 80);
  // No plane repeats a byte from one pixel to the next, so the rows do not shrink and the picture
  // exceeds the limit set below.
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 120; ++x) dc.put(x, y, uint32_t(x * 0x010307 + y * 0x0B0503));
  {
    FileSizeLimit disk(1000);  // the new picture needs more
    EXPECT_EQ(ImgDcToPcx(path.c_str(), &dc, 120, 80, 0, nullptr), IMG_PCX_WRITE_FAILED);
  }
  EXPECT_EQ(readFile(path), old);
  // The old file is the only entry, so the failed write left no partial file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
  ASSERT_EQ(ImgDcToPcx(path.c_str(), &dc, 120, 80, 0, nullptr), IMG_PCX_OK);
  // Confirms that the limit of 1000 bytes really was too small for this picture.
  EXPECT_GT(readFile(path).size(), 1000u);
}

TEST_F(PcxFiles, WorkRecordKeepsItsBlockInStep) {
  PcxImage pcx{};
  PCX_Construct(&pcx);
  EXPECT_EQ(pcx.pixels, 0u);
  EXPECT_EQ(pcx.file, -1);
  ASSERT_EQ(PCX_InitHeader(&pcx, 5, 3), 1);
  EXPECT_EQ(pcx.width, 5);
  EXPECT_EQ(pcx.height, 3);
  EXPECT_EQ(pcx.header.bytesPerLine, 6);
  EXPECT_GE(MemSize(pcx.pixels), 6u * 3 * 3);
  // 6 bytes a line x 3 planes x 3 rows = 54, all zero before anything is drawn into them.
  EXPECT_EQ(Bytes(pcx.bits, pcx.bits + 54), Bytes(54, 0));
  // A header changed to more rows than the block holds is not walked.
  pcx.header.yMax = 500;
  // Not black at first, so the black pixel checked below must come from PCX_MemToPic. 501 rows
  // would need 6 x 3 x 501 = 9018 bytes, and neither call may touch single pixels.
  PixelDc dc(5, 3, 0x777777);
  PCX_PicToMem(&pcx, &dc, 0, nullptr);
  PCX_MemToPic(&pcx, &dc, 0, nullptr);
  EXPECT_EQ(dc.pixelCalls, 0);
  EXPECT_EQ(dc.at(0, 0), 0u);  // drawn as a black area
  PCX_Destruct(&pcx);
  EXPECT_EQ(pcx.pixels, 0u);
  // A second call must do no harm, which the handle set to 0 by the first makes possible.
  PCX_Destruct(&pcx);
  // A width of 0 is refused with result 0 and no block is made, so nothing is left to destruct.
  EXPECT_EQ(PCX_InitHeader(&pcx, 0, 3), 0);
  EXPECT_EQ(pcx.pixels, 0u);
}

// Each kind needs only its own header: a small bitmap is shorter than a
// PCX header (a 1 x 1 picture takes 58 bytes) and was refused as too short.
TEST_F(PcxFiles, FileInfoTellsBmpPcxAndNeither) {
  // The file and information headers and one pixel of 24 bits.
  Bytes bmp(58, 0);
  bmp[0] = 'B', bmp[1] = 'M';
  const int32_t infoSize = 40, width = 640, height = -480;  // a top-down bitmap
  // The header size follows the 14 bytes of the file header; width and height come next, at 18 and
  // 22.
  std::memcpy(bmp.data() + 14, &infoSize, 4);
  std::memcpy(bmp.data() + 18, &width, 4);
  std::memcpy(bmp.data() + 22, &height, 4);
  // The older header: its size 12, then 16-bit width and height (here
  // followed by planes 1 and 24 bits, which the wider fields would take in).
  Bytes core(26, 0);
  core[0] = 'B', core[1] = 'M';
  // Low byte first: 0x0280 = 640 and 0x01E0 = 480.
  const uint8_t coreHeader[] = {12, 0, 0, 0, 0x80, 0x02, 0xE0, 0x01, 1, 0, 24, 0};
  std::memcpy(core.data() + 14, coreHeader, sizeof coreHeader);
  const Bytes pcx = pcxHeaderBytes(8, 3, 320, 200, 320);
  const auto first = [](const Bytes& bytes, size_t n) { return Bytes(bytes.begin(), bytes.begin() + n); };
  // The limits are 14 + 40 = 54 bytes for the information header and 14 + 12 = 26 for the core
  // header; a cut at 16 falls inside the size field itself. A lone 'B' could still become a bitmap
  // and is too short, while five 'x' already rule out both kinds.
  const struct {
    const char* name;
    Bytes bytes;
    int16_t result;
    int16_t kind;
    int32_t width, height;
  } cases[] = {
      {"BMP of 58 bytes", bmp, IMG_INFO_KNOWN, IMG_FILE_BMP, 640, -480},
      {"BMP of its headers only", first(bmp, 54), IMG_INFO_KNOWN, IMG_FILE_BMP, 640, -480},
      {"BMP of the core header", core, IMG_INFO_KNOWN, IMG_FILE_BMP, 640, 480},
      {"BMP cut inside its header", first(bmp, 53), IMG_INFO_TOO_SHORT, 0, 0, 0},
      {"BMP cut inside the core header", first(core, 25), IMG_INFO_TOO_SHORT, 0, 0, 0},
      {"BMP cut inside its header size", first(bmp, 16), IMG_INFO_TOO_SHORT, 0, 0, 0},
      {"PCX header alone", pcx, IMG_INFO_KNOWN, IMG_FILE_PCX, 320, 200},
      {"PCX cut inside its header", first(pcx, 127), IMG_INFO_TOO_SHORT, 0, 0, 0},
      {"neither", Bytes(200, 'x'), IMG_INFO_UNKNOWN, 0, 0, 0},
      {"neither, short", Bytes(5, 'x'), IMG_INFO_UNKNOWN, 0, 0, 0},
      {"one byte", Bytes(1, 'B'), IMG_INFO_TOO_SHORT, 0, 0, 0},
      {"empty", {}, IMG_INFO_TOO_SHORT, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const std::string path = folder.file("info");
    writeFile(path, c.bytes);
    ImageFileInfo info{};
    EXPECT_EQ(ImgGetFileInfo(path.c_str(), &info), c.result) << c.name;
    EXPECT_EQ(info.kind, c.kind) << c.name;
    // Width and height are compared only for a known kind.
    if (c.kind != 0) {
      EXPECT_EQ(info.width, c.width) << c.name;
      EXPECT_EQ(info.height, c.height) << c.name;
    }
  }
  ImageFileInfo info{};
  // A file that cannot be opened has its own result here, whereas ImgPcxToMem reports it as not a
  // PCX.
  EXPECT_EQ(ImgGetFileInfo(folder.file("missing").c_str(), &info), IMG_INFO_CANNOT_OPEN);
}

}  // namespace
