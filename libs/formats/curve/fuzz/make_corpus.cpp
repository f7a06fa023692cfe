// Writes the seed corpus of the curve fuzz target: files of the writer (the
// sample windows, a long trace, a lone spectrum) and files of every older
// version, laid out byte by byte, and windows of a real run's size: traces
// of 54000 points.
#include <string>

#include "old_files.h"
#include "sample_windows.h"
#include "zkfuzz/corpus.h"

namespace {

using namespace curvetest;

bool save(const std::string& folder, const std::string& name, int32_t points, int16_t records) {
  WaveformWindow w;
  makeWaveformWindow(w, points);
  SpectrumWindow s;
  makeSpectrumWindow(s, points);
  if (records > 3) {
    for (int i = 0; i < records; ++i) {
      WvRecord& r = w.table[static_cast<std::size_t>(100 + i)];
      freeRecord(r);
      fillRecord(r, static_cast<int16_t>(100 + i), 2, {{levels(points, i)}}, "r" + std::to_string(i));
    }
    w.traces[1].runCount = records;
  }
  ZkFile file{nullptr, -1, 0, 0, 0, 1, 0, 0};
  const bool ok = saveWindows(file, (folder + "/" + name).c_str(), w, s, nullptr) == 0;
  SysStrFree(file.path);
  return ok;
}

}  // namespace

bool zkfuzz::writeCorpus(const std::string& folder) {
  bool ok = save(folder, "windows.cur", 6, 3) && save(folder, "longer.cur", 40, 3) &&
            save(folder, "chain.cur", 2, 12) && save(folder, "long-traces.cur", 54000, 3);
  for (double v : {1.0, 2.0, 3.0, 5.0, 8.0})
    ok &= zkfuzz::putSeed(folder, "wave-" + std::to_string(static_cast<int>(v)) + ".cur",
                          oldWaveformFile(v).bytes());
  for (double v : {3.0, 9.0})
    ok &= zkfuzz::putSeed(folder, "spectrum-" + std::to_string(static_cast<int>(v)) + ".cur",
                          oldSpectrumFile(v).bytes());
  return ok;
}
