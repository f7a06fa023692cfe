#include "main/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

#include "files/paths/last_path.h"
#include "link/comm/comm_layer.h"
#include "link/comm/link_state.h"
#include "link/connect/instrument_settings.h"
#include "main/app_context.h"
#include "main/end_request.h"
#include "main/main_hooks.h"
#include "services/core/events/program_events.h"
#include "services/core/texts/lang.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/host/open_dialogs.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/ready_state.h"
#include "spectrum/data/spectrum_defaults.h"
#include "waveform/data/waveform_defaults.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

QString withTrailingSlash(QString folder) {
  if (!folder.endsWith(u'/')) folder += u'/';
  return folder;
}

}  // namespace

QString CommandLineTextOf(const QStringList& arguments) { return arguments.join(u' '); }

int ProjStartup(StartupWindow& window, const QStringList& arguments, const QString& programFolder) {
  AppContext& app = appContext();
  LifecycleHooks& hooks = lifecycleHooks();
  app.shutdownDone = false;
  app.endStatus = 0;
  app.ending = false;
  ProjEndForget();
  app.settingsLoaded = false;
  app.soleInstanceConfirmed = false;

  app.startupDone = 0;
  app.runMode = kRunInteractive;
  app.ddeCommandRunning = false;
  app.remoteControlActive = false;
  emit programEvents().startupBegun();
  app.commandLineText = CommandLineTextOf(arguments);
  ProjParseCommandLine(app.commandLineText);
  const bool server = app.runMode == kRunServer;
  // A server has nobody to click a box away: what start-up tells goes to
  // standard error, where the script that started it reads it, and start-up
  // goes on as after OK (or ends, with its exit status). The offer to
  // restore a reading log is the one question left to wait for an answer.
  std::optional<MsgStandardErrorScope> told(std::in_place, server);
  app.appTitle = ProjProductTitle();
  DialogStackReset();
  app.programFolder = withTrailingSlash(programFolder);
  app.helpFilePath = app.programFolder + QStringLiteral("help/");
  StatSetReadyFlag(true);
  CommEndExchange();

  // The check has shown its own message.
  if (!hooks.checkStartLibraries()) return kExitLibraryMissing;
  if (ProjEndReached()) return kExitEndedOnRequest;
  app.appTitle = LangText(kTextAppTitle);
  const bool otherRunning = hooks.otherInstanceRunning();
  // The request to end came while start-up waited for the bus.
  if (ProjEndReached()) return kExitEndedOnRequest;
  if (otherRunning) {
    MsgShowById1(kTextAlreadyRunning, app.appTitle);
    return kExitOtherInstance;
  }
  // A server nobody can reach would wait for commands until it is killed.
  if (server && !hooks.automationServes()) {
    MsgWriteStandardError(QStringLiteral("%1 cannot serve: %2.").arg(app.appTitle, hooks.automationLack()));
    return kExitCannotServe;
  }
  if (!server && !hooks.automationServes() && hooks.busSilent())
    MsgWriteStandardError(
        QStringLiteral("%1 runs without automation: %2.").arg(app.appTitle, hooks.automationLack()));
  app.soleInstanceConfirmed = true;
  emit programEvents().soleInstanceConfirmed();

  // The settings read next overwrite these defaults.
  WindowTableInit();
  WavResetDefaults();
  spectrum::FftResetDefaults();
  window.menuInit();
  hooks.iniLoadAll();
  app.settingsLoaded = true;
  if (!server && hooks.showLogo() == kDialogFailed) return kExitLogoFailed;
  // From here on each step may wait for a person or the instrument; a
  // request to end that came meanwhile has been carried out, and start-up
  // goes no further.
  if (ProjEndReached()) return kExitEndedOnRequest;

  // The port the settings named is checked against the table.
  CommInitTables();
  InstrResetLinkState();
  hooks.keyboardHookInstall();
  app.keyboardHookInstalled = true;
  window.applyBars();
  window.showMain(server);

  QString fileText = app.commandLineText;
  const int16_t opened = ProjOpenCommandLineFile(fileText);
  if (ProjEndReached()) return kExitEndedOnRequest;
  told.reset();
  hooks.zkrRestoreLog(QString());
  if (ProjEndReached()) return kExitEndedOnRequest;
  if (opened == 0 && !server) hooks.instrConnectOrAsk(linkState().connectedAtLastExit);
  if (ProjEndReached()) return kExitEndedOnRequest;

  app.startupDone = 1;
  emit programEvents().startupFinished();
  window.menuUpdateState();
  window.focusFirstButton();
  return kStartupRunning;
}

int16_t ProjOpenCommandLineFile(QString& text) {
  // Whatever fails here, start-up goes on as if no file had been named.
  try {
    if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"')) text = text.mid(1, text.size() - 2);
    if (text.isEmpty()) return 0;
    const QFileInfo info(text);
    if (!info.exists() || !info.isFile()) return 0;
    QString path = info.absoluteFilePath();
    {
      QFile probe(path);
      if (!probe.open(QIODevice::ReadOnly)) return 0;
    }
    FileSplitLastPath(path);
    StatSetBusy();
    int16_t result = 0;
    try {
      result = lifecycleHooks().fileOpenByExt(path, true);
    } catch (...) {
      result = 0;
    }
    StatSetReady();
    QCoreApplication::processEvents();
    return result;
  } catch (...) {
    return 0;
  }
}

bool ProjQueryClose(bool& mayAsk) {
  if (!ProjIsReady()) return false;
  LifecycleHooks& hooks = lifecycleHooks();
  const AppContext& app = appContext();
  StatSetBusy();
  bool result = true;
  if (app.runMode != kRunServer) {
    result = hooks.windowAskSave(0);
  } else if (!app.ddeCommandRunning) {
    result = mayAsk ? MsgAskById(kTextServerExit) != kMsgNo : true;
  } else {
    result = false;
  }
  hooks.iniSaveAll();
  StatSetReady();
  return result;
}

bool ProjShutdownDone() { return appContext().shutdownDone; }

void ProjShutdown() {
  AppContext& app = appContext();
  if (app.shutdownDone) return;
  app.shutdownDone = true;
  app.ending = true;
  LifecycleHooks& hooks = lifecycleHooks();
  if (app.keyboardHookInstalled) {
    hooks.keyboardHookRemove();
    app.keyboardHookInstalled = false;
  }
  hooks.instrDisconnect(true);
  // A restore the user stopped keeps its log for the next run; so does each
  // log whose readings, logged or restored, nobody saved or chose to drop
  // (SIGTERM, SIGHUP and a script's Exit end the program unasked), and
  // standard error says so. So does each log of an earlier run that nobody
  // has answered the offer for: the program ended before the offer, or
  // while it waited. A copy that never found itself the only one leaves the
  // logs to the copy that runs, as every copy leaves the logs another holds.
  // A log the disk stopped taking says that it holds fewer readings than
  // their windows did; the path goes in as the file system names it, which
  // the code page of the texts may not hold.
  for (const QString& log : hooks.settleReadingLogs()) {
    const QString shown = QDir::toNativeSeparators(log);
    MsgWriteStandardError(
        hooks.readingLogCut(log)
            ? LangText(kTextCutLogKept).replace(QStringLiteral("%s"), shown)
            : QStringLiteral("The readings were not saved; their reading log %1 is kept for the next start.")
                  .arg(shown));
  }
  if (app.soleInstanceConfirmed) {
    for (const QString& log : hooks.readingLogsNotOffered())
      MsgWriteStandardError(QStringLiteral("The reading log %1 is kept; the next start offers to restore it.")
                                .arg(QDir::toNativeSeparators(log)));
  }
  hooks.endProgram();
}

void ProjTerminate() {
  // A close that waits for its command is no ending: this one takes its
  // place, and nobody is asked the close's question.
  if (ProjShutdownDone() || ProjEndingPending()) return;
  appContext().ending = true;
  // Before start-up has read them, saving would replace the user's settings
  // with the defaults.
  if (appContext().settingsLoaded) lifecycleHooks().iniSaveAll();
  ProjEndOnceReturned();
}

}  // namespace zk
