// Run by hand, one table a process, in a Release build configured with
// -DZK_BENCHMARKS=ON (build table_open_bench):
//   ZK_TABLE_ROWS=1000000 build/rel/tests/table_open_bench
//   ZK_TABLE_ROWS=5000000 ZK_TABLE_KIND=apart build/rel/tests/table_open_bench
// Opens a plain table of an X and three curves through File > Open: the
// table library's read, the import, the check of every cell; the
// library's long loops pump the events through the program's own
// provider. The table is a numeric tool's, trailing zeros dropped so that
// the values keep their own digits, sampled at 10 kHz: three phases of a
// 325 V mains voltage to the millivolt (ZK_TABLE_KIND unset or "volts"),
// or a 20 mA current to 0.1 uA beside two such voltages, each then read
// into a trace of its own ("apart"). Prints the processor and clock
// seconds of the open and the peak resident memory of the process before
// and after it. The table is written once to ZK_TABLE_PATH
// (/tmp/zk_table_open_<kind>_<rows>.csv unless given) and read from there
// by the next runs, so that a run times the open alone.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include "files/tests/workspace_fixture.h"
#include "services/core/binding/zkbase_exports.h"

namespace zk::testing {
namespace {

int64_t rowsWanted() {
  const QByteArray rows = qgetenv("ZK_TABLE_ROWS");
  return rows.isEmpty() ? 1'000'000 : rows.toLongLong();
}

bool curvesApart() { return qgetenv("ZK_TABLE_KIND") == "apart"; }

QString tablePath(int64_t rows) {
  const QByteArray path = qgetenv("ZK_TABLE_PATH");
  if (!path.isEmpty()) return QString::fromLocal8Bit(path);
  return QStringLiteral("/tmp/zk_table_open_%1_%2.csv").arg(curvesApart() ? "apart" : "volts").arg(rows);
}

// A number as a tool that drops trailing zeros writes it, to `decimals`.
std::string shortest(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string s = text;
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s == "-0" ? "0" : s;
}

// X in seconds at 10 kHz; three phases of 325 V to the millivolt, or the
// first a current of 20 mA to 0.1 uA.
bool writeTable(const QString& path, int64_t rows, bool apart) {
  const QString part = path + QStringLiteral(".part");
  std::FILE* f = std::fopen(QFile::encodeName(part).constData(), "wb");
  if (f == nullptr) return false;
  constexpr double kTwoPi = 6.283185307179586;
  for (int64_t i = 0; i < rows; ++i) {
    const double t = static_cast<double>(i) * 1e-4;
    std::string line = shortest(t, 4);
    for (int c = 0; c < 3; ++c) {
      const double phase = std::sin(kTwoPi * 50.0 * t + c * kTwoPi / 3);
      line += ',' + (apart && c == 0 ? shortest(0.02 * phase, 7) : shortest(325.0 * phase, 3));
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), f);
  }
  return std::fclose(f) == 0 && QFile::rename(part, path);
}

double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The process's peak resident memory so far, in MB.
double peakMegabytes() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  }
  return 0;
}

class TableOpenBench : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    // As the program wires it: the libraries' long loops let events through.
    libzkbase::ZkSetDoEventsProvider([]() -> int32_t {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
      return 0;
    });
  }
  void TearDown() override {
    libzkbase::ZkSetDoEventsProvider(nullptr);
    WorkspaceTest::TearDown();
  }
};

TEST_F(TableOpenBench, APlainTableOfThreeCurves) {
  const int64_t rows = rowsWanted();
  const QString path = tablePath(rows);
  if (!QFileInfo::exists(path)) ASSERT_TRUE(writeTable(path, rows, curvesApart())) << path.toStdString();
  const double before = peakMegabytes();
  const double cpu = cpuSeconds();
  const auto wall = std::chrono::steady_clock::now();
  FileOpenPaths({path});
  const double cpuOpen = cpuSeconds() - cpu;
  const double wallOpen = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
  const double after = peakMegabytes();
  const std::vector<int16_t> windows = openWindows();
  ASSERT_EQ(windows.size(), 1u);
  int curves = 0;
  for (int16_t t = WavWindow(windows[0])->firstTrace; t != 0; t = WavTrace(t)->nextTrace) {
    const WvRecord& rec = *WavTraceShownRecord(t);
    for (const WvCurve& curve : rec.curves) {
      if (curve.count == 0) continue;
      EXPECT_EQ(curve.count, rows);
      ++curves;
    }
  }
  EXPECT_EQ(curves, 3);
  for (const MsgBoxRequest& r : box.requests()) ADD_FAILURE() << r.text.toStdString();
  std::printf("%lld rows, %lld bytes: open %.2f s processor, %.2f s clock; peak %.1f MB (%.1f MB before)\n",
              static_cast<long long>(rows), static_cast<long long>(QFileInfo(path).size()), cpuOpen, wallOpen,
              after, before);
}

}  // namespace
}  // namespace zk::testing
