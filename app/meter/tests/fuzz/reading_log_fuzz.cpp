// Fuzz target of the restore of a reading log: the bytes are the whole file,
// read through the reading-log stream and replayed into trend records
// outside any window. Beyond the sanitizers: no record grows past the cap of
// a trace, and the count of a curve matches its points.
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <array>
#include <cstdlib>

#include "meter/data/logging_state.h"
#include "meter/restore/log_reader.h"
#include "meter/trend/trend_trace.h"
#include "services/core/binding/zkbase_exports.h"
#include "waveform/data/record_services.h"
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
  static const QString path = [] {
    test::useProgramFolder();
    return QDir::tempPath() + QStringLiteral("/zk_reading_log_fuzz_%1.zkr").arg(getpid());
  }();
  {
    QFile f(path);
    check(f.open(QIODevice::WriteOnly));
    check(f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) ==
          static_cast<qint64>(size));
  }
  loggingState().maxLevels = kFuzzMaxLevels;
  ZkrSource in;
  if (libzkbase::ZkrOpen(QFile::encodeName(path).constData(), &in.descriptor) != 0) return 0;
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
