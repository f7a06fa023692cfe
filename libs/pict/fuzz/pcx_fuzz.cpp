// Fuzz target of the picture files: the file info, and the PCX reader with
// the drawing of what it read.
#include "fuzz_checks.h"
#include "pixel_dc.h"
#include "zkfuzz/fuzz_file.h"
#include "zkpict.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zkfuzz::BlockBalance balance;
  const zk::fuzz::MemoryFile file(data, size);
  ImageFileInfo info{};
  const int16_t kind = ImgGetFileInfo(file.path(), &info);
  zkfuzz::check(kind >= IMG_INFO_TOO_SHORT && kind <= IMG_INFO_UNKNOWN);
  int16_t width = -1, height = -1;
  const int16_t read = ImgPcxToMem(file.path(), &width, &height);
  zkfuzz::check(read >= IMG_PCX_OK && read <= IMG_PCX_UNSUPPORTED);
  if (read == IMG_PCX_OK) {
    zkfuzz::check(kind == IMG_INFO_KNOWN && info.kind == IMG_FILE_PCX && info.width == width &&
                  info.height == height);
    pictest::PixelDc dc(64, 64);
    int32_t counter = 0;
    ImgMemToDc(&dc, 1, &counter);
    zkfuzz::check(counter == height);
  }
  return 0;
}
