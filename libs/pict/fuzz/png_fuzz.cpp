// Fuzz target of the palette PNG screen.
#include "colour_screen_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zkfuzz::colourScreen(ImgPngToZk, data, size);
  return 0;
}
