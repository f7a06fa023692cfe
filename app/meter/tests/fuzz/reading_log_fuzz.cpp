// Fuzz target of the restore of a reading log: the bytes are the whole file,
// read through the reading-log stream and replayed into trend records
// outside any window. Beyond the sanitizers: no record grows past the cap of
// a trace, and the count of a curve matches its points.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "meter/data/logging_state.h"
#include "meter/restore/log_reader.h"
#include "meter/trend/trend_trace.h"
#include "services/core/binding/zkbase_exports.h"
#include "waveform/data/record_services.h"
#include "zkfuzz/fuzz_file.h"
#include "zktest/program_folder.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

// Small enough to keep runs fast, large enough for repeats to hit it.
constexpr int32_t kFuzzMaxLevels = 1 << 14;
// A window holds four; a restore of separate windows uses the same replay.
constexpr int kMostRecords = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zk;
  static const bool bound = [] {
    test::useProgramFolder();
    return true;
  }();
  check(bound);
  // The stream opens a path: the input as a file that leaves nothing behind.
  const fuzz::MemoryFile file(data, size);
  loggingState().maxLevels = kFuzzMaxLevels;
  ZkrSource in;
  if (libzkbase::ZkrOpen(file.path(), &in.descriptor) != 0) return 0;
  if (ZkrReadSignature(in)) {
    const ZkrHeader header = ZkrReadCounts(in);
    std::array<WvRecord, kMostRecords> store{};
    std::vector<WvRecord*> records;
    for (int i = 0; i < std::min<int>(header.count, kMostRecords); ++i) {
      MetInitLogTrace(0, store[static_cast<size_t>(i)], nullptr);
      records.push_back(&store[static_cast<size_t>(i)]);
    }
    ZkrReadRecords(
        in, records, [] {}, [] { return false; });
    for (WvRecord* rec : records) {
      check(rec->curves[0].count <= kFuzzMaxLevels);
      check(rec->points == rec->curves[0].count);
      WavRegRelease(*rec);
    }
  }
  libzkbase::ZkrClose(in.descriptor);
  return 0;
}
