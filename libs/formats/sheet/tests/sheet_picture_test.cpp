// The picture record: a surface written as a PCX image and read back.
#include <gtest/gtest.h>

#include <functional>

#include "sheet_fixtures.h"
#include "zkdraw_recording.h"

namespace {

using namespace sheettest;

// The 16 standard colours that a written picture carries in its header.
const unsigned char kPalette[48] = {0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x80, 0x00, 0x80, 0x80, 0x00,
                                    0x00, 0x00, 0x80, 0x80, 0x00, 0x80, 0x00, 0x80, 0x80, 0x80, 0x80, 0x80,
                                    0xC0, 0xC0, 0xC0, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0xFF, 0x00,
                                    0x00, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

Bytes pcxHeader(uint8_t bits, uint8_t planes, uint16_t xMin, uint16_t yMin, uint16_t xMax, uint16_t yMax,
                uint16_t bytesPerLine, const unsigned char* palette = kPalette, uint8_t manufacturer = 10) {
  zk::le::Writer w;
  w.u8(manufacturer).u8(5).u8(1).u8(bits).u16(xMin).u16(yMin).u16(xMax).u16(yMax).u16(800).u16(600);
  w.raw(palette, 48).u8(0).u8(planes).u16(bytesPerLine).u16(0).zeros(58);
  return w.bytes();
}

Bytes join(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class Pictures : public SheetTest {
 protected:
  // A file with one picture section holding only `record` (its content).
  void openPicture(const Bytes& record) {
    ASSERT_EQ(ZksFileOpen(&file, dir.write("p.zks", sheetBytes(4, {{24, {{56, record}}}})).c_str()), ZKS_OK);
  }
  // Writes a picture alone into a new file and gives the file's bytes.
  Bytes written(const Picture& picture) {
    const std::string path = dir.path("w.zks");
    EXPECT_EQ(ZksFileCreate(&file, path.c_str()), ZKS_OK);
    EXPECT_EQ(ZksSectCreate(&file, ZKS_SECT_PICTURE), ZKS_OK);
    EXPECT_EQ(savePicture(&file, picture), ZKS_OK);
    EXPECT_EQ(ZksEofCreate(&file), ZKS_OK);
    EXPECT_EQ(ZksFileClose(&file, path.c_str()), 0);
    return TempDir::read(path);
  }
};

TEST_F(Pictures, OddWidthRoundTripsWithProgressPerRow) {
  const Picture picture = samplePicture(241, 100);
  const std::string path = dir.path("pic.zks");
  ASSERT_EQ(ZksFileCreate(&file, path.c_str()), ZKS_OK);
  ASSERT_EQ(ZksSectCreate(&file, ZKS_SECT_PICTURE), ZKS_OK);
  int32_t progress = 5;
  ASSERT_EQ(savePicture(&file, picture, 2, &progress), ZKS_OK);
  EXPECT_EQ(progress, 205);
  EXPECT_EQ(savePicture(&file, picture), ZKS_ERR_LENGTH);  // one picture per section
  ASSERT_EQ(ZksEofCreate(&file), ZKS_OK);
  ASSERT_EQ(ZksFileClose(&file, path.c_str()), 0);

  const uint32_t blocks = MemBlockCount();
  ASSERT_EQ(ZksFileOpen(&file, path.c_str()), ZKS_OK);
  EXPECT_EQ(ZksRdImgHeight(&file), 100);
  Picture got;
  progress = 0;
  ASSERT_EQ(loadPicture(&file, got, 1, &progress), ZKS_OK);
  EXPECT_EQ(progress, 100);
  EXPECT_EQ(got, picture);
  // Read twice and never drawn, then closed: nothing is left behind.
  int16_t width = 0, height = 0;
  ASSERT_EQ(ZksLoadPcxToMem(&file, &width, &height), ZKS_OK);
  ASSERT_EQ(ZksLoadPcxToMem(&file, &width, &height), ZKS_OK);
  EXPECT_EQ(width, 241);
  EXPECT_EQ(height, 100);
  EXPECT_EQ(ZksFileClose(&file, path.c_str()), 0);
  EXPECT_EQ(MemBlockCount(), blocks);
}

TEST_F(Pictures, WrittenRecordIsThePcxLayout) {
  // Red C5 3F, green 3F 3F, blue 01 02: one row of 2 x 3 bytes, whose run
  // of three 3F crosses from the red plane into the green one.
  Picture small{2, 1, {0x013FC5, 0x023F3F}};
  const Bytes code = {0xC1, 0xC5, 0xC3, 0x3F, 0x01, 0x02};
  EXPECT_EQ(written(small), sheetBytes(4, {{24, {{56, join(pcxHeader(8, 3, 0, 0, 1, 0, 2), code)}}}}));

  // 100 equal bytes per plane: runs of 63 and 37, never past the row; an
  // odd width gets a padding byte of 0 per plane.
  Picture wide{99, 2, std::vector<uint32_t>(198, 0xC51080)};
  Bytes row;
  for (unsigned char v : {0x80, 0x10, 0xC5}) {
    const Bytes plane = {0xFF, v, 0xE4, v, 0x00};  // 63 + 36 values, then the pad
    row.insert(row.end(), plane.begin(), plane.end());
  }
  EXPECT_EQ(written(wide),
            sheetBytes(4, {{24, {{56, join(pcxHeader(8, 3, 0, 0, 98, 1, 100), join(row, row))}}}}));
}

TEST_F(Pictures, HandBuiltPicturesOfBothLayoutsRead) {
  // 16 colours, 1 bit in 4 planes: 10 pixels wide, 2 bytes per plane line.
  // Pixel x takes bit 7 - x%8 of byte x/8 of each plane; plane p gives bit p
  // of the palette index.
  unsigned char palette[48] = {};
  for (int i = 0; i < 16; ++i) {
    palette[3 * i] = static_cast<unsigned char>(i * 16);
    palette[3 * i + 1] = static_cast<unsigned char>(255 - i);
    palette[3 * i + 2] = static_cast<unsigned char>(i);
  }
  std::vector<int> index = {0, 1, 2, 3, 4, 5, 6, 7, 8, 15};
  Bytes planes(8, 0);
  for (int x = 0; x < 10; ++x) {
    for (int p = 0; p < 4; ++p) {
      if (index[static_cast<std::size_t>(x)] >> p & 1)
        planes[static_cast<std::size_t>(2 * p + x / 8)] |= 0x80 >> (x % 8);
    }
  }
  Bytes code;
  for (unsigned char b : planes) {
    if (b >= 0xC0) code.push_back(0xC1);
    code.push_back(b);
  }
  openPicture(join(pcxHeader(1, 4, 0, 0, 9, 0, 2, palette), code));
  Picture got;
  ASSERT_EQ(loadPicture(&file, got), ZKS_OK);
  ASSERT_EQ(got.width, 10);
  for (int x = 0; x < 10; ++x) {
    const int i = index[static_cast<std::size_t>(x)];
    EXPECT_EQ(got.pixels[static_cast<std::size_t>(x)],
              static_cast<uint32_t>(i * 16 | (255 - i) << 8 | i << 16))
        << x;
  }
  ZksFileClose(&file, "");

  // 24 bits from Xmin 5: a count of 0 takes its value and gives nothing, and
  // the last run passes the end of the picture and is cut there.
  openPicture(join(pcxHeader(8, 3, 5, 7, 6, 7, 2), {0x11, 0xC0, 0x99, 0x22, 0x33, 0xC9, 0x44}));
  ASSERT_EQ(loadPicture(&file, got), ZKS_OK);
  EXPECT_EQ(got, (Picture{2, 1, {0x443311, 0x444422}}));
}

TEST_F(Pictures, PicturesThatAreNotReadGiveCodes) {
  struct Case {
    const char* name;
    Bytes record;
  } cases[] = {
      {"shorter than its header", Bytes(127, 10)},
      {"another maker", join(pcxHeader(8, 3, 0, 0, 1, 0, 2, kPalette, 11), Bytes(6, 1))},
      {"256 colours", join(pcxHeader(8, 1, 0, 0, 1, 0, 2), Bytes(2, 1))},
      {"1 bit in 3 planes", join(pcxHeader(1, 3, 0, 0, 1, 0, 2), Bytes(6, 1))},
      {"Xmax before Xmin", join(pcxHeader(8, 3, 5, 0, 4, 0, 2), Bytes(6, 1))},
      {"Ymax before Ymin", join(pcxHeader(8, 3, 0, 5, 1, 4, 2), Bytes(6, 1))},
      {"rows narrower than the width", join(pcxHeader(8, 3, 0, 0, 2, 0, 2), Bytes(6, 1))},
      {"bit rows narrower than the width", join(pcxHeader(1, 4, 0, 0, 8, 0, 1), Bytes(4, 1))},
      {"wider than 32767", join(pcxHeader(8, 3, 0, 0, 40000, 0, 40000), Bytes(6, 1))},
      {"data ends early", join(pcxHeader(8, 3, 0, 0, 1, 0, 2), Bytes(5, 1))},
      {"count byte without its value", join(pcxHeader(8, 3, 0, 0, 1, 0, 2), {0xC6})},
      {"a large picture in a few bytes", join(pcxHeader(8, 3, 0, 0, 9999, 9999, 10000), Bytes(64, 0xFF))},
  };
  const uint32_t blocks = MemBlockCount();
  for (const Case& c : cases) {
    openPicture(c.record);
    int16_t width = -7, height = -7;
    EXPECT_EQ(ZksLoadPcxToMem(&file, &width, &height), ZKS_ERR_FORMAT) << c.name;
    EXPECT_EQ(width, -7) << c.name;
    ZkRecordingDc dc;
    ZksLoadhDCFromMem(&file, &dc, 1, nullptr);
    EXPECT_TRUE(dc.calls.empty()) << c.name;
    ZksFileClose(&file, "");
  }
  EXPECT_EQ(MemBlockCount(), blocks);

  // Only the header counts for the height.
  openPicture(join(pcxHeader(8, 3, 0, 0, 1, 0, 2), Bytes(5, 1)));
  EXPECT_EQ(ZksRdImgHeight(&file), 1);
  ZksFileClose(&file, "");
  openPicture(join(pcxHeader(8, 3, 0, 5, 1, 4, 2), Bytes(6, 1)));
  EXPECT_EQ(ZksRdImgHeight(&file), 0);
  ZksFileClose(&file, "");
  ASSERT_EQ(ZksFileOpen(&file, dir.write("none.zks", sheetBytes(4, {{24, {}}})).c_str()), ZKS_OK);
  EXPECT_EQ(ZksRdImgHeight(&file), 0);
  int16_t width = 0, height = 0;
  EXPECT_EQ(ZksLoadPcxToMem(&file, &width, &height), ZKS_ABSENT);
}

TEST_F(Pictures, SurfacesThatCannotBeWritten) {
  const std::string path = dir.path("bad.zks");
  ASSERT_EQ(ZksFileCreate(&file, path.c_str()), ZKS_OK);
  ASSERT_EQ(ZksSectCreate(&file, ZKS_SECT_PICTURE), ZKS_OK);
  ZkRecordingDc dc;
  EXPECT_EQ(ZksSavehDcToPcx(&file, &dc, 0, 10, 0, nullptr), ZKS_ERR_MEMORY);
  EXPECT_EQ(ZksSavehDcToPcx(&file, &dc, 10, -1, 0, nullptr), ZKS_ERR_MEMORY);
  EXPECT_EQ(ZksSavehDcToPcx(&file, nullptr, 10, 10, 0, nullptr), ZKS_ERR_INVALID);
  EXPECT_EQ(ZksRdImgHeight(&file), 0);  // nothing was written
}

}  // namespace
