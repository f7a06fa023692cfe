/*
 * Sends short commands and queries to the instrument, one exchange bracket at a time, and reports
 * the outcome as a LinkError. Commands that need only an acknowledge go through command(), with
 * wrappers that add a status message; mode and replay queries read a line and have it decoded by
 * the parsers of status_reply. What an operation does depends on linkState().model, so some return
 * success without sending. The run command owed after a hold is kept twice, in the TransferHold
 * object and in linkState().debts.run, and is sent on leaving only while both still stand.
 */
#include "link/commands/status/status_commands.h"

#include "link/comm/comm_layer.h"
#include "link/comm/exchange_bracket.h"
#include "link/comm/line_watch.h"
#include "link/commands/commands_text_ids.h"
#include "link/commands/link_run_state.h"
#include "link/commands/setup/setup_commands.h"
#include "link/commands/setup/setup_items.h"
#include "link/commands/status/status_reply.h"
#include "link/exchange/exchange.h"
#include "link/helpers/link_helpers.h"
#include "link/identity/status_word.h"
#include "services/core/errors/run_error.h"
#include "services/core/texts/lang.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/progress/progress.h"
#include "services/ui/status/ready_state.h"

namespace zk {
namespace {

using namespace commands_text;

// Models with the hold command: every model the identify yields.
bool hasHold(InstrumentModel m) { return ModelFamilyOf(m) != ModelFamily::kOlder; }

// A command with only an acknowledge, in its own bracket, with its pause
// when it went through.
LinkError command(const QString& text, int32_t timeout, int32_t pauseMs) {
  ExchangeBracket exchange;
  if (!exchange.begun()) return exchange.refusal();
  InstrSendCommand(text, timeout);
  if (pauseMs > 0) InstrWaitIfOk(pauseMs);
  exchange.end();
  return CommCheckError();
}

// The result is kept until the message has been cleared, so the message goes away after a failed
// or refused command just as after a good one.
LinkError commandWithMessage(const QString& text, int32_t timeout, TextId message, int32_t pauseMs) {
  StatShowMessageById(message);
  const LinkError e = command(text, timeout, pauseMs);
  StatClearMessage();
  return e;
}

// Word, blank and number make the command, so "RS" with memory 5 goes out as "RS 5". The memory
// number is not checked against a range here.
LinkError memoryCommand(const char* word, TextId message, int16_t memory, bool show) {
  const QString text = QString::fromLatin1(word) + QLatin1Char(' ') + QString::number(memory);
  if (!show) return command(text, linkState().mediumTimeout, 0);
  StatShowMessageById1(message, SetMemoryCaption(memory));
  const LinkError e = command(text, linkState().mediumTimeout, kSettlePauseMs);
  StatClearMessage();
  return e;
}

// A reply line with progress not counting it; empty on failure.
ByteArray queryLine(const QString& text, int32_t timeout, LinkError& e) {
  ExchangeBracket exchange;
  if (!exchange.begun()) {
    e = exchange.refusal();
    return {};
  }
  // The value returned here is handed back after the query, so a progress bar the caller had
  // already paused is not switched on by this query.
  const int16_t progress = ProgressSetActive(kProgressPaused);
  const ByteArray reply = InstrQuery(text, true, timeout);
  ProgressSetActive(progress);
  exchange.end();
  e = CommCheckError();
  // Bytes that arrived before an error are dropped, so a cut line never reaches a parser as if it
  // were whole.
  return e == kLinkOk ? reply : ByteArray{};
}

}  // namespace

LinkError InstrArmTrigger() {
  return commandWithMessage(QStringLiteral("AT"), linkState().shortTimeout, kArmingTrigger, kSettlePauseMs);
}

LinkError InstrAutoset() {
  return commandWithMessage(QStringLiteral("AS"), linkState().mediumTimeout, kRunningAutoset, kSettlePauseMs);
}

LinkError InstrDefaultSetup() {
  return commandWithMessage(QStringLiteral("DS"), linkState().mediumTimeout, kRecallingDefault,
                            kSettlePauseMs);
}

LinkError InstrHoldRun(bool hold) {
  if (!hasHold(linkState().model)) return kLinkOk;
  return command(hold ? QStringLiteral("HO") : QStringLiteral("AT"), linkState().mediumTimeout, 0);
}

TransferHold::~TransferHold() {
  // A transfer that failed or stopped between its hold and its release
  // still owes the run command; a disconnect that paid it in the
  // transfer's place, or a lost line, has cleared it.
  if (!owes_ || !linkState().debts.run || !linkState().connected) return;
  // A destructor is noexcept by default, so a RunError leaving it would end the program.
  try {
    // The rest of a reply the failure cut short may still be coming: it
    // would be read as the answer to the run command.
    CommDrainInputSlow();
    // The result is not looked at: the transfer's own error has already gone to its caller, and
    // the debt is cleared before the command goes out, so it is tried once.
    InstrReleaseOwedHold(linkState().mediumTimeout);
  } catch (const RunError&) {
    // The library that failed cannot send it either.
  }
}

LinkError TransferHold::hold() {
  // Owed from the moment the hold goes out: a disconnect may cut into the
  // wait for its acknowledge.
  owes_ = hasHold(linkState().model);
  // A model without hold gets false in both places, and InstrHoldRun below then returns kLinkOk
  // without sending, so the destructor has nothing to do.
  linkState().debts.run = owes_;
  const LinkError e = InstrHoldRun(true);
  // Without a successful hold nothing is owed: with both flags withdrawn the destructor returns at
  // its first test.
  if (e != kLinkOk) {
    owes_ = false;
    linkState().debts.run = false;
  }
  return e;
}

// Both flags are cleared before the command is sent, so a run command that fails here is reported
// to the caller and not sent a second time by the destructor.
LinkError TransferHold::release() {
  owes_ = false;
  linkState().debts.run = false;
  return InstrHoldRun(false);
}

LinkError InstrReleaseOwedHold(int32_t timeout) {
  LinkState& s = linkState();
  if (!s.debts.run) return kLinkOk;
  // Cleared before the sending, so a further call during or after this exchange finds no debt and
  // sends nothing. The model needs no test, as TransferHold::hold sets the debt only for models
  // with hold.
  s.debts.run = false;
  return command(QStringLiteral("AT"), timeout, 0);
}

LinkError InstrSendMode(const char* code) {
  return command(QStringLiteral("IM ") + QString::fromLatin1(code), linkState().mediumTimeout,
                 kSettlePauseMs);
}

LinkError InstrRecallSetup(int16_t memory, bool show) {
  return memoryCommand("RS", kRecallingSetup, memory, show);
}

LinkError InstrSaveSetup(int16_t memory, bool show) {
  return memoryCommand("SS", kSavingSetup, memory, show);
}

ByteArray InstrQueryInfo50() {
  LinkError e = kLinkOk;
  return queryLine(QStringLiteral("QI 50"), linkState().mediumTimeout, e);
}

LinkError InstrQueryReplay(int16_t& first, int16_t& second) {
  if (!IsP5xOrR3x(linkState().model)) {
    first = 1;
    second = 0;
    return kLinkOk;
  }
  ExchangeBracket exchange;
  if (!exchange.begun()) return exchange.refusal();
  const ByteArray reply = InstrQuery(QStringLiteral("RP"), true, linkState().shortTimeout);
  exchange.end();
  // Both outputs keep the caller's values on a failed exchange or a reply that does not parse;
  // they are written only at the end.
  if (CommCheckError() != kLinkOk) return CommCheckError();
  int16_t a = 0, b = 0;
  if (!InstrParseReplay(reply, a, b)) {
    CommSetError(kLinkFormat);
    return CommCheckError();
  }
  first = a;
  second = b;
  return kLinkOk;
}

LinkError InstrSelectReplay(int16_t frame) {
  if (!IsP5xOrR3x(linkState().model)) {
    // The link error is set along with the result, so a caller that reads either one sees success.
    CommRecordError(kLinkOk);
    return kLinkOk;
  }
  const LinkError e = command(QStringLiteral("RP ") + QString::number(frame), linkState().mediumTimeout, 0);
  // Set for whatever frame number the instrument accepted; a failed command leaves the flag as it
  // was, and nothing here clears it.
  if (e == kLinkOk) linkRunState().replaySelected = true;
  return e;
}

LinkError InstrQueryHold(bool& hold) {
  int32_t status = 0;
  const LinkError e = InstrQueryStatus(status);
  // A failed query also gives false, so false means "not held" only when the result is kLinkOk.
  hold = e == kLinkOk && (status & kStatusHold) != 0;
  return e;
}

LinkError InstrIsRunning(bool& running) {
  int32_t status = 0;
  const LinkError e = InstrQueryStatus(status);
  // Both bits are masked and compared with the running bit alone, so an instrument that shows
  // running and hold together does not count as running. An M4x gives false with kLinkOk, which
  // lets InstrEnsureHold go on without a question.
  running = e == kLinkOk && IsP5xOrR3x(linkState().model) &&
            (status & (kStatusHold | kStatusRunning)) == kStatusRunning;
  return e;
}

ByteArray InstrQueryModeInfo() {
  StatShowMessageById(kReadingMode);
  ByteArray info;
  const InstrumentModel model = linkState().model;
  if (IsP5xOrR3x(model)) {
    info = InstrQueryInfo50();
  } else if (ModelFamilyOf(model) == ModelFamily::kM4x) {
    ByteArray setup;
    // For the M4x the setup is the real result, kept in linkRunState(); a failed read leaves the
    // setup kept earlier in place.
    if (InstrQuerySetup(setup, 0, false) == kLinkOk) linkRunState().actualSetup = setup;
  }
  StatClearMessage();
  return info;
}

// On an M4x the reply is empty, so this gives kModeUnknown even when the setup was read well.
int16_t InstrCurrentMode() { return InstrModeOfInfo(InstrQueryModeInfo()); }

// The mode names are text ids in a row, offset by the mode number: mode 10 is kFirstModeName + 10.
// kModeUnknown is -1 and would pick the id in front of the first name, so callers must sort it out
// before.
QString InstrModeText(int16_t mode) { return LangText(static_cast<TextId>(kFirstModeName + mode)); }

LinkError InstrSetMode(int16_t mode) {
  const int16_t current = InstrCurrentMode();
  if (current == kModeUnknown) return CommCheckError();
  const char* code = InstrModeCode(mode);
  // kLinkOk here does not prove a switch: it also comes back when the mode is already set or has
  // no code, as with mode 2, for which InstrModeCode gives an empty text.
  if (!IsP5xOrR3x(linkState().model) || current == mode || *code == '\0') return kLinkOk;
  StatShowMessageById1(kSwitchingMode, InstrModeText(mode));
  const LinkError e = InstrSendMode(code);
  StatClearMessage();
  return e;
}

// The model is tested first, so other models are not sent a query and show no message.
bool InstrInScopeMode() { return IsP5xOrR3x(linkState().model) && InstrCurrentMode() == kModeScope; }

// An instrument that is not running passes at once and leaves `hold` untouched, so its destructor
// sends no run command later.
bool InstrEnsureHold(TransferHold& hold) {
  bool running = false;
  LinkError e = InstrIsRunning(running);
  if (e == kLinkOk && running) {
    if (MsgAskById(kAskHoldForTransfer) != kMsgYes) return false;
    e = hold.hold();
  }
  if (e == kLinkOk) return true;
  if (e == kLinkInstrumentBusy) return false;
  // The error is put back as the current link error because the report takes no argument.
  CommSetError(e);
  InstrReportLinkError();
  return false;
}

}  // namespace zk
