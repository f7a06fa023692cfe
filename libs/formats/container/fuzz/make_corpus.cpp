// Writes the seed corpus of the container fuzz target: containers made by
// the writer, with free entries, sections of both types, an empty directory
// and sections left open, as a writer leaves the runs that failed, and one
// of a real run's size: four curve sections of 54000 16-bit levels each.
#include <iostream>
#include <string>
#include <vector>

#include "zkfuzz/corpus.h"
#include "zksections.h"

namespace {

struct Seed {
  const char* name;
  int16_t entries;
  std::vector<std::pair<int16_t, std::string>> sections;  // type, bytes
  int leftOpen = -1;                                      // a section whose run failed
};

bool write(const std::string& path, const Seed& seed) {
  ZkFile file{nullptr, -1, 0, 0, 0, 0, 0, 0};
  bool ok = ZkfFileCreate(&file, path.c_str(), seed.entries) == ZKF_OK;
  for (std::size_t i = 0; ok && i < seed.sections.size(); ++i) {
    const auto& [type, bytes] = seed.sections[i];
    ok = ZkfSectCreate(&file, type) == ZKF_OK && ZkOpen(&file, "", "wb+") == 0 &&
         WriteBytes(&file, bytes.data(), static_cast<int32_t>(bytes.size())) == 0;
    if (ok && static_cast<int>(i) != seed.leftOpen) ok = ZkfSectClose(&file) == ZKF_OK;
  }
  // The close would leave a failed run out: keep the new file under its own
  // name instead, as it stands.
  if (seed.leftOpen >= 0) {
    const std::string kept = std::string(static_cast<const char*>(file.path));
    ok = ok && ZkClose(&file, kept.c_str()) == 0 && std::rename(kept.c_str(), path.c_str()) == 0;
  } else {
    ok = ZkfFileClose(&file, path.c_str()) == ZKF_OK && ok;
  }
  SysStrFree(file.path);
  return ok;
}

// The levels of a 54000-point trace as a curve section stores them.
std::string traceLevels(int trace) {
  std::string bytes;
  for (int p = 0; p < 54000; ++p) {
    const int level = (p * (trace + 3)) % 20001 - 10000;
    bytes.push_back(static_cast<char>(level & 0xFF));
    bytes.push_back(static_cast<char>((level >> 8) & 0xFF));
  }
  return bytes;
}

}  // namespace

bool zkfuzz::writeCorpus(const std::string& folder) {
  const Seed seeds[] = {
      {"empty", 0, {}},
      {"free-entries", 4, {}},
      {"mixed",
       6,
       {{1, "ZK.CUR curve bytes"}, {2, "ZK.ZKS\x1a sheet"}, {1, std::string(300, 'c')}, {2, "s"}}},
      {"full", 2, {{2, "first"}, {1, "second"}}},
      {"open-last", 3, {{1, "closed"}, {2, "left open"}}, 1},
      {"open-between", 4, {{1, "closed"}, {2, "left open"}, {2, ""}, {1, "after"}}, 1},
      {"four-long-traces",
       6,
       {{1, traceLevels(0)}, {1, traceLevels(1)}, {1, traceLevels(2)}, {1, traceLevels(3)}}},
  };
  for (const Seed& seed : seeds) {
    const std::string path = folder + "/" + seed.name;
    if (!write(path, seed)) {
      std::cerr << "cannot write " << path << "\n";
      return false;
    }
  }
  return true;
}
