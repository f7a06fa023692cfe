#include "link/commands/screen/screen_commands.h"

#include <algorithm>

#include "link/comm/comm_layer.h"
#include "link/comm/exchange_bracket.h"
#include "link/exchange/blocks.h"
#include "link/exchange/exchange.h"
#include "link/identity/identity.h"
#include "services/ui/progress/progress.h"

namespace zk {
namespace {

// A length prefix of more digits than this is no length.
constexpr std::size_t kMaxPrefixDigits = 10;

// The decimal length before the comma; -1 (and 14) when it is not one. The
// prefix only corrects the estimate: reading it is no progress.
int32_t readLengthPrefix() {
  CommTimerArm(linkState().longTimeout);
  const int16_t progress = ProgressSetActive(kProgressPaused);
  ByteArray prefix = InstrReadUntil(',');
  ProgressSetActive(progress);
  if (CommCheckError() != kLinkOk) return -1;
  if (!prefix.empty()) prefix.pop_back();
  const bool digits = !prefix.empty() && std::all_of(prefix.begin(), prefix.end(),
                                                     [](uint8_t c) { return c >= '0' && c <= '9'; });
  if (!digits || prefix.size() > kMaxPrefixDigits) {
    CommSetError(kLinkFormat);
    return -1;
  }
  const int32_t length = GeneralBytesParseNumber(prefix);
  ProgrAdjEstim(length - InstrScreenReplySize(linkState().model));
  return length;
}

ByteArray queryScreen(const QString& text, bool blocks) {
  ExchangeBracket exchange;
  if (!exchange.begun()) return {};
  // From the acknowledge until the last block or a stop the instrument hands
  // out the blocks on request: owed a stop from the moment the query goes
  // out (a disconnect may cut into the wait for its acknowledge, and sends
  // the stop in its place), and not after a refused or failed one.
  linkState().debts.screenBlocks = blocks;
  InstrQuery(text, false, linkState().longTimeout);
  if (CommCheckError() != kLinkOk) linkState().debts.screenBlocks = false;
  ByteArray dump;
  if (CommCheckError() == kLinkOk) {
    const int32_t length = readLengthPrefix();
    if (length >= 0 && !blocks) {
      // The picture decoder takes no more; a longer dump is not a screen.
      if (length > kMaxPrinterDump) {
        CommSetError(kLinkFormat);
      } else {
        dump = CommReadCount(length, true);
      }
    } else if (length >= 0) {
      dump = InstrReadScreenBlocks();
      if (CommCheckError() == kLinkOk) InstrExpectNothingMore();
    }
  }
  // A reply that ended the reading before the last block: the stop is
  // still owed, and the reading keeps its own outcome. An instrument that
  // let its class pass without answering is sent it no sooner than the next
  // time it is spoken to: it stays owed (the disconnect pays it), so that a
  // script hears of a silent instrument within the long class.
  const LinkError e = CommCheckError();
  if (linkState().debts.screenBlocks && linkState().connected && e != kLinkTimeout) {
    InstrStopScreenBlocks(linkState().longTimeout);
    linkState().linkError = e;
  }
  exchange.end();
  return CommCheckError() == kLinkOk ? dump : ByteArray{};
}

}  // namespace

ByteArray InstrQueryPrintScreen() { return queryScreen(QStringLiteral("QP"), false); }

ByteArray InstrQueryScreen(int16_t screen, int16_t form) {
  const char* suffix = form == kScreenCompressed ? ",10,B" : form == kScreenPng ? ",11,B" : ",12,B";
  return queryScreen(QStringLiteral("QP %1").arg(screen) + QString::fromLatin1(suffix), true);
}

LinkError InstrViewScreen(int16_t screen) {
  ExchangeBracket exchange;
  if (!exchange.begun()) return exchange.refusal();
  InstrSendCommand(QStringLiteral("VS %1").arg(screen), linkState().shortTimeout);
  exchange.end();
  return CommCheckError();
}

int16_t InstrScreenReplySize(InstrumentModel model) {
  if (ModelFamilyOf(model) == ModelFamily::kM4x) return 3600;
  return InstrIsP5xFirstGen(model) ? 4200 : 5000;
}

int16_t InstrScreenWindowWidth(InstrumentModel model, bool wide) {
  return InstrIsNewGeneration(model) || (InstrIsP5xFirstGen(model) && wide) ? 336 : 256;
}

}  // namespace zk
