// Fuzz target of WvExtractRegData. Beyond the sanitizers it checks what the
// decoder promises: a failed call leaves the record bit for bit as it was, a
// successful one leaves every count inside its array, and neither leaves a
// block of the registry behind. One input byte makes an allocation or a lock
// of the registry fail, so that every path out of a lack of memory is
// walked as well.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "zksignal.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

// libFuzzer makes no input longer than 4 kB unless told; real replies are
// far longer. A -max_len on the command line still wins.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static std::vector<char*> args(*argv, *argv + *argc);
  static std::string maxLen = "-max_len=" + std::to_string(zkfuzz::kLargestInput);
  for (char* a : args)
    if (std::strncmp(a, "-max_len=", 9) == 0) return 0;
  args.push_back(maxLen.data());
  *argc = static_cast<int>(args.size());
  args.push_back(nullptr);
  *argv = args.data();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const zkfuzz::Call call = zkfuzz::decodeInput(data, size);
  const uint32_t blocksBefore = MemBlockCount();
  std::vector<uint32_t> handles;
  for (const std::vector<uint8_t>& b : call.blocks) {
    const uint32_t h = MemAlloc(static_cast<uint32_t>(b.size()));
    if (h != 0 && !b.empty()) GenVbStrToGlobal(h, 0, b.data(), static_cast<int32_t>(b.size()));
    handles.push_back(h);
  }

  WvRecord record;
  std::memset(&record, 0, sizeof record);
  record.sourceKind = call.kind;
  WvRecord before;
  std::memcpy(&before, &record, sizeof record);
  MemFailInject(zkfuzz::failingAllocation(call.failure), zkfuzz::failingLock(call.failure));
  const int16_t result = WvExtractRegData(&record, handles.data(), static_cast<int16_t>(handles.size()),
                                          static_cast<int16_t>(call.family));
  MemFailInject(0, 0);
  check(result >= 0 && result <= 2);
  if (result != 0) {
    check(std::memcmp(&before, &record, sizeof record) == 0);
  } else {
    for (const WvCurve& c : record.curves) {
      check(c.levelArray != 0 ? c.count >= 0 && uint64_t(c.count) * 4 <= MemSize(c.levelArray)
                              : c.count == 0);
    }
  }

  WvSmpsFree(&record);
  for (void* WvRecord::*f :
       {&WvRecord::name, &WvRecord::yUnit, &WvRecord::yResText, &WvRecord::xUnit, &WvRecord::xResText})
    SysStrFree(record.*f);
  for (uint32_t h : handles) MemFree(h);
  check(MemBlockCount() == blocksBefore);
  return 0;
}
