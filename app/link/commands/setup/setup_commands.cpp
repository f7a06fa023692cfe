/*
 * Carries whole setups from and to the instrument, each transfer inside its own exchange bracket.
 * The outcome is kept in the link layer and not in the data, so CommCheckError is read straight
 * after the bracket ends.
 */
#include "link/commands/setup/setup_commands.h"

#include "link/comm/comm_layer.h"
#include "link/comm/exchange_bracket.h"
#include "link/exchange/blocks.h"
#include "link/exchange/exchange.h"

namespace zk {

ByteArray InstrQuerySetupBlocks(int16_t memory, bool useNumber) {
  ExchangeBracket exchange;
  if (!exchange.begun()) return {};
  // Memory 0 is asked for without a number even when useNumber is set.
  const QString text = useNumber && memory != 0 ? QStringLiteral("QS %1").arg(memory) : QStringLiteral("QS");
  const LinkState& s = linkState();
  InstrQuery(text, false, s.longTimeout);
  ByteArray setup;
  if (CommCheckError() == kLinkOk) setup = InstrReadSetupItems(s.longTimeout);
  exchange.end();
  return CommCheckError() == kLinkOk ? setup : ByteArray{};
}

LinkError InstrQuerySetup(ByteArray& setup, int16_t memory, bool useNumber) {
  ByteArray got = InstrQuerySetupBlocks(memory, useNumber);
  const LinkError e = CommCheckError();
  if (e == kLinkOk) setup = std::move(got);
  return e;
}

LinkError InstrProgramSetup(const ByteArray& setup, int16_t memory) {
  return InstrProgramSetup(setup, memory, linkState().mediumTimeout);
}

LinkError InstrProgramSetup(const ByteArray& setup, int16_t memory, int32_t timeout) {
  ExchangeBracket exchange;
  if (!exchange.begun()) return exchange.refusal();
  // Flow control is switched off again after a refused command too, as no return lies between the
  // two calls.
  CommSetXonXoff(1);
  InstrSendCommand(memory != 0 ? QStringLiteral("PS %1").arg(memory) : QStringLiteral("PS"), timeout);
  if (CommCheckError() == kLinkOk) InstrSendCommand(setup, timeout);
  CommSetXonXoff(0);
  exchange.end();
  return CommCheckError();
}

}  // namespace zk
