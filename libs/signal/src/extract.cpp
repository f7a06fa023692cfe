// WvExtractRegData: the instrument's raw waveform replies into a record.
#include "block_decoders.h"

namespace zk::signal {
namespace {

bool isBinary(WvBlockFamily f) {
  return f == WvBlockFamily::M4x || f == WvBlockFamily::P5x || f == WvBlockFamily::P5x16;
}

// The index matters only to a text reply, where it picks the curve to fill; the binary decoder is
// not given it.
int16_t decodeBlock(RecordDraft& draft, WvBlockFamily family, int index, uint32_t block) {
  if (block == 0 || MemSize(block) == 0) return kNoMemory;
  ZkLockedBlock bytes(block);
  if (!bytes) return kNoMemory;
  return isBinary(family) ? decodeBinaryBlock(draft, family, bytes.data(), bytes.size())
                          : decodeTextBlock(draft, index, bytes.data(), bytes.size());
}

// Two curves of different length are evened out with not-measured levels,
// so that point i exists in both.
int16_t padToEqualLength(WvRecord& r) {
  WvCurve& a = r.curves[0];
  WvCurve& b = r.curves[1];
  // An empty second curve means there is nothing to pair. Only the first two curves are evened
  // out.
  if (b.count == 0 || b.count == a.count) return kDecoded;
  WvCurve& shorter = a.count < b.count ? a : b;
  const int32_t longer = a.count < b.count ? b.count : a.count;
  if (GenElemsAlloc(&shorter.levelArray, longer, sizeof(int32_t), -1) != 0) return kNoMemory;
  auto* levels = static_cast<int32_t*>(GenElemsLock(&shorter.levelArray));
  if (levels == nullptr) return kNoMemory;
  // With counts 3 and 5, elements 3 and 4 are filled here. The count is raised only afterwards,
  // since it marks where the filling starts.
  for (int32_t i = shorter.count; i < longer; ++i) levels[i] = WV_LEVEL_NOT_MEASURED;
  GenElemsUnlock(&shorter.levelArray);
  shorter.count = longer;
  return kDecoded;
}

}  // namespace
}  // namespace zk::signal

ZK_API int16_t WvExtractRegData(WvRecord* record, const uint32_t* blocks, int16_t blockCount,
                                int16_t family) {
  using namespace zk::signal;
  // The count is tested before the pointers, so a bad count with a null record reports
  // kFormatError.
  if (blockCount < 1 || blockCount > 3) return kFormatError;
  if (record == nullptr || blocks == nullptr) return kNoMemory;
  const auto kind = static_cast<WvBlockFamily>(family);
  RecordDraft draft(*record);
  for (int j = 0; j < blockCount; ++j) {
    // Any nonzero code ends the decode, so kDecoded has to stay zero. Returning here destroys the
    // uncommitted draft.
    if (int16_t e = decodeBlock(draft, kind, j, blocks[j])) return e;
  }
  if (int16_t e = padToEqualLength(draft.record())) return e;
  draft.commit();
  return kDecoded;
}
