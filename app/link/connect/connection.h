// Finding the instrument and bringing the line to the rate wanted: each
// attempt opens the port at one rate and asks the instrument who it is; the
// search tries a fixed sequence of rates until it answers, then tells it to
// switch and switches the port. The disconnect can first set the instrument
// back to the rate it was found at, so that the next start finds it at once.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "link/comm/link_state.h"

namespace zk {

// The outcome of a connect.
inline constexpr int16_t kConnectOk = 0;
inline constexpr int16_t kConnectPortUnusable = 1;  // already told
inline constexpr int16_t kConnectNoAnswer = 2;      // no instrument answered, or Cancel
inline constexpr int16_t kConnectFirmwareTooOld = 3;
inline constexpr int16_t kConnectSwitchFailed = 4;  // the rate switch failed; told, link closed

// The pause after opening the port and after the wake-up CR.
inline constexpr int32_t kIdentifyPauseMs = 250;

// The rate a model starts at, and whether it can run at a rate.
int32_t InstrDefaultBaud(InstrumentModel model);
bool InstrBaudAllowed(InstrumentModel model, int32_t baud);

// Shows a line of progress in the connect box.
using ConnectProgress = std::function<void(const QString& text)>;

// Opens `port` at `baud` and identifies the instrument; the link stays open
// and connected only on success.
int16_t InstrOpenAndIdentify(int16_t port, int32_t baud);
// One attempt, with its line in the connect box and the status message.
int16_t InstrTryBaud(int16_t port, int32_t baud, const ConnectProgress& show);
// The search: the wanted rate (0 means 57600), 1200, the wanted rate again,
// then 38400 down to 2400; once found, the switch to the wanted rate, or to
// the model's own rate when the model cannot run at the one wanted. `wanted`
// ends as the rate the link runs at. Cancel ends it with kConnectNoAnswer.
int16_t InstrConnectAutoBaud(int16_t port, int32_t& wanted, const ConnectProgress& show);
// Tells the instrument the new rate ("PC") and, once it accepted, switches
// the port. The command waits `timeout` for its answer.
LinkError InstrChangeBaud(int32_t baud, int32_t timeout);
LinkError InstrSendBaudCommand(const QString& rateText, int32_t timeout);
// Closes the link. With `restore` it first leaves the instrument as it was
// found: an answer a time-out gave up on is waited for and dropped, and what
// is still owed (instrument_debts.h) is paid, each command waiting the short
// class at most; an instrument that leaves one unanswered, or that the
// program's ending gave up (comm/ending.h), is sent nothing more. A lost
// line closes it without `restore` inside the wait of a transfer, which
// then ends with the lost line. Guarded against re-entry (a line lost while
// it runs).
void InstrDisconnect(bool restore);

}  // namespace zk
