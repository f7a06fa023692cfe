// Run by hand (configure with -DZK_BENCHMARKS=ON): the whole spectrum of a
// 54000-point record through SpCalc1 (resampled to 16384 points), and the
// transform kernel alone at 1024, 4096, 16384 and 65536 points, each beside the
// reference library's real-input transform planned once with measurement.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "services/core/binding/library_binder.h"
#include "services/core/binding/zksignal_exports.h"
#include "services/core/binding/zkspectrum_exports.h"
#include "spectrum/calc/spectrum_calc.h"
#include "spectrum/calc/spectrum_reads.h"
#include "zkbase.h"

#ifdef ZK_BENCH_WITH_FFTW
#include <fftw3.h>
#endif

namespace {

constexpr int32_t kPoints = 54000;
constexpr double kSamplesPerPeriod = 540;  // 100 periods

// A sine of amplitude 10000 plus a third harmonic of a fifth of that. Point 135 lies at a quarter
// period, where the harmonic is at -1, so its level is 10000 * (1 - 0.2) = 8000. The sum cannot
// pass 12000 either way, which fits the valid levels set in SineSpectrum.
std::vector<int32_t> sineLevels() {
  std::vector<int32_t> v(kPoints);
  for (int32_t i = 0; i < kPoints; ++i) {
    const double x = 2 * std::numbers::pi * i / kSamplesPerPeriod;
    v[size_t(i)] = static_cast<int32_t>(std::lround(10000 * (std::sin(x) + 0.2 * std::sin(3 * x))));
  }
  return v;
}

std::vector<double> testSignal(int n) {
  std::vector<double> v(static_cast<size_t>(n));
  for (int t = 0; t < n; ++t) v[size_t(t)] = std::sin(2 * std::numbers::pi * 50 * t / n);
  return v;
}

// The 54000-point record with its spectrum arrays, computed once.
struct SineSpectrum {
  SpData data{};
  SpSettings settings{};
  // Refers into this object's own data, so data must be declared before it.
  WvCurve& c = data.record.curves[0];

  SineSpectrum() {
    const std::vector<int32_t> levels = sineLevels();
    GenElemsAlloc(&c.levelArray, kPoints, 4, 0);
    std::memcpy(GenElemsLock(&c.levelArray), levels.data(), levels.size() * 4);
    GenElemsUnlock(&c.levelArray);
    c.count = kPoints;
    c.allValid = -1;
    data.record.points = kPoints;
    // With this step a period of 540 points lasts 0.00054, a fundamental of about 1852. At 1e-4
    // per level the amplitude of 10000 levels becomes 1.0.
    data.record.xPerPoint = 1e-6;
    data.record.yPerLevel = 1e-4;
    data.record.minValidLevel = -12000;
    data.record.maxValidLevel = 12000;
    // The result arrays must exist before SpCalc1 fills them. The single pass benchmarks reuse
    // what this first calculation leaves behind.
    zk::spectrum::FftAllocArrays(data);
    data.status = zk::spectrum::SpCalc1(settings, data);
  }
  ~SineSpectrum() {
    zk::spectrum::FftFreeArrays(data);
    GenElemsFree(&c.levelArray);
  }
  // A copy would share the array handles, and both destructors would free them.
  SineSpectrum(const SineSpectrum&) = delete;
  SineSpectrum& operator=(const SineSpectrum&) = delete;
  // 8192 lines are half of 16384 points; another count would mean that a transform of a different
  // size had been timed.
  bool valid() const { return data.status == SP_STATUS_VALID && data.lines == 8192; }
  // The point steps of the whole periods analysed.
  int32_t steps() const {
    // Periods divided by the fundamental is the time analysed, and dividing by the time per point
    // gives steps. With 99 periods of 0.00054 that is 0.05346 / 1e-6 = 53460. Rounding matters
    // because the quotient may land just below the whole number.
    return static_cast<int32_t>(std::lround(data.periods / data.fundamental / data.record.xPerPoint));
  }
};

void BM_SpCalc1_54000(benchmark::State& state) {
  SineSpectrum sp;
  for (auto _ : state) {
    sp.data.status = zk::spectrum::SpCalc1(sp.settings, sp.data);
    // Keeps the compiler from dropping a calculation whose result is not used otherwise.
    benchmark::DoNotOptimize(sp.data.rms);
  }
  // Checked after the loop, so it judges the last timed calculation and adds nothing to the time.
  if (!sp.valid()) state.SkipWithError("not a valid 16384-point spectrum");
}
BENCHMARK(BM_SpCalc1_54000)->Unit(benchmark::kMicrosecond);

// The passes of SpCalc1 over the same record one by one, with the arguments
// it passes, to show where its time goes.
void BM_Pass_Extremes(benchmark::State& state) {
  SineSpectrum sp;
  int32_t hi = 0, lo = 0;
  for (auto _ : state) {
    libzksignal::WvCvLvlMinMax(&sp.c, &hi, &lo, nullptr, nullptr, nullptr);
    benchmark::DoNotOptimize(hi);
  }
}
BENCHMARK(BM_Pass_Extremes)->Unit(benchmark::kMicrosecond);

void BM_Pass_Fundamental(benchmark::State& state) {
  SineSpectrum sp;
  int32_t hi = 0, lo = 0;
  // The extremes are an input of the frequency search; finding them outside the loop keeps their
  // cost out of this figure.
  libzksignal::WvCvLvlMinMax(&sp.c, &hi, &lo, nullptr, nullptr, nullptr);
  double f0 = 0;
  for (auto _ : state) {
    libzkspectrum::FftCalcFundFreq(&sp.c, kPoints, 1e-6, lo, hi, 0.5, &f0);
    benchmark::DoNotOptimize(f0);
  }
}
BENCHMARK(BM_Pass_Fundamental)->Unit(benchmark::kMicrosecond);

void BM_Pass_Rms(benchmark::State& state) {
  SineSpectrum sp;
  const int32_t m = sp.steps();
  double rms = 0;
  for (auto _ : state) {
    libzkspectrum::FftCalcRMS(&sp.c, m, 1e-4, 0, &rms);
    benchmark::DoNotOptimize(rms);
  }
}
BENCHMARK(BM_Pass_Rms)->Unit(benchmark::kMicrosecond);

void BM_Pass_Resample(benchmark::State& state) {
  SineSpectrum sp;
  const int32_t m = sp.steps();
  for (auto _ : state) {
    // m steps lie between m + 1 points, hence the count. The new step spreads the same time over
    // 16384 points: for m = 53460 it is about 3.263e-6.
    libzkspectrum::FftResample(&sp.c, 1e-4, 0, m + 1, 16384, 1e-6, m * 1e-6 / 16384, &sp.data.re);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Pass_Resample)->Unit(benchmark::kMicrosecond);

void BM_Pass_Magnitudes(benchmark::State& state) {
  SineSpectrum sp;
  for (auto _ : state) {
    // 8193 is 16384 / 2 + 1, the lines from zero up to and including half the sampling rate.
    libzkspectrum::FftCalcMag(&sp.data.re, &sp.data.im, &sp.data.mag, 8193);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Pass_Magnitudes)->Unit(benchmark::kMicrosecond);

void BM_FftCalcKernel(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<double> input = testSignal(n);
  ElemsHandle re = 0;
  ElemsHandle im = 0;
  GenElemsAllocDbl(&re, n, 0);
  GenElemsAllocDbl(&im, n, 0);
  for (auto _ : state) {
    // The transform overwrites re, so each round needs a fresh input. The copy is part of the
    // measured time, as it is in the reference benchmark, which keeps the two comparable.
    std::memcpy(GenElemsLock(&re), input.data(), input.size() * sizeof(double));
    GenElemsUnlock(&re);
    benchmark::DoNotOptimize(libzkspectrum::FftCalc(&re, &im, n));
  }
  GenElemsFree(&re);
  GenElemsFree(&im);
}
BENCHMARK(BM_FftCalcKernel)->Arg(1024)->Arg(4096)->Arg(16384)->Arg(65536)->Unit(benchmark::kMicrosecond);

#ifdef ZK_BENCH_WITH_FFTW
void BM_ReferenceRealMeasured(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<double> input = testSignal(n);
  double* in = fftw_alloc_real(static_cast<size_t>(n));
  // A real input of n points has n / 2 + 1 distinct complex results, for example 513 for 1024.
  fftw_complex* out = fftw_alloc_complex(static_cast<size_t>(n / 2 + 1));
  // Planning with FFTW_MEASURE runs trial transforms and overwrites both arrays, so the input is
  // copied only afterwards, inside the loop. The planning itself is not timed.
  fftw_plan plan = fftw_plan_dft_r2c_1d(n, in, out, FFTW_MEASURE);
  for (auto _ : state) {
    std::memcpy(in, input.data(), input.size() * sizeof(double));
    fftw_execute(plan);
    benchmark::DoNotOptimize(out[1][0]);
  }
  fftw_destroy_plan(plan);
  fftw_free(in);
  fftw_free(out);
}
BENCHMARK(BM_ReferenceRealMeasured)
    ->Arg(1024)
    ->Arg(4096)
    ->Arg(16384)
    ->Arg(65536)
    ->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

int main(int argc, char** argv) {
  // Set before any benchmark runs, as the passes call into libraries that are bound at run time.
  zk::binding::setProgramFolder(ZK_BENCH_PROGRAM_DIR);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
