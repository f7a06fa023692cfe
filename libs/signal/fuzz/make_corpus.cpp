// Writes the seed corpus of the WvExtractRegData fuzz target: one file per
// test fixture, each a valid reply of one family and sample form, the same
// with its first allocation and its first lock failing, and one reply as
// large as the instrument's largest.
#include <string>

#include "fuzz_input.h"
#include "wave_blocks.h"
#include "zkfuzz/corpus.h"

namespace {

// Three curves of 18000 points in 16 bits: some 108 kB, the size of the
// longest reply.
wvtest::Fixture largest() {
  wvtest::Samples s;
  s.format = 0xE2;
  s.over = 30000, s.under = -30000, s.notMeasured = -32768;
  s.lengthBytes = 4;
  for (int32_t i = 0; i < 3 * 18000; ++i) s.values.push_back((i * 7919) % 20001 - 10000);
  return {"p5x-largest", WvBlockFamily::P5x, 0, {wvtest::p5xBlock(wvtest::LongHeader{}, s)}};
}

bool write(const std::string& folder, const std::string& name, const zkfuzz::Call& call) {
  return zkfuzz::putSeed(folder, name, zkfuzz::encodeInput(call));
}

}  // namespace

bool zkfuzz::writeCorpus(const std::string& folder) {
  std::vector<wvtest::Fixture> seeds = wvtest::fixtures();
  seeds.push_back(largest());
  for (const wvtest::Fixture& f : seeds) {
    const struct {
      const char* suffix;
      uint8_t failure;
    } variants[] = {{"", 0}, {"-no-memory", 1}, {"-no-lock", 129}};
    for (const auto& v : variants) {
      if (!write(folder, f.name + std::string(v.suffix), {f.family, f.kind, f.blocks, v.failure}))
        return false;
    }
  }
  return true;
}
