/*
 * Reads the "IS" status word in a bracket of its own, with the progress bar paused for the query
 * and then put back to its earlier state.
 */
#include "link/identity/status_word.h"

#include "link/comm/comm_layer.h"
#include "link/comm/exchange_bracket.h"
#include "link/exchange/exchange.h"
#include "services/ui/progress/progress.h"

namespace zk {

LinkError InstrQueryStatus(int32_t& value) {
  ExchangeBracket exchange;
  if (!exchange.begun()) return exchange.refusal();
  // A status query never moves the progress bar of the transfer around it.
  const int16_t progress = ProgressSetActive(kProgressPaused);
  const ByteArray reply = InstrQuery(QStringLiteral("IS"), true, linkState().mediumTimeout);
  ProgressSetActive(progress);
  exchange.end();
  const LinkError e = CommCheckError();
  if (e == kLinkOk) value = GeneralBytesParseNumber(reply);
  return e;
}

bool InstrStatusReady() {
  int32_t status = 0;
  // A reply of "8196" is 0x2004: ready and running together, which counts as ready.
  return InstrQueryStatus(status) == kLinkOk && (status & kStatusReady) != 0;
}

}  // namespace zk
