// Fuzz target of the printer form: the stream scan, then both expansions
// of a complete band set.
#include "fuzz_checks.h"
#include "zkpict.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zkfuzz::BlockBalance balance;
  ElemsHandle bands = 0;
  const int16_t count =
      ImgEpsonExtract(reinterpret_cast<const char*>(data), zkfuzz::shortLength(size), &bands);
  zkfuzz::check(count >= 0 && (bands != 0) == (count == IMG_EPSON_COMPLETE));
  if (bands != 0) {
    zkfuzz::check(MemSize(bands) >= ZK_EPSON_BAND_BYTES);
    ElemsHandle picture = 0;
    zkfuzz::check(ImgEpsBwToZk(bands, &picture) == IMG_DECODE_DONE && MemSize(picture) >= 57600);
    ImgEpsBgwToZk(bands, bands, &picture);
    GenElemsFree(&picture);
    GenElemsFree(&bands);
  }
  return 0;
}
