// Fuzz target of the reply lines of the mode and replay queries.
// Beyond the sanitizers: a mode is one the instrument has or unknown, and a
// replay reply without a comma leaves the numbers as they were.
#include <algorithm>
#include <cstdlib>

#include "link/commands/status/status_reply.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const zk::ByteArray reply(data, data + size);
  const int16_t mode = zk::InstrModeOfInfo(reply);
  check(mode == -1 || mode == 0 || mode == 1 || mode == 3 || (mode >= 10 && mode <= 12));
  int16_t first = -5, second = -5;
  const bool hasComma = std::find(reply.begin(), reply.end(), ',') != reply.end();
  check(zk::InstrParseReplay(reply, first, second) == hasComma);
  if (!hasComma) check(first == -5 && second == -5);
  return 0;
}
