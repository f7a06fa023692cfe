// Writing and reading a 54000-row table: one trace of one curve, and one of
// three curves (a min/avg/max record), in rows per second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "table_documents.h"
#include "temp_dir.h"

using namespace zktabletest;

namespace {

// Times the table library in both directions on one generated waveform. The write benchmark saves
// it to the same temporary path in each iteration; the read benchmark saves it once, then parses
// that file repeatedly. Both build the document before the timed loop, which keeps setup out of
// the result.
constexpr int kRows = 54000;

void buildTrace(Documents& docs, int curves) {
  docs.waveformWindow(1, 1, {1});
  WvTrace& t = docs.traces[0];
  t.shownSlot = 0;
  setText(&t.title, "Bench");
  t.xPerDiv = 1e-3;
  t.yPerDiv = 1;
  WvRecord& r = docs.records[0];
  setText(&r.xUnit, "s");
  setText(&r.yUnit, "V");
  r.fullScale = 65535;
  r.xPerPoint = 1e-6;
  r.xStepExp = -6;
  r.yPerLevel = 1e-4;
  r.yStepExp = -4;
  r.points = kRows;
  for (int c = 0; c < curves; ++c) {
    std::vector<int32_t> levels(kRows);
    // Peaks at 30000 levels, 3 V at 1e-4 per level; adding c shifts each curve by a radian, so the
    // columns differ.
    for (int i = 0; i < kRows; ++i) levels[i] = static_cast<int32_t>(30000 * std::sin(i * 0.001 + c));
    setCurve(r, c, levels);
  }
}

void writeTable(benchmark::State& state) {
  Documents docs;
  buildTrace(docs, static_cast<int>(state.range(0)));
  Captions captions;
  TempDir dir;
  const std::string path = dir.path("bench.csv");
  for (auto _ : state) benchmark::DoNotOptimize(docs.write(path, {1}, captions, ";", ","));
  // A row counts once however many curves it holds: 10 iterations give 540000 rows, which kIsRate
  // divides by the elapsed time.
  state.counters["rows/s"] =
      benchmark::Counter(double(kRows) * state.iterations(), benchmark::Counter::kIsRate);
}

void readTable(benchmark::State& state) {
  Documents docs;
  buildTrace(docs, static_cast<int>(state.range(0)));
  Captions captions;
  TempDir dir;
  const std::string path = dir.path("bench.csv");
  docs.write(path, {1}, captions, ";", ",");
  uint32_t stream = 0;
  CsvFileOpen(&stream, path.c_str());
  for (auto _ : state) {
    // Each read restarts at the table's beginning, so one open stream serves all iterations.
    const CurveRead read(stream, 1, ";");
    benchmark::DoNotOptimize(read.code);
  }
  CsvFileClose(&stream, "");
  state.counters["rows/s"] =
      benchmark::Counter(double(kRows) * state.iterations(), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(writeTable)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(readTable)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);
