// Fuzz target of the HPGL conversion: the interpreter and metafile writer
// through ImgHPGLtoMeta, whose file must always be a metafile the player
// takes; and the player on the raw input.
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_checks.h"
#include "pixel_dc.h"
#include "wmf_player.h"
#include "zkpict.h"

namespace {

// The metafiles go into a folder of this process's own.
void useOwnTempFolder() {
  static bool done = false;
  if (done) return;
  static std::string folder = "/tmp/zkpict-fuzz-XXXXXX";
  zkfuzz::check(mkdtemp(folder.data()) != nullptr);
  setenv("TMPDIR", folder.c_str(), 1);
  std::atexit([] { rmdir(folder.c_str()); });
  done = true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  useOwnTempFolder();
  pictest::PixelDc dc(40, 30);
  zk::wmf::playPlaceable(data, size, dc, {0, 0, 39, 29});

  zkfuzz::BlockBalance balance;
  ScreenRecord screen{};
  screen.hpglText = MemAlloc(uint32_t(size ? size : 1));
  if (size) GenVbStrToGlobal(screen.hpglText, 0, data, int32_t(size));
  screen.hpglLength = int32_t(size);
  for (int i = 0; i < SCR_HPGL_PENS; ++i) screen.penColours[i] = 0x102030 * (i + 1);
  HpglOptions options{};
  options.heightAddition = 30;
  options.labelMode = size % 2;
  options.margin = 5;
  options.weight = 400;
  const int16_t result = ImgHPGLtoMeta(&screen, &options, int16_t(size % 7));
  zkfuzz::check(result == IMG_HPGL_OK || result == IMG_HPGL_NO_PEN);
  zkfuzz::check(screen.penCount >= 0 && screen.penCount <= SCR_HPGL_PENS &&
                (result == IMG_HPGL_OK) == (screen.penCount > 0));
  const std::string name = zkBstrToStd(screen.metafileName);
  if (result == IMG_HPGL_OK) {
    std::ifstream in(name, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    zk::wmf::PlaceableInfo info{};
    zkfuzz::check(zk::wmf::readPlaceable(bytes.data(), bytes.size(), info) && info.right >= 1 &&
                  info.bottom >= 1);
    zkfuzz::check(zk::wmf::playPlaceable(bytes.data(), bytes.size(), dc, {0, 0, 39, 29}));
    unlink(name.c_str());
  }
  SysStrFree(screen.metafileName);
  MemFree(screen.hpglText);
  return 0;
}
