#include "main/dde_commands.h"

#include <array>

#include "services/ui/commands/automation_workers.h"

#include "link/comm/link_hooks.h"
#include "link/comm/link_state.h"
#include "main/app_context.h"
#include "main/automation/dde_items.h"
#include "main/end_request.h"
#include "main/main_hooks.h"
#include "main/startup.h"
#include "services/ui/commands/dde_args.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/run_procedure.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

// Connects when the instrument is not connected, searching the rate from the
// top. In server mode only the connect on the stored port is tried: the port
// dialog would wait for someone who is not there, and the client for it.
bool connectStep(bool server) {
  LinkState& link = linkState();
  if (link.connected) return true;
  link.configuredBaud = 0;
  if (server) {
    int32_t baud = link.configuredBaud;
    linkHooks().connect(link.configuredPort, baud, false);
    link.configuredBaud = baud;
  } else {
    lifecycleHooks().instrConnectOrAsk(link.connectedAtLastExit);
  }
  return link.connected;
}

// A worker of a document kind; a failure in it has been reported and counts
// as nothing fetched.
int16_t runWorker(const char* name, int16_t nothing, const std::function<int16_t()>& worker) {
  int16_t result = nothing;
  RunProcedure(name, [&] { result = worker(); });
  return result;
}

// A window the script's commands filled: it is the script's own while it
// holds what the script put in, that is while its serial has not changed
// (the user's command overwrote it, or it was closed).
struct ScriptWindow {
  int16_t n = 0;
  uint32_t serial = 0;
};

// The script's own windows, for the screen and for each choice of inputs
// (kDdeInputA, kDdeInputB, kDdeInputsAB).
ScriptWindow g_screenWindow;
std::array<ScriptWindow, 3> g_waveformWindows;

// In server mode a script's command refills any fitting window; in an
// interactive copy only its own, so the user's windows keep their data.
ScriptRefill refillFor(const ScriptWindow& window, bool server) {
  if (server) return {};
  const bool own = WindowSlotUsed(window.n) && WindowSerial(window.n) == window.serial;
  return {false, own ? window.n : int16_t{0}};
}

void remember(ScriptWindow& window, int16_t n) { window = {n, WindowSerial(n)}; }

int16_t screen(bool server) {
  AutomationWorkers& hooks = automationWorkers();
  // Only the window this command filled goes to the clipboard: the window
  // created last may be an older one when a fitting window was overwritten.
  const ScriptRefill refill = refillFor(g_screenWindow, server);
  const int16_t window = runWorker("ScrFetchActual", 0, [&] { return hooks.scrFetchActual(refill); });
  if (window == 0) return kDdeStatusNothingTransferred;
  remember(g_screenWindow, window);
  RunProcedure("WindowCopyGraphics", [&] { hooks.windowCopyGraphics(window); });
  return kDdeStatusDone;
}

int16_t waveform(const QString& argument, bool server) {
  AutomationWorkers& hooks = automationWorkers();
  int16_t selection = 0;
  if (!DdeParseWaveformArgs(argument, selection)) return kDdeStatusBadCommand;
  ScriptWindow& own = g_waveformWindows.at(static_cast<std::size_t>(selection));
  const ScriptRefill refill = refillFor(own, server);
  const int16_t window =
      runWorker("WavCmdReadInputs", 0, [&] { return hooks.wavReadInputs(selection, refill); });
  if (window == 0) return kDdeStatusNothingTransferred;
  remember(own, window);
  RunProcedure("ClipCmdCopyData", [&] { hooks.clipCopyData(window); });
  return kDdeStatusDone;
}

int16_t reading(QString argument) {
  DdeReadingIds ids{};
  bool copy = true;
  if (!DdeParseReadingArgs(argument, ids, copy)) return kDdeStatusBadCommand;
  QString text;
  const int16_t status = runWorker("MetGetReadingsForDde", kDdeStatusNoReading,
                                   [&] { return automationWorkers().metGetReadingsForDde(ids, copy, text); });
  if (status == kDdeStatusDone) DdeSetReading(text);
  return status;
}

// The settings are saved before the client hears that the program ends. A
// close query refuses at once while the program is busy, so the settings are
// then saved directly.
DdeOutcome exitProgram(bool server) {
  if (!server) return {kDdeStatusNotServer, false};
  DdeSetStatus(kDdeStatusDone);
  if (ProjIsReady()) {
    bool mayAsk = false;
    ProjQueryClose(mayAsk);
  } else if (appContext().settingsLoaded) {
    lifecycleHooks().iniSaveAll();
  }
  return {kDdeStatusDone, true};
}

int16_t showError(const QString& word, const QString& argument) {
  int16_t code = 0;
  if (!DdeErrorNumber(word, argument, code)) return kDdeStatusBadCommand;
  MsgShowErrorCode(code);
  return kDdeStatusDone;
}

DdeOutcome runCommand(const QString& text, bool server) {
  if (!DdeCommandTextAcceptable(text)) return {kDdeStatusBadCommand, false};
  const DdeCommand command = DdeSplitCommand(text);
  const QString& word = command.word;
  if (word == u"Connect") return {connectStep(server) ? kDdeStatusDone : kDdeStatusNotConnected, false};
  if (word == u"Screen") return {connectStep(server) ? screen(server) : kDdeStatusNotConnected, false};
  if (word == u"Reading")
    return {connectStep(server) ? reading(command.argument) : kDdeStatusNotConnected, false};
  if (word == u"Waveform")
    return {connectStep(server) ? waveform(command.argument, server) : kDdeStatusNotConnected, false};
  if (word == u"Exit") return exitProgram(server);
  if (DdeIsErrorWord(word)) return {showError(word, command.argument), false};
  return {kDdeStatusBadCommand, false};
}

}  // namespace

DdeOutcome DdeExecute(const QString& text) {
  AppContext& app = appContext();
  const bool server = app.runMode == kRunServer;
  MsgUnattendedScope unattended(server);
  app.ddeCommandRunning = true;
  DdeOutcome outcome;
  RunProcedure("DdeExecute", [&] { outcome = runCommand(text, server); });
  DdeSetStatus(outcome.status);
  app.ddeCommandRunning = false;
  return outcome;
}

bool DdeExitInPlaceOfClose(const QString& text) {
  const AppContext& app = appContext();
  if (app.runMode != kRunServer || !DdeCommandTextAcceptable(text) || DdeSplitCommand(text).word != u"Exit")
    return false;
  DdeSetStatus(kDdeStatusDone);
  if (app.settingsLoaded) lifecycleHooks().iniSaveAll();
  return true;
}

void DdeFinishExit() {
  // Nobody waits at the program: shut-down asks nothing, and from the
  // ending's first step on a box, a close's question among them, is only
  // traced.
  MsgUnattendedScope unattended(true);
  ProjEndOnceReturned();
}

void DdeBusGone() {
  AppContext& app = appContext();
  // An ending under way goes on as it was; a close that waits is none, and
  // a server's ending takes its place.
  if (app.shutdownDone || ProjEndingPending()) return;
  if (app.runMode != kRunServer) {
    MsgWriteStandardError(
        QStringLiteral("%1 runs without automation: the session bus has gone.").arg(app.appTitle));
    return;
  }
  // A server nobody can reach would wait for commands until it is killed.
  MsgWriteStandardError(QStringLiteral("%1 cannot serve: the session bus has gone.").arg(app.appTitle));
  app.endStatus = kExitCannotServe;
  ProjTerminate();
}

}  // namespace zk
