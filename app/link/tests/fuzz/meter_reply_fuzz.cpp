// Fuzz target of the reply of all meter readings. Beyond the sanitizers: at
// most 32 groups come out, and no number text is longer than the reply.
#include <cstdlib>

#include "link/commands/meter/meter_reply.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const zk::ByteArray reply(data, data + size);
  const std::vector<zk::ReadingGroup> groups = zk::InstrParseReadings(reply);
  check(groups.size() <= std::size_t(zk::kMaxReadingGroups));
  for (const zk::ReadingGroup& g : groups) check(g.numberText.size() <= qsizetype(size));
  return 0;
}
