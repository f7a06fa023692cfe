// Writes the seed corpus of the WvExtractRegData fuzz target: one file per
// test fixture, each a valid reply of one family and sample form.
#include <fstream>
#include <iostream>
#include <string>

#include "fuzz_input.h"
#include "wave_blocks.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " <corpus folder>\n";
    return 2;
  }
  for (const wvtest::Fixture& f : wvtest::fixtures()) {
    const std::vector<uint8_t> input = zkfuzz::encodeInput({f.family, f.kind, f.blocks});
    const std::string path = std::string(argv[1]) + "/" + f.name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
    if (!out) {
      std::cerr << "cannot write " << path << "\n";
      return 1;
    }
  }
  return 0;
}
