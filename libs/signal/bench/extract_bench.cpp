// Decoding the largest waveform block the instrument sends (54000 points),
// next to a plain copy of the same bytes as the yardstick.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

#include "wave_blocks.h"
#include "zksignal.h"

namespace {

constexpr int kPoints = 54000;

wvtest::Bytes largestBlock(int format) {
  wvtest::Samples s;
  s.format = format;
  s.lengthBytes = 4;
  const bool wide = (format & 7) == 2;
  s.over = wide ? 65535 : 247;
  s.under = wide ? 0 : 9;
  s.notMeasured = wide ? 1 : 0;
  // A sine of 25 periods that clips into overload for a stretch, as a
  // measured signal does: special codes are rare and come in runs.
  const int perPoint = wvtest::valuesPerPoint(format);
  const double top = wide ? 60000 : 240, bottom = wide ? 2000 : 12;
  for (int i = 0; i < kPoints; ++i) {
    const double y = (top + bottom) / 2 + (top - bottom) / 2 * std::sin(i * 25 * 2 * M_PI / kPoints);
    for (int k = 0; k < perPoint; ++k) {
      const bool clipped = i >= 30000 && i < 30100;
      s.values.push_back(clipped ? s.over : static_cast<int32_t>(y) + k);
    }
  }
  return wvtest::p5xBlock(wvtest::LongHeader{}, s);
}

void decode(benchmark::State& state, int format) {
  const wvtest::Bytes bytes = largestBlock(format);
  wvtest::RawBlock block(bytes);
  const uint32_t handle = block.handle();
  wvtest::Record rec;
  for (auto _ : state) {
    if (WvExtractRegData(&rec.r, &handle, 1, static_cast<int16_t>(WvBlockFamily::P5x)) != 0) {
      state.SkipWithError("decode failed");
      break;
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void copy(benchmark::State& state, int format) {
  const wvtest::Bytes bytes = largestBlock(format);
  wvtest::Bytes target(bytes.size());
  for (auto _ : state) {
    std::memcpy(target.data(), bytes.data(), bytes.size());
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

}  // namespace

// One curve of unsigned bytes, one of unsigned 16-bit values, and the
// min/max pairs of two 8-bit curves.
BENCHMARK_CAPTURE(decode, one_curve_8bit, 0x01);
BENCHMARK_CAPTURE(copy, one_curve_8bit, 0x01);
BENCHMARK_CAPTURE(decode, one_curve_16bit, 0x02);
BENCHMARK_CAPTURE(copy, one_curve_16bit, 0x02);
BENCHMARK_CAPTURE(decode, two_curves_8bit, 0x41);
BENCHMARK_CAPTURE(copy, two_curves_8bit, 0x41);
