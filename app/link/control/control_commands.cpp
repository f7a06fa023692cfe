#include "link/control/control_commands.h"

#include <QApplication>
#include <cmath>

#include "link/comm/comm_layer.h"
#include "link/comm/exchange_bracket.h"
#include "link/comm/line_watch.h"
#include "link/commands/status/status_commands.h"
#include "link/control/control_hooks.h"
#include "link/control/control_text_ids.h"
#include "link/exchange/exchange.h"
#include "services/core/texts/lang.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/ready_state.h"

namespace zk {
namespace {

// The autoset's refusal 1 means the instrument cannot set itself up now,
// which the message of 2 says; a recall refused with 2 found the memory
// empty.
constexpr LinkError kRefused1 = 1;
constexpr LinkError kRefused2 = 2;
// Firmware from which the short key command is understood, in hundredths.
constexpr long kShortKeyFirmware = 703;

bool g_commandRuns = false;

// Tells the failure of a panel command as the code the panel chose; a
// command refused because another exchange runs leaves that one's error as
// it was.
void report(LinkError e) {
  if (e == kLinkOk) return;
  CommRecordError(e);
  InstrReportLinkError();
}

// Ends the running panel command also when its body fails.
struct CommandScope {
  CommandScope() = default;
  CommandScope(const CommandScope&) = delete;
  CommandScope& operator=(const CommandScope&) = delete;
  ~CommandScope() { CntrlEnd(); }
};

template <typename Command>
void runCommand(Command command) {
  if (!CntrlBegin()) return;
  const CommandScope scope;
  report(command());
}

}  // namespace

int16_t& CntrlKeyAccessNumber() {
  static int16_t number = kDefaultKeyAccess;
  return number;
}

int16_t& CntrlSetupMemoryNumber() {
  static int16_t memory = 1;
  return memory;
}

bool CntrlBegin() {
  if (!linkState().connected || g_commandRuns) return false;
  g_commandRuns = true;
  return true;
}

void CntrlEnd() { g_commandRuns = false; }

bool CntrlIsBusy() {
  if (g_commandRuns) QApplication::beep();
  return g_commandRuns;
}

void CntrlArmTrigger() { runCommand(InstrArmTrigger); }

void CntrlAutoset() {
  runCommand([] {
    const LinkError e = InstrAutoset();
    return e == kRefused1 ? kRefused2 : e;
  });
}

void CntrlDefaultSetup() { runCommand(InstrDefaultSetup); }

void CntrlSetMode(int16_t mode) {
  runCommand([mode] { return InstrSetMode(mode); });
}

void CntrlSetupMemory(int16_t action) {
  if (!CntrlBegin()) return;
  const CommandScope scope;
  int16_t memory = CntrlSetupMemoryNumber();
  if (controlHooks().chooseSetupMemory(action, memory) == kDialogAccepted) {
    CntrlSetupMemoryNumber() = memory;
    if (action == kSetupRecall) {
      const LinkError e = InstrRecallSetup(memory, true);
      if (e == kRefused2) {
        MsgShowById(control_text::kRecallEmpty);
      } else {
        report(e);
      }
    } else {
      report(InstrSaveSetup(memory, true));
    }
  }
}

void CntrlModeHelp(int16_t mode) { StatShowHelp(LangText1(control_text::kModeHelp, InstrModeText(mode))); }

QString CntrlKeyCommand(int16_t key) {
  const LinkState& s = linkState();
  const bool shortForm =
      s.model == InstrumentModel::kP59Tomo || std::lround(s.firmware * 100) >= kShortKeyFirmware;
  if (shortForm) return QStringLiteral("KY %1").arg(key);
  return QStringLiteral("EX %1, %2").arg(CntrlKeyAccessNumber(), 4, 10, QLatin1Char('0')).arg(key);
}

LinkError CntrlSendKey(int16_t key) {
  ExchangeBracket exchange;
  if (!exchange.begun()) return exchange.refusal();
  InstrSendCommand(CntrlKeyCommand(key), linkState().shortTimeout);
  exchange.end();
  return CommCheckError();
}

}  // namespace zk
