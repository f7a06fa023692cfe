// The exchange core: a command is ASCII text closed by CR; the instrument
// answers with an acknowledge line (a digit and CR: "0" accepts, "1" to "6"
// refuse) and, for a query, a reply. It runs inside the bracket of the
// command layer and leaves the outcome in the link error.
#pragma once

#include <QString>
#include <cstdint>

#include "link/comm/link_state.h"
#include "services/core/general/bytes.h"

namespace zk {

inline constexpr uint8_t kCr = 13;
// The port is handed at most this many characters at a time, each slice
// only once the output before it has left.
inline constexpr int32_t kSliceSize = 500;
// Progress counts only command texts longer than this (uploads).
inline constexpr int32_t kProgressMinText = 30;
// The longest reply line (acknowledges included) taken from the instrument.
inline constexpr int32_t kMaxReplyLine = 4096;
// Bit value of the "ST" status that turns a refusal 2 into 13.
inline constexpr int32_t kStatusBusyBit = 8;

// Sends the command and judges its acknowledge; with `readReplyLine` the
// reply line (CR included) goes to `reply`. Does not begin or end an
// exchange and leaves the link error as it found it; returns the outcome.
LinkError InstrTransmit(const ByteArray& text, bool readReplyLine, ByteArray& reply, int32_t timeout);
// InstrTransmit, refusal 2 turned into 13 while the instrument says busy,
// and the link error := the outcome.
LinkError InstrExchange(const ByteArray& text, bool readReplyLine, ByteArray& reply, int32_t timeout);
// The command alone; the caller reads the outcome with CommCheckError.
void InstrSendCommand(const ByteArray& text, int32_t timeout);
void InstrSendCommand(const QString& text, int32_t timeout);
// The reply line when asked for, else empty (the caller reads what follows
// the acknowledge); empty whenever the exchange failed.
ByteArray InstrQuery(const ByteArray& text, bool readReplyLine, int32_t timeout);
ByteArray InstrQuery(const QString& text, bool readReplyLine, int32_t timeout);
// Reads and judges the acknowledge line.
void InstrReadAck();
// Bytes up to and including `terminator`; empty on any error, also when the
// line grows past kMaxReplyLine (14).
ByteArray InstrReadUntil(uint8_t terminator);
// The "ST" status number (0 when it cannot be read).
int32_t InstrQueryStatusST();
// A reply that began and then stopped coming until the time-out: the
// instrument answered, badly (10), and is not taken for absent (9).
void InstrCutShortIsBad();
// Waits, in an exchange of its own, for the answer that a command which
// timed out still owes, and drops it: a caller that times its next command
// (logging places a value by when its query went out) has the outage over
// before it reads the clock. Returns at once when nothing is owed or another
// exchange runs; true when anything was dropped.
bool InstrAwaitLateAnswer();

}  // namespace zk
