// The serial command layer: the exchange bracket (one exchange at a time,
// the first error wins), the inactivity timer of an exchange, and the raw
// reads and writes on the link's port. Every wait runs the event loop
// (wait/line_wait.h); reads wake on the port's descriptor.
//
// The calling pattern of a command operation: an ExchangeBracket
// (comm/exchange_bracket.h); when it refuses, return its refusal (8 or 6);
// otherwise the exchanges of the exchange core; end the bracket; return
// CommCheckError.
#pragma once

#include <QString>
#include <cstdint>

#include "link/comm/link_state.h"
#include "services/core/general/bytes.h"

namespace zk {

// The most bytes one read may ask for; larger requests are format errors.
inline constexpr int32_t kLinkMaxRead = 1 << 20;

// Fills the baud table; a configured port outside 1..255 becomes 1.
void CommInitTables();
// Prepares the port record for opening (buffers 12288 in, 512 out, output
// flow control off) and clears the pending time-out and line error.
void CommInitPort(int16_t port, int32_t baud);
bool CommPortOpen();

// Link error := 0; false with 8 when not connected; otherwise the exchange is
// busy and true. While an exchange runs it is false and the caller's
// CommCheckError gives 6, without touching the running exchange's error.
bool CommBeginExchange();
void CommEndExchange();
// Link error := `code`. Code that runs inside a wait of a running exchange
// (a timer, a click, an automation command) records it for itself: the
// running exchange keeps its own error.
void CommRecordError(LinkError code);
// Records `code` only when no error is recorded yet (as CommRecordError).
void CommSetError(LinkError code);
// Turns a pending line error into -1 and a pending time-out into 9 (first
// wins) and returns the link error. Asked inside a wait of a running
// exchange it gives what that code recorded (6 for a refused exchange, else
// 0) and takes none of the running exchange's flags.
LinkError CommCheckError();

// The inactivity timer: armed with a class, it fires once unless re-armed
// first; bytes that move re-arm it.
void CommTimerArm(int32_t ms);
void CommTimerStop();
void CommTimerFired();
bool CommTimerRunning();
// What is left of the armed class before it fires; 0 when none is armed.
int32_t CommTimerLeftMs();
// Re-arms after progress; a cancelled wait is not given more time.
void CommTimerRearm(int32_t ms);
// Ends the running wait with a time-out about 15 ms later.
void CommCancel();

// Hands text to the port once the output before it has left; output that
// cannot leave within its line time and the medium class is purged first.
void CommSendText(const ByteArray& text);
// Bytes not yet on the line (the record's and those the driver holds).
int16_t CommOutCount();
// Received bytes waiting.
int16_t CommInCount();
// Up to `n` of the waiting bytes.
ByteArray CommReadBytes(int32_t n);
// Exactly `n` received bytes, or empty when an error ended the read (the
// caller finds it with CommCheckError). Chunks that leave the read
// incomplete re-arm the medium class; progress counts each chunk.
ByteArray CommReadCount(int32_t n, bool countProgress);
// Waits until the output has left the line, bounded by its line time and
// the medium class; false when it could not (held by XOFF, a line gone).
bool CommWaitOutputLeft();
// Waits until the output count is no longer `queued` or an error comes; the
// inactivity timer bounds it.
void CommWaitOutputMoves(int16_t queued);
// An error recorded, or a time-out or line error about to be.
bool CommErrorComing();

void CommInFlushAll();
// Reads and drops what waits; true when anything did.
bool CommDrainInput();
// The same, after 200 ms and every further 200 ms while bytes still come.
bool CommDrainInputSlow();

// Switches the port's rate (after the output has left), pauses 800 ms and
// remembers the rate as configured.
void CommSetBaud(int32_t baud);
// Output XON/XOFF on (1) or off (0).
void CommSetXonXoff(int16_t flag);
// "COM" and the configured port number.
QString CommPortName();

// The line time of `bytes` at the port's rate, in whole milliseconds.
int32_t CommLineTimeMs(int32_t bytes);

}  // namespace zk
