// Fuzz target of WvExtractRegData. Beyond the sanitizers it checks what the
// decoder promises: a failed call leaves the record bit for bit as it was,
// and a successful one leaves every count inside its array.
#include <cstdlib>
#include <cstring>

#include "fuzz_input.h"
#include "zksignal.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const zkfuzz::Call call = zkfuzz::decodeInput(data, size);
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
  const int16_t result = WvExtractRegData(&record, handles.data(), static_cast<int16_t>(handles.size()),
                                          static_cast<int16_t>(call.family));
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
  return 0;
}
