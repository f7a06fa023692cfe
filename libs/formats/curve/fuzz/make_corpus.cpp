// Writes the seed corpus of the curve fuzz target: files of the writer (the
// sample windows, a long trace, a lone spectrum) and files of every older
// version, laid out byte by byte.
#include <fstream>
#include <iostream>
#include <string>

#include "old_files.h"
#include "sample_windows.h"

namespace {

using namespace curvetest;

void put(const std::string& folder, const std::string& name, const std::vector<unsigned char>& bytes) {
  std::ofstream(folder + "/" + name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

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

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " <corpus folder>\n";
    return 2;
  }
  const std::string folder = argv[1];
  bool ok = save(folder, "windows.cur", 6, 3) && save(folder, "longer.cur", 40, 3) &&
            save(folder, "chain.cur", 2, 12);
  for (double v : {1.0, 2.0, 3.0, 5.0, 8.0})
    put(folder, "wave-" + std::to_string(static_cast<int>(v)) + ".cur", oldWaveformFile(v).bytes());
  for (double v : {3.0, 9.0})
    put(folder, "spectrum-" + std::to_string(static_cast<int>(v)) + ".cur", oldSpectrumFile(v).bytes());
  std::cout << (ok ? "corpus written\n" : "writing the corpus failed\n");
  return ok ? 0 : 1;
}
