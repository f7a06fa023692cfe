#include "link/exchange/exchange.h"

#include <algorithm>

#include "link/comm/comm_layer.h"
#include "link/comm/exchange_bracket.h"
#include "link/comm/late_answer.h"
#include "services/ui/progress/progress.h"

namespace zk {
namespace {

// A command text on its way to the port.
struct Sending {
  const ByteArray& wire;
  int32_t timeout;
  int32_t start = 0;  // the first byte not yet handed to the port
  int32_t sent = 0;   // handed over and not yet seen to leave the output
};

// Hands the wire text to the port in slices, each only once the output is
// empty, re-arming the class whenever output leaves the line.
void sendSlices(Sending& out) {
  const int32_t total = static_cast<int32_t>(out.wire.size());
  while (CommCheckError() == kLinkOk) {
    const int16_t waiting = CommOutCount();
    if (out.sent - waiting > 0) {
      CommTimerRearm(out.timeout);
      if (total > kProgressMinText) ProgressStep(out.sent - waiting);
      out.sent = waiting;
    } else if (waiting != 0) {
      CommWaitOutputMoves(waiting);
      continue;
    }
    if (waiting != 0) continue;
    if (out.start == total) return;
    const int32_t size = std::min(total - out.start, kSliceSize);
    CommSendText(ByteArray(out.wire.begin() + out.start, out.wire.begin() + out.start + size));
    out.start += size;
    out.sent = size;
  }
}

}  // namespace

LinkError InstrTransmit(const ByteArray& text, bool readReplyLine, ByteArray& reply, int32_t timeout) {
  LinkState& s = linkState();
  if (!s.connected) return kLinkNotConnected;
  const LinkError saved = CommCheckError();
  s.linkError = kLinkOk;
  CommDropLateAnswer();
  s.replyTimeout = timeout;
  CommInFlushAll();
  CommTimerArm(timeout);
  ByteArray wire = text;
  wire.push_back(kCr);
  Sending out{wire, timeout};
  sendSlices(out);
  if (CommCheckError() == kLinkOk) InstrReadAck();
  if (readReplyLine) reply = InstrReadUntil(kCr);
  CommTimerStop();
  const LinkError result = CommCheckError();
  s.linkError = saved;
  return result;
}

LinkError InstrExchange(const ByteArray& text, bool readReplyLine, ByteArray& reply, int32_t timeout) {
  LinkError result = InstrTransmit(text, readReplyLine, reply, timeout);
  if (result == 2 && (InstrQueryStatusST() & kStatusBusyBit) != 0) result = kLinkInstrumentBusy;
  linkState().linkError = result;
  return result;
}

void InstrSendCommand(const ByteArray& text, int32_t timeout) {
  ByteArray ignored;
  InstrExchange(text, false, ignored, timeout);
}

void InstrSendCommand(const QString& text, int32_t timeout) {
  InstrSendCommand(GeneralStrToBytes(text), timeout);
}

ByteArray InstrQuery(const ByteArray& text, bool readReplyLine, int32_t timeout) {
  ByteArray reply;
  const LinkError result = InstrExchange(text, readReplyLine, reply, timeout);
  return readReplyLine && result == kLinkOk ? reply : ByteArray{};
}

ByteArray InstrQuery(const QString& text, bool readReplyLine, int32_t timeout) {
  return InstrQuery(GeneralStrToBytes(text), readReplyLine, timeout);
}

void InstrReadAck() {
  // Acknowledges never move the progress bar.
  const int16_t progress = ProgressSetActive(kProgressPaused);
  const ByteArray line = InstrReadUntil(kCr);
  ProgressSetActive(progress);
  const LinkError e = CommCheckError();
  if (e != kLinkOk) {
    // No acknowledge in time is a bad acknowledge, not a time-out; a line
    // lost or closed under the wait is what it is.
    if (e != kLinkLineError && e != kLinkNotConnected) linkState().linkError = kLinkBadAck;
    return;
  }
  if (line.size() != 2) {
    CommSetError(kLinkBadAck);
    return;
  }
  const uint8_t digit = line[0];
  if (digit == '0') return;
  CommSetError(digit >= '1' && digit <= '6' ? LinkError(digit - '0') : kLinkBadAck);
}

ByteArray InstrReadUntil(uint8_t terminator) {
  ByteArray line;
  for (;;) {
    const ByteArray b = CommReadCount(1, true);
    if (b.empty()) {
      if (!line.empty()) InstrCutShortIsBad();
      return {};
    }
    line.push_back(b[0]);
    if (b[0] == terminator) return line;
    if (static_cast<int32_t>(line.size()) >= kMaxReplyLine) {
      CommSetError(kLinkFormat);
      return {};
    }
    // A line that keeps coming is progress: the class measures silence.
    CommTimerRearm(linkState().mediumTimeout);
  }
}

int32_t InstrQueryStatusST() {
  ByteArray reply;
  const LinkError r =
      InstrTransmit(GeneralStrToBytes(QStringLiteral("ST")), true, reply, linkState().shortTimeout);
  return r == kLinkOk && !reply.empty() ? GeneralBytesParseNumber(reply) : 0;
}

void InstrCutShortIsBad() {
  if (CommCheckError() == kLinkTimeout) linkState().linkError = kLinkBadAck;
}

bool InstrAwaitLateAnswer() {
  const ExchangeBracket exchange;
  return exchange.begun() && CommDropLateAnswer();
}

}  // namespace zk
