// FftCalc on 1024, 4096 and 16384 real samples, and (when built with it) the
// reference library's estimate-mode real-input transform of the same data.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "zkspectrum.h"

#ifdef ZK_BENCH_WITH_FFTW
#include <fftw3.h>
#endif

namespace {

// Builds a sine of exactly 50 cycles over n samples, so its energy falls on bin 50 at each length,
// plus uniform noise of up to 0.1. The fixed seed gives the same samples on each call, so the
// transforms compared at one length work on equal data.
std::vector<double> testSignal(int n) {
  std::mt19937 rng(42);
  std::uniform_real_distribution<double> noise(-1.0, 1.0);
  std::vector<double> v(static_cast<size_t>(n));
  for (int t = 0; t < n; ++t) v[t] = std::sin(2 * 3.141592653589793 * 50 * t / n) + 0.1 * noise(rng);
  return v;
}

void BM_FftCalc(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<double> input = testSignal(n);
  ElemsHandle re = 0;
  ElemsHandle im = 0;
  GenElemsAllocDbl(&re, n, 0);
  GenElemsAllocDbl(&im, n, 0);
  for (auto _ : state) {
    // FftCalc overwrites both arrays, so the samples must be copied in again before each
    // transform, or the next pass would transform a spectrum. The imaginary array needs no reset
    // because FftCalc clears it. Lock, copy and unlock count in the measured time.
    auto* p = static_cast<double*>(GenElemsLock(&re));
    std::memcpy(p, input.data(), input.size() * sizeof(double));
    GenElemsUnlock(&re);
    benchmark::DoNotOptimize(FftCalc(&re, &im, n));
  }
  GenElemsFree(&re);
  GenElemsFree(&im);
}
BENCHMARK(BM_FftCalc)->Arg(1024)->Arg(4096)->Arg(16384);

#ifdef ZK_BENCH_WITH_FFTW
void BM_ReferenceRealEstimate(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<double> input = testSignal(n);
  double* in = fftw_alloc_real(static_cast<size_t>(n));
  // A real input's spectrum is symmetric, so only n/2 + 1 bins are stored: 513 for 1024 samples.
  fftw_complex* out = fftw_alloc_complex(static_cast<size_t>(n / 2 + 1));
  // Planning stays outside the timed loop, whereas FftCalc builds its tables within the first
  // transform of a length.
  fftw_plan plan = fftw_plan_dft_r2c_1d(n, in, out, FFTW_ESTIMATE);
  for (auto _ : state) {
    std::memcpy(in, input.data(), input.size() * sizeof(double));
    fftw_execute(plan);
    benchmark::DoNotOptimize(out[1][0]);
  }
  fftw_destroy_plan(plan);
  fftw_free(in);
  fftw_free(out);
}
BENCHMARK(BM_ReferenceRealEstimate)->Arg(1024)->Arg(4096)->Arg(16384);

void BM_ReferenceComplexEstimate(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<double> input = testSignal(n);
  fftw_complex* in = fftw_alloc_complex(static_cast<size_t>(n));
  fftw_complex* out = fftw_alloc_complex(static_cast<size_t>(n));
  fftw_plan plan = fftw_plan_dft_1d(n, in, out, FFTW_FORWARD, FFTW_ESTIMATE);
  for (auto _ : state) {
    // Widening the real samples to complex pairs is timed too.
    for (int t = 0; t < n; ++t) {
      in[t][0] = input[t];
      in[t][1] = 0.0;
    }
    fftw_execute(plan);
    benchmark::DoNotOptimize(out[1][0]);
  }
  fftw_destroy_plan(plan);
  fftw_free(in);
  fftw_free(out);
}
BENCHMARK(BM_ReferenceComplexEstimate)->Arg(1024)->Arg(4096)->Arg(16384);
#endif

}  // namespace

BENCHMARK_MAIN();
