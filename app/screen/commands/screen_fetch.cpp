/*
 * Turns a set of chosen registers into filled screen windows. ScrFetchLoop hands a replay on or
 * holds the instrument, then calls ScrFetchRegister for each chosen register, round after round
 * while the hooks ask for more. ScrFetchRegister picks the transfer form, fetches, converts into a
 * scratch record and only then takes a window. Its result steers the loop: a window number goes
 * on, kFetchEmpty drops the register, kFetchStop ends the transfer through the common cleanup.
 */
#include "screen/commands/screen_fetch.h"

#include "link/comm/comm_layer.h"
#include "link/comm/interval.h"
#include "link/comm/line_watch.h"
#include "link/comm/link_state.h"
#include "link/commands/screen/screen_commands.h"
#include "link/commands/screen/screen_convert.h"
#include "link/commands/status/status_commands.h"
#include "link/identity/identity.h"
#include "screen/commands/fetch_hooks.h"
#include "screen/commands/screen_page_fill.h"
#include "screen/data/screen_names.h"
#include "screen/data/screen_records.h"
#include "screen/data/screen_text_ids.h"
#include "screen/dialogs/screen_select.h"
#include "screen/views/screen_window.h"
#include "services/core/binding/libraries.h"
#include "services/core/clock/clock.h"
#include "services/core/libcheck/library_check.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/progress/progress.h"
#include "services/ui/status/ready_state.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

constexpr int32_t kViewSettleMs = 300;
constexpr double kFirmwareRunLength = 7.0;

bool isFirstGenOrM4x(InstrumentModel m) {
  return ModelFamilyOf(m) == ModelFamily::kM4x || InstrIsP5xFirstGen(m);
}

// The reply of one register in a query form; 0 when bytes came.
LinkError queryRegister(int16_t screenRegister, int16_t mode, ByteArray& reply) {
  switch (mode) {
    case kConvertCompressed:
      reply = InstrQueryScreen(screenRegister, kScreenCompressed);
      break;
    case kConvertPng:
      reply = InstrQueryScreen(screenRegister, kScreenPng);
      break;
    case kConvertRunLength:
      reply = InstrQueryScreen(screenRegister, kScreenRunLength);
      break;
    default:
      reply = InstrQueryPrintScreen();
      break;
  }
  return reply.empty() ? CommCheckError() : kLinkOk;
}

int16_t lowestChosen(const ScreenRequests& requests) {
  for (int16_t i = 0; i < kScreenRegisters; ++i) {
    if (requests[static_cast<std::size_t>(i)].chosen) return i;
  }
  return 0;
}

// A running instrument held; false (told) when asking or holding failed.
bool holdForScript(TransferHold& hold) {
  bool running = false;
  LinkError e = InstrIsRunning(running);
  if (e == kLinkOk && running) e = hold.hold();
  if (e == kLinkOk) return true;
  CommSetError(e);
  InstrReportLinkError();
  return false;
}

}  // namespace

// The firmware matters only for new-generation models: 6.9 gives PNG, 7.0 already gives
// run-length.
int16_t ScrTransferModeFor(InstrumentModel model, double firmware) {
  if (isFirstGenOrM4x(model)) return kConvertCompressed;
  if (InstrIsNewGeneration(model)) return firmware < kFirmwareRunLength ? kConvertPng : kConvertRunLength;
  return kConvertPrinterDump;
}

LinkError ScrFetchScreen(int16_t screenRegister, int16_t& mode, ByteArray& reply) {
  LinkError result = queryRegister(screenRegister, mode, reply);
  // A refused stored register is not asked for again, since there the refusal stands for an empty
  // register; other link errors are not retried either. The changed `mode` reaches the caller, who
  // needs it to convert the reply.
  if (mode == kConvertCompressed && screenRegister == 0 && result == kLinkRefused) {
    mode = kConvertPrinterDump;
    result = queryRegister(screenRegister, mode, reply);
  }
  return result;
}

int16_t ScrFetchRegister(ScreenRequests& requests, const ScreenReuse& reuse, bool reportEmpty) {
  const LinkState& link = linkState();
  if (!link.connected) return kFetchStop;
  const int16_t screenRegister = lowestChosen(requests);
  int16_t mode = ScrTransferModeFor(link.model, link.firmware);
  bool viewed = false;
  LinkError result = kLinkOk;
  // The printer dump query carries no register number, so a stored screen is first brought up on
  // the instrument itself. Register 0 and the other transfer forms skip this.
  if (mode == kConvertPrinterDump && link.capabilities.screenCount > 1 && screenRegister > 0) {
    result = InstrViewScreen(screenRegister);
    if (result == kLinkOk) {
      IntervalWait(kViewSettleMs);
      viewed = true;
    } else if (result != kLinkRefused) {
      InstrReportLinkError();
      return kFetchStop;
    }
  }
  if (result == kLinkOk) {
    StatShowMessageById1(screen_text::kReading, ScrScreenName(screenRegister, 0, false));
    ByteArray reply;
    result = ScrFetchScreen(screenRegister, mode, reply);
    ProgressUpdate();
    if (result == kLinkOk) {
      // Back to the live screen; a refusal there is told, but the screen
      // that came is kept.
      const LinkError back = viewed ? InstrViewScreen(0) : kLinkOk;
      ScreenScratch scratch;
      const int16_t page = ScrFramePage(0);
      if (!scratch.convert(page, mode, reply, link.model)) {
        CommSetError(kLinkFormat);
        InstrReportLinkError();
        return kFetchStop;
      }
      const int16_t n = ScWinGet(screenRegister, reuse, false, [&](ScreenRecord& record, int16_t) {
        if (!InstrIsP5xFirstGen(link.model)) record.wide = 0;
        record.type = SCR_TYPE_SCREEN;
        scratch.moveInto(record, page);
        record.screenRegister = screenRegister;
        record.pageCount = 1;
        record.currentPage = page;
        record.firstPage = page;
        return true;
      });
      if (n == 0) return kFetchStop;
      if (back != kLinkOk) {
        InstrReportLinkError();
        return kFetchStop;
      }
      return n;
    }
    if (result != kLinkRefused) {
      InstrReportLinkError();
      return kFetchStop;
    }
  }
  // Reached only after a refusal, of the view command or of the fetch; other failures have
  // returned above. Clearing the request keeps the register out of later rounds.
  if (reportEmpty) MsgShowById1(screen_text::kRegisterEmpty, ScrScreenName(screenRegister, 0, false));
  requests[static_cast<std::size_t>(screenRegister)].chosen = false;
  return kFetchEmpty;
}

int32_t ScrExpectedBytes(const ScreenRequests& requests) {
  const LinkState& link = linkState();
  const int16_t count = std::min<int16_t>(link.capabilities.screenCount, kScreenRegisters);
  int32_t total = 0;
  // Replay requests never come here (the loop hands them on first), so each
  // chosen register is one screen.
  for (int16_t i = 0; i < count; ++i) {
    if (requests[static_cast<std::size_t>(i)].chosen) total += InstrScreenReplySize(link.model);
  }
  return total;
}

int16_t ScrFetchLoop(bool useSettings, const ScreenRequests& requests, const ScriptRefill* script) {
  ScreenFetchHooks& hooks = screenFetchHooks();
  // Replay is looked for before anything is held or started. One chosen replay request in any slot
  // diverts the whole call, and the result is 0 because no window is filled here.
  for (const ScreenRequest& r : requests) {
    if (r.chosen && (r.mode == kScreenModeAllReplay || r.mode == kScreenModeReplayRange)) {
      const ScreenRequest& first = requests[0];
      if (hooks.replay)
        hooks.replay(first);
      else
        StatShowMessage(QStringLiteral("Replay transfers are not part of this build yet."));
      return 0;
    }
  }
  if (!libcheck::LangCheckLibrary(binding::zkpictFile.fileName)) return 0;
  // Nobody answers the hold question for a script: a running instrument is
  // held for the reading and let run again after it, as a script's
  // Waveform does; so is one the user let hold (the hold owes its release
  // however the loop ends).
  TransferHold hold;
  if (script == nullptr) {
    if (!InstrEnsureHold(hold)) return 0;
  } else if (!holdForScript(hold)) {
    return 0;
  }
  // A working copy, because empty registers are struck off it between rounds while the caller's
  // selection stays as it was.
  ScreenRequests work = requests;
  int16_t chosen = 0;
  for (const ScreenRequest& r : work) chosen = static_cast<int16_t>(chosen + (r.chosen ? 1 : 0));
  hooks.selectKind(useSettings);
  ScreenReuse reuse{hooks.overwrites(), WindowActiveGet(), false};
  // With anyFitting the active window stays the candidate and overwriting is forced on. Without it
  // the script's own window is the candidate, and an `own` of 0 switches overwriting off.
  if (script != nullptr && script->anyFitting) reuse.overwrite = true;
  if (script != nullptr && !script->anyFitting) reuse = {script->own != 0, script->own, true};
  const int16_t registers = linkState().capabilities.screenCount;
  // With four registers all chosen, an empty one is passed over silently; with two of the four
  // chosen, or a model of just one register, the user is told.
  bool reportEmpty = chosen != registers || registers == 1;
  hooks.start(chosen);
  int16_t last = 0;
  // Each exit after hooks.start goes through here, so that progress, hooks and an owed hold are
  // ended together. `last` is captured by reference and has its value at the time of the call.
  const auto finish = [&] {
    ProgressStop();
    hooks.stop();
    if (hold.owes()) hold.release();
    return last;
  };
  do {
    // Worked out anew each round, since registers found empty no longer count.
    ProgressStart(ScrExpectedBytes(work));
    bool filled = false;
    // Counts the recorded screens of this round only: with registers 0 and 2 filled and 1 empty,
    // they are recorded as 0 and 1.
    int16_t inUpdate = 0;
    for (std::size_t i = 0; i < work.size(); ++i) {
      if (work[i].chosen) {
        // ScrFetchRegister takes the lowest chosen register, so it gets a set with only slot i
        // chosen; what it decides about that slot is then copied back.
        ScreenRequests one{};
        one[i] = work[i];
        const int16_t n = ScrFetchRegister(one, reuse, reportEmpty);
        work[i].chosen = one[i].chosen;
        StatClearMessage();
        if (n < 0) return finish();
        if (n > 0) {
          reuse.window = last = n;
          filled = true;
          // Only a screen that came is recorded; an empty register is not.
          if (hooks.isRecordMode() && !hooks.record(n, inUpdate++)) return finish();
        }
      }
      if (!hooks.isRunning()) return finish();
    }
    ProgressStop();
    // A round that filled nothing ends the repetition without asking the hooks.
    if (!filled) break;
    // Registers empty in the first round are off the list by now, so one that turns up empty later
    // is reported.
    reportEmpty = true;
  } while (hooks.waitNext());
  return finish();
}

namespace {

ScreenRequests actualScreen() {
  ScreenRequests requests{};
  ScrClearRequests(requests);
  requests[0] = {true, 0, 0, kScreenModeOwn};
  return requests;
}

}  // namespace

int16_t ScrFetchActual(bool useSettings) { return ScrFetchLoop(useSettings, actualScreen()); }

int16_t ScrFetchActualForScript(const ScriptRefill& refill) {
  return ScrFetchLoop(false, actualScreen(), &refill);
}

void ScrChooseAndFetch(bool useSettings) {
  const ModelCapabilities& caps = linkState().capabilities;
  // With `useSettings` the dialog is skipped and only the actual screen is read, just as for a
  // model with one register and no replay. A nonzero dialog result ends the command without a
  // fetch.
  if (!useSettings && (caps.screenCount > 1 || caps.replayAvailable)) {
    if (ScrShowSelectDialog() != 0) return;
    ScrFetchLoop(useSettings, screenSelection());
    return;
  }
  ScrFetchActual(useSettings);
}

// The fetch has many early returns; with the status pair out here, ready is restored after each of
// them.
void ScrGetScreensCommand(bool useSettings) {
  StatSetBusy();
  ScrChooseAndFetch(useSettings);
  StatSetReady();
}

void ScrGetActualCommand() {
  StatSetBusy();
  ScrFetchActual(false);
  StatSetReady();
}

}  // namespace zk
