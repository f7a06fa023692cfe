// How long the link takes for a reply against the time its bytes need on the
// line (ten bit times a byte): a waveform-sized block of 108000 bytes and a
// run of 4096 bytes, at 57600 and 19200 baud. Waits that polled, or dead
// time between chunks, would show as a ratio well above 1.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "instrument.h"
#include "link/comm/comm_layer.h"
#include "link/comm/link_open.h"
#include "link/exchange/blocks.h"
#include "link/exchange/exchange.h"
#include "services/core/binding/library_binder.h"
#include "services/core/binding/zkbase_exports.h"
#include "sim_driver.h"
#include "wire.h"

namespace {

using namespace zk;

constexpr int16_t kPort = 9;
constexpr int kRuns = 3;
// measure adds this header's length to the reply's byte count, so a change here carries into the
// line time.
const std::string kHeader(47, 'h');

// Byte i is (i * 13 + 5) % 256, so the data starts 5, 18, 31. As 13 is odd, all 256 values occur
// before the pattern repeats, so long payloads also hold commas and carriage returns.
std::string payload(std::size_t n) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = char((i * 13 + 5) % 256);
  return s;
}

sim::Profile profile(int32_t rate, std::size_t blockSize, std::size_t runSize) {
  sim::Profile p = sim::profileFor(23);
  p.rate = rate;
  // The size is captured by value because the handler lives on in the returned profile.
  p.handlers["QW"] = [blockSize](sim::Instrument&, const std::string&) {
    return sim::accepted({sim::block(sim::kHeaderBlock, kHeader), sim::text(","),
                          sim::block(sim::kWideDataBlock, payload(blockSize)), sim::text("\r")});
  };
  p.handlers["QP"] = [runSize](sim::Instrument&, const std::string&) {
    return sim::accepted({sim::lengthPrefix(runSize), sim::text(payload(runSize))});
  };
  return p;
}

// The waveform: header block, comma, data block, CR.
bool readWaveform() {
  if (!CommBeginExchange()) return false;
  InstrQuery(QStringLiteral("QW10"), false, linkState().longTimeout);
  if (CommCheckError() == kLinkOk) {
    InstrReadBlock(0, kBlockHeader);
    // The comma gates the data block: when it does not arrive, the rest is skipped but the
    // exchange is still ended below.
    if (InstrExpectByte(',')) {
      InstrReadBlock(0, kBlockDataWide);
      InstrExpectByte(kCr);
    }
  }
  CommEndExchange();
  return CommCheckError() == kLinkOk;
}

// A length-prefixed run, read in one piece.
bool readRun() {
  if (!CommBeginExchange()) return false;
  InstrQuery(QStringLiteral("QP"), false, linkState().longTimeout);
  if (CommCheckError() == kLinkOk) {
    CommTimerArm(linkState().longTimeout);
    // The prefix ends at the first comma, and its number is the count of payload bytes still to
    // read. Commas inside the payload do no harm, since that part is read by count.
    const ByteArray prefix = InstrReadUntil(',');
    CommReadCount(GeneralBytesParseNumber(prefix), true);
  }
  CommEndExchange();
  return CommCheckError() == kLinkOk;
}

struct Result {
  // Starts far above a real ratio, so the first run replaces it.
  double best = 1e9;
  double mean = 0;
};

Result measure(int32_t rate, bool block, std::size_t size) {
  Result r;
  for (int run = 0; run < kRuns; ++run) {
    sim::Instrument instrument(profile(rate, block ? size : 0, block ? 0 : size));
    sim::SimDriver driver(instrument);
    // Each run has a new instrument with its own path, so the port is pointed at it again before
    // the link opens.
    libzkbase::ComPortOverride(kPort, instrument.path().c_str());
    if (!CommOpenLink(kPort, rate)) {
      std::fprintf(stderr, "cannot open the simulated instrument\n");
      std::exit(1);
    }
    // The clock covers only the exchange; opening and closing the link stay outside it.
    QElapsedTimer clock;
    clock.start();
    const bool ok = block ? readWaveform() : readRun();
    const double took = double(clock.nsecsElapsed()) / 1e9;
    CommCloseLink();
    if (!ok) {
      std::fprintf(stderr, "transfer failed with %d\n", int(linkState().linkError));
      std::exit(1);
    }
    // Everything that crossed the line: the command, the acknowledge, the reply.
    const std::size_t command = block ? 5 : 3;
    // The terms follow the reply profile() builds and must change with it. A block of 108000 gives
    // 108063 bytes; a run of 4096 gives 4 digits, a comma and the data, 4101 bytes.
    const std::size_t reply =
        block ? 5 + kHeader.size() + 1 + 1 + 7 + size + 1 + 1 : std::to_string(size).size() + 1 + size;
    // For the block at 57600 baud: (5 + 2 + 108063) * 10 / 57600, about 18.76 s.
    const double line = double(command + 2 + reply) * 10.0 / rate;
    const double ratio = took / line;
    r.best = std::min(r.best, ratio);
    // Adding a kRuns-th of each ratio leaves the finished mean after the last run.
    r.mean += ratio / kRuns;
    std::printf("  run %d: %.3f s for %.3f s of line time\n", run + 1, took, line);
  }
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  zk::binding::setProgramFolder(ZK_PROGRAM_DIR);
  LinkState& s = linkState();
  // The timeouts and tables are set once here, before measure opens the first link.
  s.shortTimeout = 4000;
  s.mediumTimeout = 8000;
  s.longTimeout = 20000;
  CommInitTables();
  struct Case {
    int32_t rate;
    bool block;
    std::size_t size;
    const char* what;
  };
  const Case cases[] = {{57600, true, 108000, "108000-byte block"},
                        {19200, true, 108000, "108000-byte block"},
                        {57600, false, 4096, "4096-byte run"},
                        {19200, false, 4096, "4096-byte run"}};
  // The result lines are held back so that they print together after the progress of all runs.
  std::vector<std::string> summary;
  for (const Case& c : cases) {
    std::printf("%s at %d baud\n", c.what, c.rate);
    const Result r = measure(c.rate, c.block, c.size);
    char line[160];
    std::snprintf(line, sizeof line, "%-18s %6d baud: best %.4f x line time, mean %.4f x", c.what, c.rate,
                  r.best, r.mean);
    summary.push_back(line);
  }
  std::printf("\n");
  for (const std::string& line : summary) std::printf("%s\n", line.c_str());
  // A high ratio is only reported; a link that fails to open or a failed transfer has already
  // exited with 1 in measure.
  return 0;
}
