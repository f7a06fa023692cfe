// The one state of the instrument link for the whole run: the serial port
// record, the flags that keep exchanges apart, the outcome of the last one,
// the configured port and rate, and the three time-out classes.
#pragma once

#include <array>
#include <cstdint>

#include "services/core/general/bytes.h"
#include "services/core/instrument/instrument_model.h"
#include "zkbase.h"

namespace zk {

// The result of every instrument operation. 1 to 6 are also the refusal
// digits of the instrument's acknowledge; 6 doubles as "an exchange runs".
using LinkError = int16_t;
inline constexpr LinkError kLinkOk = 0;
inline constexpr LinkError kLinkRefused = 2;  // the instrument cannot do it now (or at all)
inline constexpr LinkError kLinkExchangeRunning = 6;
inline constexpr LinkError kLinkChecksum = 7;
inline constexpr LinkError kLinkNotConnected = 8;
inline constexpr LinkError kLinkTimeout = 9;
inline constexpr LinkError kLinkBadAck = 10;
inline constexpr LinkError kLinkInstrumentBusy = 13;  // refusal 2 while the instrument says busy
inline constexpr LinkError kLinkFormat = 14;
inline constexpr LinkError kLinkLineError = -1;  // the pending event tells which

// Rates of the baud table, by index 1..7.
inline constexpr std::array<int32_t, 8> kBaudTable{0, 1200, 2400, 4800, 9600, 19200, 38400, 57600};

inline constexpr int16_t kLowestComPort = 1;
inline constexpr int16_t kHighestComPort = 255;

// The model code before the first identify of the run.
inline constexpr InstrumentModel kModelAtStart{0};

inline constexpr int32_t kDefaultShortTimeout = 4000;
inline constexpr int32_t kDefaultMediumTimeout = 8000;
inline constexpr int32_t kDefaultLongTimeout = 20000;

// What the connected model can do, as the selection dialogs, menus and
// transfer dialogs ask it.
struct ModelCapabilities {
  int16_t screenCount = 0;          // screens to choose from, the actual screen included
  int16_t setupCount = 0;           // setup memories 0 (the actual setup) to count - 1
  int16_t waveformSourceCount = 0;  // entries of the waveform source selection
  bool replayAvailable = false;
  bool readingsAvailable = false;
};

// What the program has changed on the instrument and owes it back, each
// from the moment of the change until it is paid: by the transfer that made
// it, however that transfer ends, or by the disconnect after it
// (link/connect/instrument_debts.h). A lost line forgives them all; an
// instrument the ending gave up is sent none of them.
struct InstrumentDebts {
  bool run = false;           // "AT": a transfer holds the instrument
  ByteArray activeSetup;      // "PS": the user's own setup, while a memory's stands in its place
  bool screenBlocks = false;  // "2": a screen handed out block by block on request
  int32_t rate = 0;           // "PC": the rate the connect found the instrument at
};

struct LinkState {
  CommPort port{};
  bool connected = false;     // from the start of an identify attempt until it fails or a disconnect
  bool exchangeBusy = false;  // between CommBeginExchange and CommEndExchange
  bool connecting = false;    // while a connect runs
  bool linkLost = false;      // a lost line dropped the link; cleared by the reconnect offer
  bool cancel = false;        // Cancel of the connect box; cleared when that box loads
  // The program is ending (link/comm/ending.h): a transfer stops at its
  // next safe point, and the instrument has the short class to answer.
  bool endingAsked = false;
  // The ending gave the instrument up: nothing more is sent to it, and no
  // wait waits for it.
  bool givenUp = false;
  bool timeoutPending = false;
  bool lineErrorPending = false;
  int16_t pendingEvent = COMM_EVENT_NONE;
  LinkError linkError = kLinkOk;
  int16_t configuredPort = kLowestComPort;
  int32_t configuredBaud = 19200;
  std::array<int32_t, 8> baudTable{};  // index 1..7
  int32_t shortTimeout = kDefaultShortTimeout;
  int32_t mediumTimeout = kDefaultMediumTimeout;
  int32_t longTimeout = kDefaultLongTimeout;
  // The class of the command whose reply is read: a read that finds no
  // timer running arms it, so a silent instrument cannot hang the program.
  int32_t replyTimeout = 0;
  InstrumentDebts debts;

  // The instrument, from the last identify until the next one (a disconnect
  // keeps them), and what it can do.
  InstrumentModel model = kModelAtStart;
  double firmware = 0;
  ModelCapabilities capabilities;

  // The connection: the rate of the last successful identify (restored at
  // disconnect), the request the connect box searches with (the search may
  // change its rate) and its outcome, the settings key of a connection at the
  // last exit, and the re-entry guard of the disconnect.
  int32_t firstContactBaud = 0;
  int16_t connectRequestPort = kLowestComPort;
  int32_t connectRequestBaud = 0;
  int16_t connectResult = 0;
  bool connectedAtLastExit = false;
  bool disconnecting = false;
};

LinkState& linkState();

}  // namespace zk
