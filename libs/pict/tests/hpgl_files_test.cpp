// The HPGL exports: the metafile file and what goes into the screen
// record, and the HPGL text saved as a file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "pict_test_support.h"
#include "wmf_records.h"
#include "zkpict.h"

namespace {

using namespace pictest;

// Converts HPGL text into a metafile or a text file and checks the result codes, the screen record
// and the files on disk. The fixture points TMPDIR at a fresh folder, so a test can count what
// ImgHPGLtoMeta leaves there. setText puts the text and its length into the record; the conversion
// then sets the pen count, the drawing size and the file name. TearDown has to free the text block
// before the base class compares the count of movable blocks.
class HpglFiles : public BlockCountTest {
 protected:
  void SetUp() override {
    BlockCountTest::SetUp();
    const char* old = std::getenv("TMPDIR");
    // Copied before setenv below, which may invalidate the pointer getenv returned.
    oldTmp_ = old ? old : "";
    hadTmp_ = old != nullptr;
    setenv("TMPDIR", folder_.path().c_str(), 1);
    std::memset(&screen_, 0, sizeof screen_);
    screen_.colBg = 0xFFFFFF;
    for (int i = 0; i < 5; ++i) screen_.penColours[i] = int32_t(0x000011 * (i + 1));
    options_ = programHpglOptions();
  }
  void TearDown() override {
    GenElemsFree(&screen_.hpglText);
    SysStrFree(screen_.metafileName);
    if (hadTmp_)
      setenv("TMPDIR", oldTmp_.c_str(), 1);
    else
      unsetenv("TMPDIR");
    BlockCountTest::TearDown();
  }

  void setText(const std::string& hpgl) {
    GenElemsFree(&screen_.hpglText);
    screen_.hpglText = MemAlloc(uint32_t(hpgl.size()) + 16);  // blocks may be larger than the text
    GenVbStrToGlobal(screen_.hpglText, 0, hpgl.data(), int32_t(hpgl.size()));
    screen_.hpglLength = int32_t(hpgl.size());
  }
  std::vector<std::string> filesInFolder() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder_.path()))
      out.push_back(e.path().filename());
    return out;
  }

  TempFolder folder_;
  ScreenRecord screen_{};
  HpglOptions options_{};
  std::string oldTmp_;
  // Tells an unset TMPDIR from an empty one: oldTmp_ is empty for both, but only the first is
  // unset again.
  bool hadTmp_ = false;
};

TEST_F(HpglFiles, DrawingBecomesAPrivateTemporaryMetafile) {
  setText("IN;SP1;PU0,0;PD0,0,100,0,100,100;");
  ASSERT_EQ(ImgHPGLtoMeta(&screen_, &options_, 0), IMG_HPGL_OK);
  const std::string name = zkBstrToStd(screen_.metafileName);
  const std::string file = std::filesystem::path(name).filename();
  EXPECT_EQ(std::filesystem::path(name).parent_path(), folder_.path());
  EXPECT_EQ(file.substr(0, 3), "ZK_");
  EXPECT_EQ(file.substr(file.size() - 4), ".WMF");
  EXPECT_EQ(std::filesystem::status(name).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(screen_.penCount, 1);
  EXPECT_DOUBLE_EQ(screen_.drawingWidth, 100);
  EXPECT_DOUBLE_EQ(screen_.drawingHeight, 100);
  const WmfFile wmf = readWmf(readFile(name));
  EXPECT_EQ(wmf.error, "");
  EXPECT_EQ(wmf.bbox[2], 100);
  EXPECT_EQ(wmf.bbox[3], 100);

  // A second conversion makes a file of its own.
  ASSERT_EQ(ImgHPGLtoMeta(&screen_, &options_, screen_.penCount), IMG_HPGL_OK);
  EXPECT_NE(zkBstrToStd(screen_.metafileName), name);
  // The first file stays on disk although the record now names the second.
  EXPECT_EQ(filesInFolder().size(), 2u);
}

TEST_F(HpglFiles, DrawingWithoutPenLeavesNoFile) {
  setText("IN;PU0,0;PD0,0,100,100;");
  // A stale count, so that the 0 expected below must come from the call itself.
  screen_.penCount = 3;
  EXPECT_EQ(ImgHPGLtoMeta(&screen_, &options_, 3), IMG_HPGL_NO_PEN);
  EXPECT_EQ(screen_.penCount, 0);
  // The name stays in the record even though its file is gone.
  EXPECT_FALSE(zkBstrToStd(screen_.metafileName).empty());
  EXPECT_TRUE(filesInFolder().empty());
  // No text at all, and a length beyond the block, are empty drawings too.
  GenElemsFree(&screen_.hpglText);
  // hpglLength still holds the old length here, so the missing block alone decides the result.
  EXPECT_EQ(ImgHPGLtoMeta(&screen_, &options_, 0), IMG_HPGL_NO_PEN);
  setText("IN;SP1;PD0,0,9,9;");
  // The block was asked for with 17 + 16 = 33 bytes. The result is OK because SP1 is still found
  // in them.
  screen_.hpglLength = 1 << 30;
  EXPECT_EQ(ImgHPGLtoMeta(&screen_, &options_, 0), IMG_HPGL_OK);
}

TEST_F(HpglFiles, NoFolderForTheMetafile) {
  setText("IN;SP1;PD0,0,9,9;");
  setenv("TMPDIR", folder_.file("missing").c_str(), 1);
  EXPECT_EQ(ImgHPGLtoMeta(&screen_, &options_, 0), IMG_HPGL_NO_FILE);
  // Unlike the drawing without a pen, this failure leaves no name behind.
  EXPECT_EQ(zkBstrToStd(screen_.metafileName), "");
}

TEST_F(HpglFiles, TextFileIsWrittenNewAndNeverReplaced) {
  const std::string hpgl = "IN;SP1;PD0,0,9,9;";
  setText(hpgl);
  const std::string path = folder_.file("screen.hgl");
  EXPECT_EQ(ImgHPGLtoFile(path.c_str(), screen_.hpglText, int32_t(hpgl.size())), IMG_HGL_FILE_OK);
  EXPECT_EQ(readFile(path), std::vector<uint8_t>(hpgl.begin(), hpgl.end()));
  // Length 3 would leave just "IN;" in the file, so a replaced file would show in the next check.
  EXPECT_EQ(ImgHPGLtoFile(path.c_str(), screen_.hpglText, 3), IMG_HGL_FILE_FAILED);
  EXPECT_EQ(readFile(path), std::vector<uint8_t>(hpgl.begin(), hpgl.end()));

  const std::string other = folder_.file("other.hgl");
  EXPECT_EQ(ImgHPGLtoFile(other.c_str(), 0, 3), IMG_HGL_FILE_NO_TEXT);
  EXPECT_EQ(ImgHPGLtoFile(other.c_str(), 999999, 3), IMG_HGL_FILE_NO_TEXT);
  EXPECT_EQ(ImgHPGLtoFile(other.c_str(), screen_.hpglText, 1 << 20), IMG_HGL_FILE_NO_TEXT);
  EXPECT_EQ(ImgHPGLtoFile(other.c_str(), screen_.hpglText, -1), IMG_HGL_FILE_NO_TEXT);
  // None of the four refused calls may create the file, so text and length must be checked before
  // the path is opened.
  EXPECT_FALSE(std::filesystem::exists(other));
  EXPECT_EQ(ImgHPGLtoFile(folder_.file("no/such/dir.hgl").c_str(), screen_.hpglText, 3), IMG_HGL_FILE_FAILED);
}

}  // namespace
