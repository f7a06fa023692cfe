// Fuzz target of the run-length screen image.
#include "colour_screen_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zkfuzz::colourScreen(ImgRleToZk, data, size);
  return 0;
}
