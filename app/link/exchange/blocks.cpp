/*
 * Reads the instrument's length-prefixed replies in steps: a fixed head, then the bytes its length
 * announces, then a checksum test. Failures travel in the shared link error, which callers must
 * check besides the returned bytes. The screen loop builds on InstrReadBlock and asks again for a
 * bad block, while the setup reader walks its items itself and gives up at the first bad one.
 */
#include "link/exchange/blocks.h"

#include "link/comm/comm_layer.h"
#include "link/comm/link_hooks.h"
#include "link/exchange/exchange.h"
#include "services/ui/progress/progress.h"

namespace zk {
namespace {

constexpr int32_t kNarrowHead = 5;  // "#0", flag, 16-bit length
constexpr int32_t kWideHead = 7;    // "#0", flag, 32-bit length
constexpr int32_t kItemHead = 4;    // marker, id, 16-bit length
// A block as InstrReadBlock gives it: flag and 16-bit length before the data.
constexpr std::size_t kScreenBlockHead = 3;

bool startsWithBlockMark(const ByteArray& bytes) {
  return bytes.size() >= 2 && bytes[0] == '#' && bytes[1] == '0';
}

bool lineLost() {
  const LinkState& s = linkState();
  return s.linkError == kLinkLineError || s.linkError == kLinkNotConnected || !s.connected;
}

// The transfer ends with a format error whatever the stop's own outcome.
void abortScreenTransfer() {
  InstrStopScreenBlocks(linkState().longTimeout);
  linkState().linkError = kLinkFormat;
}

}  // namespace

int16_t InstrBlockChecksum(const ByteArray& bytes) {
  unsigned sum = 0;
  // The last byte is left out because it is the checksum itself: 90 80 10 (hex) sums to 110, which
  // leaves 10 and matches. Empty input gives 0.
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) sum += bytes[i];
  return static_cast<int16_t>(sum & 0xFF);
}

bool InstrBlockChecksumOk(const ByteArray& bytes) {
  // A lone zero byte passes: it is the checksum of a block without data.
  return !bytes.empty() && bytes.back() == InstrBlockChecksum(bytes);
}

ByteArray InstrReadBlock(int16_t source, int16_t expectedFlag) {
  const bool wide = expectedFlag == kBlockDataWide;
  const int32_t headSize = wide ? kWideHead : kNarrowHead;
  const ByteArray head = CommReadCount(headSize, false);
  if (head.empty()) return {};
  if (!startsWithBlockMark(head) || (expectedFlag != kBlockAnyFlag && head[2] != expectedFlag)) {
    CommSetError(kLinkFormat);
    return {};
  }
  // Both lengths are taken as unsigned, so a set top bit cannot make them negative: 9000 hex
  // counts as 36864. The 64-bit variable lets a huge wide length fail the limit below.
  const int64_t n =
      wide ? static_cast<uint32_t>(GeneralBytesLongAt(head, 3)) : GeneralBytesWordAt(head, 3) & 0xFFFF;
  if (n > kLinkMaxReplyBytes) {
    CommSetError(kLinkFormat);
    return {};
  }
  if (expectedFlag != kBlockAnyFlag) {
    const int32_t expected = linkHooks().expectedBlockSize(source, expectedFlag);
    // The estimate moves by the difference only: 1200 bytes announced against 1000 expected adds
    // 200. A negative expected size leaves it alone.
    if (expected >= 0) ProgrAdjEstim(static_cast<int32_t>(n) - expected);
  }
  const ByteArray rest = CommReadCount(static_cast<int32_t>(n) + 1, true);
  if (rest.empty()) {
    InstrCutShortIsBad();
    return {};
  }
  if (!InstrBlockChecksumOk(rest)) CommSetError(kLinkChecksum);
  // Drops "#0" but keeps the flag and length bytes. A narrow block with 4 data bytes thus returns
  // 3 + 4 = 7 bytes, its checksum left off.
  ByteArray block(head.begin() + 2, head.end());
  block.insert(block.end(), rest.begin(), rest.end() - 1);
  return block;
}

void InstrStopScreenBlocks(int32_t timeout) {
  linkState().debts.screenBlocks = false;
  InstrSendCommand(QStringLiteral("2"), timeout);
}

ByteArray InstrReadScreenBlocks() {
  LinkState& s = linkState();
  ByteArray collected;
  int failures = 0;
  for (;;) {
    InstrQuery(failures > 0 ? QStringLiteral("1") : QStringLiteral("0"), false, s.longTimeout);
    ByteArray block;
    if (CommCheckError() == kLinkOk) block = InstrReadBlock(-1, kBlockAnyFlag);
    if (CommCheckError() == kLinkOk) InstrExpectByte(kCr);
    // Guards the reads below, which take block[0] and skip three bytes.
    if (CommCheckError() == kLinkOk && block.size() < kScreenBlockHead) CommSetError(kLinkFormat);
    if (CommCheckError() == kLinkOk && collected.size() + block.size() > std::size_t(kLinkMaxReplyBytes)) {
      // More than any screen: asking again cannot help.
      abortScreenTransfer();
      return {};
    }
    if (CommCheckError() != kLinkOk) {
      // A lost line is not a bad block: asking again cannot help.
      if (lineLost()) return {};
      // What is left of the failed block must be gone before "1" is sent, or it would be read as
      // that command's acknowledge.
      CommDrainInputSlow();
      // The first request counts too, so a block gets one "0" and at most four "1" before the
      // transfer is given up.
      if (++failures == kScreenBlockTries) {
        abortScreenTransfer();
        return {};
      }
      s.linkError = kLinkOk;
      continue;
    }
    const uint8_t flag = block[0];
    collected.insert(collected.end(), block.begin() + kScreenBlockHead, block.end());
    if (flag >= kBlockLast) {
      s.debts.screenBlocks = false;
      return collected;
    }
    // The count starts afresh for each block, and zero also makes the next request a "0".
    failures = 0;
  }
}

ByteArray InstrReadSetupItems(int32_t timeout) {
  CommTimerArm(timeout);
  ByteArray setup = CommReadCount(2, false);
  if (!setup.empty() && !startsWithBlockMark(setup)) CommSetError(kLinkFormat);
  while (CommCheckError() == kLinkOk) {
    // Armed again for each item, so the timeout limits the wait for one head and not the whole
    // setup.
    CommTimerArm(timeout);
    const ByteArray head = CommReadCount(kItemHead, true);
    if (head.empty()) break;
    const uint8_t marker = head[0];
    if (marker != kItemMore && marker != kItemLast) {
      CommSetError(kLinkFormat);
      break;
    }
    const int32_t n = GeneralBytesWordAt(head, 2) & 0xFFFF;
    // Counts the item as it will be stored, head and checksum included: 10 data bytes need 4 + 10
    // + 1 = 15.
    if (static_cast<int64_t>(setup.size()) + kItemHead + n + 1 > kLinkMaxReplyBytes) {
      CommSetError(kLinkFormat);
      break;
    }
    const ByteArray body = CommReadCount(n + 1, true);
    if (body.empty()) break;
    if (!InstrBlockChecksumOk(body)) {
      CommSetError(kLinkChecksum);
      break;
    }
    // Unlike InstrReadBlock, this keeps heads and checksums in the result.
    setup.insert(setup.end(), head.begin(), head.end());
    setup.insert(setup.end(), body.begin(), body.end());
    if (marker == kItemLast) break;
  }
  if (CommCheckError() == kLinkOk) {
    const ByteArray end = CommReadCount(1, true);
    if (!end.empty() && end[0] != kCr) CommSetError(kLinkFormat);
  }
  const LinkError e = CommCheckError();
  if (e == kLinkChecksum || e == kLinkFormat) {
    // The rest of a spoilt reply is still on its way: left there, the
    // next command would read it as its own acknowledge and reply.
    CommDrainInputSlow();
  } else {
    InstrExpectNothingMore();
  }
  return CommCheckError() == kLinkOk ? setup : ByteArray{};
}

bool InstrExpectByte(uint8_t expected) {
  const ByteArray got = CommReadCount(1, false);
  if (got.empty()) return false;
  if (got[0] != expected) {
    CommSetError(kLinkFormat);
    return false;
  }
  return true;
}

void InstrExpectNothingMore() {
  // The drain comes first, so waiting bytes are removed even after a failure, but an error already
  // recorded is not overwritten.
  if (CommDrainInput() && CommCheckError() == kLinkOk) CommSetError(kLinkFormat);
}

}  // namespace zk
