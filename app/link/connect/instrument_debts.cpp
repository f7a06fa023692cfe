#include "link/connect/instrument_debts.h"

#include <utility>

#include "link/comm/comm_layer.h"
#include "link/commands/setup/setup_commands.h"
#include "link/commands/status/status_commands.h"
#include "link/connect/connection.h"
#include "link/exchange/blocks.h"
#include "link/exchange/cut_exchange.h"

namespace zk {

bool InstrPayDebts(int32_t timeout) {
  InstrumentDebts& d = linkState().debts;
  // First the command under way: an instrument waiting for a setup's data
  // would take every other command as part of them.
  if (!d.setupData.empty()) {
    const ByteArray data = std::exchange(d.setupData, {});
    if (!InstrAnswered(InstrSendSetupData(data, timeout))) return false;
  }
  if (d.screenBlocks) {
    InstrStopScreenBlocks(timeout);
    if (!InstrAnswered(CommCheckError())) return false;
  }
  if (!d.activeSetup.empty()) {
    const ByteArray setup = std::exchange(d.activeSetup, {});
    if (!InstrAnswered(InstrProgramSetup(setup, 0, timeout))) return false;
  }
  if (!InstrAnswered(InstrReleaseOwedHold(timeout))) return false;
  if (d.rate > 0) return InstrAnswered(InstrChangeBaud(std::exchange(d.rate, 0), timeout));
  return true;
}

void InstrForgiveDebts() { linkState().debts = InstrumentDebts{}; }

}  // namespace zk
