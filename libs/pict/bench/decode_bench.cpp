// Decoding a 320 x 240 colour screen, run-length and PNG, next to a plain
// copy of its 76,800 pixel bytes as the yardstick. Each decode allocates
// and frees its picture and palettes, as the screen fetch does.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "screen_fixtures.h"
#include "zkpict.h"

namespace {

using pictest::Bytes;

// An instrument-like screen: a plain background with a grid, two traces and
// a text band along the top.
Bytes instrumentScreen() {
  Bytes p(320 * 240, 1);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      uint8_t& v = p[size_t(y * 320 + x)];
      if (y < 20) v = uint8_t((x / 6 + y) % 5 == 0 ? 15 : 2);
      if (y >= 20 && (x % 32 == 0 || (y - 20) % 25 == 0)) v = 8;
      if (y == 130 + int(40 * std::sin(x / 20.0))) v = 40;
      if (y == 80 + int(30 * std::cos(x / 13.0))) v = 70;
    }
  return p;
}

template <typename Decode>
void decodeScreen(benchmark::State& state, const Bytes& data, Decode decode) {
  for (auto _ : state) {
    ElemsHandle picture = 0, palettes[2] = {0, 0};
    double date = 0;
    const auto result =
        decode(reinterpret_cast<const char*>(data.data()), int32_t(data.size()), &picture, palettes, &date);
    if (result <= 0) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(picture);
    GenElemsFree(&picture);
    GenElemsFree(&palettes[0]);
    GenElemsFree(&palettes[1]);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * 76800);
}

void plainCopy(benchmark::State& state) {
  const Bytes source = instrumentScreen();
  std::vector<uint8_t> target(source.size());
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), source.size());
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * 76800);
}

void runLengthScreen(benchmark::State& state) {
  decodeScreen(state, pictest::rleScreen(pictest::rleEncode(instrumentScreen())), ImgRleToZk);
}

void runLengthBusyScreen(benchmark::State& state) {
  decodeScreen(state, pictest::rleScreen(pictest::rleEncode(pictest::colourPicture())), ImgRleToZk);
}

void pngScreen(benchmark::State& state) {
  decodeScreen(state, pictest::pngScreen({}, instrumentScreen()), ImgPngToZk);
}

void pngBusyScreen(benchmark::State& state) {
  decodeScreen(state, pictest::pngScreen({}, pictest::colourPicture()), ImgPngToZk);
}

BENCHMARK(plainCopy);
BENCHMARK(runLengthScreen);
BENCHMARK(runLengthBusyScreen);
BENCHMARK(pngScreen);
BENCHMARK(pngBusyScreen);

}  // namespace
