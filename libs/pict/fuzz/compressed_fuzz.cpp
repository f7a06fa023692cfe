// Fuzz target of the compressed screen.
#include "fuzz_checks.h"
#include "zkpict.h"

// Decodes arbitrary bytes as a compressed screen and aborts unless a picture comes back exactly
// when one or two planes are reported, with 57600 pixels none above ZK_PIXEL_DOT. The balance,
// declared first, is checked last, after the picture is freed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zkfuzz::BlockBalance balance;
  ElemsHandle picture = 0;
  const int16_t planes =
      ImgCompToZk(reinterpret_cast<const char*>(data), zkfuzz::shortLength(size), &picture);
  zkfuzz::check(planes >= 0 && planes <= 2 && (picture != 0) == (planes != 0));
  if (picture != 0) {
    ZkLockedBlock block(picture);
    zkfuzz::check(block && block.size() >= 57600);
    for (uint32_t i = 0; i < 57600; ++i) zkfuzz::check(block.data()[i] <= ZK_PIXEL_DOT);
  }
  GenElemsFree(&picture);
  return 0;
}
