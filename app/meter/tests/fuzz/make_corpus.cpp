// Writes the seed of the reading log target that is too large to keep beside
// the others in reading_log_corpus: the log of a long run of four inputs in
// one window, 20000 readings each (past what the target lets a trace hold),
// with the run's scale, unit and date records, cycles and repeats.
#include <string>

#include "log_bytes.h"
#include "zkfuzz/corpus.h"

bool zkfuzz::writeCorpus(const std::string& root) {
  constexpr int kInputs = 4;
  constexpr int kReadings = 20000;
  zk::testing::LogBytes log;
  log.header(kInputs, true).byte(1).text("0.5").byte(5).text("0");
  for (int i = 0; i < kInputs; ++i) {
    log.byte(16).byte(i).text("Input " + QByteArray::number(i + 1));
    log.byte(17).byte(i).text(i % 2 == 0 ? "V" : "A");
    log.byte(19).byte(i).number(3 + i, 2);
    log.byte(2).byte(i).text("0.001");
    log.byte(7).byte(i).text("2026/01/02").text("03:04:05");
  }
  for (int r = 0; r < kReadings; ++r) {
    if (r % 1000 == 999) log.byte(9);
    if (r % 5000 == 4999) log.byte(15).number(3, 4);
    for (int i = 0; i < kInputs; ++i) {
      // Every width of level: small, 16-bit, 24-bit and 32-bit values.
      const int32_t scale = i == 0 ? 1 : i == 1 ? 300 : i == 2 ? 70000 : 2000000;
      log.level(((r * 7919 + i * 104729) % 2001 - 1000) * scale);
    }
  }
  log.byte(8);
  return zkfuzz::putSeed(root + "/reading_log", "long-run", log.bytes());
}
