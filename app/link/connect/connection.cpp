#include "link/connect/connection.h"

#include "link/comm/comm_layer.h"
#include "link/comm/exchange_bracket.h"
#include "link/comm/interval.h"
#include "link/commands/status/status_commands.h"
#include "link/connect/connect_text_ids.h"
#include "link/connect/instrument_debts.h"
#include "link/exchange/exchange.h"
#include "link/identity/identity.h"
#include "link/identity/status_word.h"
#include "link/ports/port_failure.h"
#include "link/wait/line_wait.h"
#include "services/core/binding/zkbase_exports.h"
#include "services/core/errors/run_error.h"
#include "services/core/events/program_events.h"
#include "services/core/texts/lang.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/ready_state.h"

namespace zk {
namespace {

constexpr int32_t kLowestRate = 1200;
constexpr int32_t kFastestRate = 57600;
// The rates of the new generation only.
constexpr int32_t kFastRates[] = {38400, 57600};
// After the first tries the search walks down the rate table from 38400;
// 57600 is tried only when it is the rate wanted.
constexpr int kFirstSearchIndex = 6;

// The empty command wakes the instrument and shows that it hears this rate.
bool answersEmptyCommand() {
  if (linkState().cancel) return false;
  const ExchangeBracket exchange;
  if (!exchange.begun()) return false;
  InstrSendCommand(ByteArray{}, linkState().shortTimeout);
  return CommCheckError() == kLinkOk;
}

// The identify on an open port. Cancel is looked at before each exchange:
// an exchange armed after Cancel would run its whole time-out.
int16_t identify() {
  LinkState& s = linkState();
  if (!answersEmptyCommand() || s.cancel) return kConnectNoAnswer;
  const QString reply = InstrQueryId();
  s.model = InstrParseId(reply);
  if (s.model == InstrumentModel::kNone) return kConnectNoAnswer;
  s.firmware = InstrParseFirmware(reply, s.model);
  if (s.firmware < InstrMinFirmware()) return kConnectFirmwareTooOld;
  if (s.cancel || !InstrStatusReady()) return kConnectNoAnswer;
  return kConnectOk;
}

// The instrument as the program found it, before the port closes: whatever
// is owed is paid. Each command waits the short class for its answer, and an
// instrument that leaves one unanswered is sent nothing more.
void leaveAsFound() { InstrPayDebts(linkState().shortTimeout); }

void closePortQuietly() {
  try {
    if (CommPortOpen()) libzkbase::GenComClose(&linkState().port);
  } catch (const RunError&) {
    // The library that failed cannot close it either.
  }
}

}  // namespace

int32_t InstrDefaultBaud(InstrumentModel model) { return InstrIsNewGeneration(model) ? 38400 : 19200; }

bool InstrBaudAllowed(InstrumentModel model, int32_t baud) {
  for (int32_t fast : kFastRates) {
    if (baud == fast) return InstrIsNewGeneration(model);
  }
  return true;
}

int16_t InstrOpenAndIdentify(int16_t port, int32_t baud) {
  LinkState& s = linkState();
  try {
    // Connected, so that the exchanges of the identify are allowed.
    s.connected = true;
    CommInitPort(port, baud);
    libzkbase::GenComOpen(&s.port);
    if (!CommPortOpen()) {
      s.connected = false;
      PortShowOpenFailure(port);
      return kConnectPortUnusable;
    }
    s.configuredPort = port;
    IntervalWait(kIdentifyPauseMs);
    CommInFlushAll();
    // A lone CR ends whatever half command the instrument may still hold.
    const uint8_t cr = kCr;
    libzkbase::GenComOutput(&s.port, &cr, 1);
    IntervalWait(kIdentifyPauseMs);
    const int16_t result = identify();
    if (result == kConnectOk) {
      s.firstContactBaud = baud;
      // From here on a disconnect sets the instrument back to this rate,
      // also while the connect is still switching it.
      s.debts.rate = baud;
      return kConnectOk;
    }
    libzkbase::GenComClose(&s.port);
    s.connected = false;
    return result;
  } catch (const RunError&) {
    s.connected = false;
    closePortQuietly();
    MsgShowError(0);
    return kConnectPortUnusable;
  }
}

int16_t InstrTryBaud(int16_t port, int32_t baud, const ConnectProgress& show) {
  // A program that is ending searches no further.
  if (linkState().cancel || LinkWaitsEnded()) return kConnectNoAnswer;
  if (show) show(LangText1(connect_text::kTryingAt, QString::number(baud)));
  StatShowMessageById(connect_text::kConnecting);
  const int16_t result = InstrOpenAndIdentify(port, baud);
  StatClearMessage();
  return result;
}

int16_t InstrConnectAutoBaud(int16_t port, int32_t& wanted, const ConnectProgress& show) {
  LinkState& s = linkState();
  if (s.cancel) return kConnectNoAnswer;
  if (wanted == 0) wanted = kFastestRate;
  // An instrument that answers at the wanted rate needs no switch.
  int16_t r = InstrTryBaud(port, wanted, show);
  if (r != kConnectNoAnswer) return r;
  r = InstrTryBaud(port, kLowestRate, show);
  if (r == kConnectNoAnswer) {
    if (s.cancel) return kConnectNoAnswer;
    if (wanted != kLowestRate) r = InstrTryBaud(port, wanted, show);
  }
  for (int i = kFirstSearchIndex; i >= 1 && r == kConnectNoAnswer; --i) {
    if (s.cancel) return kConnectNoAnswer;
    const int32_t rate = s.baudTable[static_cast<std::size_t>(i)];
    if (rate == wanted || rate == kLowestRate) continue;
    r = InstrTryBaud(port, rate, show);
  }
  if (r != kConnectOk) return r;

  if (wanted == s.firstContactBaud) return kConnectOk;
  if (!InstrBaudAllowed(s.model, wanted)) {
    wanted = InstrDefaultBaud(s.model);
    MsgShowById1(connect_text::kBaudNotAvailable, QString::number(wanted));
  }
  if (show) show(LangText1(connect_text::kSettingBaud, QString::number(wanted)));
  if (InstrChangeBaud(wanted, s.mediumTimeout) != kLinkOk) {
    MsgShowById(connect_text::kBaudChangeFailed);
    InstrDisconnect(false);
    return kConnectSwitchFailed;
  }
  return kConnectOk;
}

LinkError InstrChangeBaud(int32_t baud, int32_t timeout) {
  const LinkError r = InstrSendBaudCommand(QString::number(baud), timeout);
  if (r == kLinkOk) CommSetBaud(baud);
  return r;
}

LinkError InstrSendBaudCommand(const QString& rateText, int32_t timeout) {
  ExchangeBracket exchange;
  if (!exchange.begun()) return exchange.refusal();
  InstrSendCommand(QStringLiteral("PC ") + rateText, timeout);
  exchange.end();
  return CommCheckError();
}

void InstrDisconnect(bool restore) {
  LinkState& s = linkState();
  if (s.disconnecting) return;
  struct Guard {
    LinkState& s;
    ~Guard() { s.disconnecting = false; }
  } guard{s};
  s.disconnecting = true;
  if (!s.connected) return;
  if (s.configuredPort > 0) {
    if (restore) StatShowMessageById(connect_text::kDisconnecting);
    if (CommPortOpen()) {
      // An attempt of a connect that has found no instrument owes it
      // nothing yet.
      if (restore && (!s.connecting || s.debts.rate > 0)) leaveAsFound();
      CommInFlushAll();
      libzkbase::GenComClose(&s.port);
    }
    StatClearMessage();
  }
  s.connected = false;
  InstrForgiveDebts();
  emit programEvents().commandStatesChanged();
}

}  // namespace zk
