#include "link/connect/instrument_debts.h"

#include <utility>

#include "link/comm/comm_layer.h"
#include "link/commands/setup/setup_commands.h"
#include "link/commands/status/status_commands.h"
#include "link/connect/connection.h"
#include "link/exchange/blocks.h"

namespace zk {
namespace {

// The instrument answered (it may have refused): it hears commands.
bool answered(LinkError e) { return (e >= kLinkOk && e <= kLinkExchangeRunning) || e == kLinkInstrumentBusy; }

}  // namespace

bool InstrPayDebts(int32_t timeout) {
  InstrumentDebts& d = linkState().debts;
  // An instrument the ending gave up is sent nothing.
  if (linkState().givenUp) return false;
  if (d.screenBlocks) {
    InstrStopScreenBlocks(timeout);
    if (!answered(CommCheckError())) return false;
  }
  if (!d.activeSetup.empty()) {
    const ByteArray setup = std::exchange(d.activeSetup, {});
    if (!answered(InstrProgramSetup(setup, 0, timeout))) return false;
  }
  if (!answered(InstrReleaseOwedHold(timeout))) return false;
  if (d.rate > 0) return answered(InstrChangeBaud(std::exchange(d.rate, 0), timeout));
  return true;
}

void InstrForgiveDebts() { linkState().debts = InstrumentDebts{}; }

}  // namespace zk
