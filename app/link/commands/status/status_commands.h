// The short commands that ask the instrument's state or change it: its
// status word, hold and run, the operating mode, replay frames, trigger
// arming, autoset, the default setup, and recalling or saving setups in its
// memories. Each is one complete operation: it brackets its exchange,
// returns the LinkError (8 not connected, 6 another exchange runs, else the
// exchange's outcome), and pauses after a command only when it went through.
#pragma once

#include <QString>
#include <cstdint>

#include "link/comm/link_state.h"
#include "services/core/general/bytes.h"

namespace zk {

// The pause after a command that changes what the instrument shows.
inline constexpr int32_t kSettlePauseMs = 1000;

LinkError InstrArmTrigger();
LinkError InstrAutoset();
LinkError InstrDefaultSetup();
// "HO" to hold, "AT" to run again; nothing is sent for a model without them.
LinkError InstrHoldRun(bool hold);
// The hold a transfer puts on the instrument for its reading, and the run
// command it sends once it has read. Between the two the run command is
// owed (InstrumentDebts::run): a transfer that leaves without its release
// (a failed read, a Stop) sends it as it leaves, and a disconnect that cuts
// the transfer short sends it in the transfer's place.
class TransferHold {
 public:
  TransferHold() = default;
  ~TransferHold();
  TransferHold(const TransferHold&) = delete;
  TransferHold& operator=(const TransferHold&) = delete;
  // "HO"; once it went through, the run command is owed.
  LinkError hold();
  // "AT"; owed no more.
  LinkError release();
  // Between a hold that went through and the release.
  bool owes() const { return owes_ && linkState().debts.run; }

 private:
  bool owes_ = false;
};
// The run command a cut transfer owes, with `timeout`; 0 without an
// exchange when none is owed.
LinkError InstrReleaseOwedHold(int32_t timeout);
// "IM" and the mode's code.
LinkError InstrSendMode(const char* code);
// "RS n" / "SS n"; with `show` a status message names the memory and the
// instrument gets its pause.
LinkError InstrRecallSetup(int16_t memory, bool show);
LinkError InstrSaveSetup(int16_t memory, bool show);
// "QI 50": the mode query's reply line; empty on failure.
ByteArray InstrQueryInfo50();
// "RP": the two replay numbers; 14 for a reply without a comma. Models
// without replay give 1 and 0 without asking.
LinkError InstrQueryReplay(int16_t& first, int16_t& second);
// "RP n": selects a replay frame; models without replay: 0, nothing sent.
LinkError InstrSelectReplay(int16_t frame);

// Derived from the status word ("IS", identity/status_word.h, which also
// has the ready test); false on failure.
LinkError InstrQueryHold(bool& hold);
LinkError InstrIsRunning(bool& running);

// The mode query's reply (P5x, R3x); for the M4x it reads the actual setup
// instead and is empty.
ByteArray InstrQueryModeInfo();
// The operating mode, kModeUnknown when it cannot be read.
int16_t InstrCurrentMode();
QString InstrModeText(int16_t mode);
// Switches a P5x or R3x to the mode unless it is in it already.
LinkError InstrSetMode(int16_t mode);
bool InstrInScopeMode();
// Before a transfer that needs a frozen display: asks whether to hold a
// running instrument, and holds it with `hold`, which owes the run command
// back until the transfer releases it (or its end does). False when the
// transfer may not go on (No, a busy instrument without a message, or an
// error, which is reported).
bool InstrEnsureHold(TransferHold& hold);

}  // namespace zk
