#include "services/ui/commands/command_registry.h"

#include "services/ui/status/run_procedure.h"

namespace zk {
namespace {

struct CommandInfo {
  const char* name;
  // The part of the program that carries the command out.
  const char* owner;
};

constexpr const char* kFiles = "document files";
constexpr const char* kPrinting = "printing";
constexpr const char* kWindows = "document windows";
constexpr const char* kWaveforms = "waveform documents";
constexpr const char* kScreens = "screen images";
constexpr const char* kSetups = "instrument setups";
constexpr const char* kTransfers = "repeated transfers";
constexpr const char* kLink = "instrument connection";
constexpr const char* kSpectra = "spectrum documents";
constexpr const char* kHelp = "help";
constexpr const char* kMain = "main window";

constexpr std::array<CommandInfo, kCommandCount> kInfo = {{
    {"FileOpenCommand", kFiles},
    {"FileCloseCommand", kFiles},
    {"FileSaveAsCommand", kFiles},
    {"PgSetupDialog", kPrinting},
    {"PrintSetupCommand", kPrinting},
    {"PrevPreviewCommand", kPrinting},
    {"PrintCommand", kPrinting},
    {"PrintCommand", kPrinting},
    {"MnFileExit_Click", kMain},
    {"WindowCmdCopyGraphics", kWindows},
    {"ClipCmdCopyData", kWindows},
    {"WavCmdCopyWaveform", kWaveforms},
    {"WavCmdDeleteActive", kWaveforms},
    {"WindowCmdToggleCursors", kWindows},
    {"WindowCmdToggleDataBlock", kWindows},
    {"WindowCmdToggleDescription", kWindows},
    {"WindowCmdGridDialog", kWindows},
    {"WavCmdActiveDialog", kWaveforms},
    {"WavCmdSingleCurve", kWaveforms},
    {"WavScaleCmdAllYScales", kWaveforms},
    {"ScrRatioCommand", kScreens},
    {"SequenceViewReplayCommand", kScreens},
    {"WindowCmdZoomIn", kWindows},
    {"WindowCmdZoomOut", kWindows},
    {"WindowCmdZoomReset", kWindows},
    {"MenuToggleToolBar", kMain},
    {"MenuToggleStatusBar", kMain},
    {"ScrGetScreensCommand", kScreens},
    {"WavCmdDisplayWaveforms", kWaveforms},
    {"SequenceReplayCommand", kScreens},
    {"MsgStartMultipleTransfer", kTransfers},
    {"MsgStartMultipleTransfer", kTransfers},
    {"WavCmdSendWaveform", kWaveforms},
    {"WavCmdSendWaveform", kWaveforms},
    {"SetGetSetupsCommand", kSetups},
    {"SetSendSetupsCommand", kSetups},
    {"InstrShowControlPanel", kLink},
    {"InstrShowConnectDialog", kLink},
    {"DialogToolsSpectrum", kSpectra},
    {"WindowCmdShowDescription", kWindows},
    {"ColorCmdOptions", kWindows},
    {"TitlesCmdDialog", kWindows},
    {"WindowCmdScaleDialog", kWindows},
    {"WindowCmdArrange", kWindows},
    {"WindowCmdArrange", kWindows},
    {"WindowCmdArrange", kWindows},
    {"WindowCmdToggleAutoTile", kWindows},
    {"WindowCmdArrange", kWindows},
    {"WindowCmdDefaultSize", kWindows},
    {"WindowCmdClose", kWindows},
    {"WindowCmdCloseAll", kWindows},
    {"HelpMenuCommand", kHelp},
    {"HelpMenuCommand", kHelp},
    {"HelpMenuCommand", kHelp},
    {"HelpMenuCommand", kHelp},
    {"HelpMenuCommand", kHelp},
    {"MenuWhatsThis", kMain},
    {"HelpMenuCommand", kHelp},
    {"HelpMenuCommand", kHelp},
    {"ScrGetActualCommand", kScreens},
    {"WavCmdReadInputs", kWaveforms},
    {"WavCmdReadInputs", kWaveforms},
    {"WavCmdReadInputs", kWaveforms},
    {"MenuStop", kMain},
    {"WindowActiveGoRecord", kWindows},
    {"WindowActiveGoRecord", kWindows},
}};

std::size_t indexOf(Cmd cmd) { return static_cast<std::size_t>(cmd); }

}  // namespace

CommandHooks& commandHooks() {
  static CommandHooks hooks;
  return hooks;
}

std::function<void()>& CommandWorker(Cmd cmd) { return commandHooks().worker.at(indexOf(cmd)); }

bool CommandAvailable(Cmd cmd) { return static_cast<bool>(CommandWorker(cmd)); }

QString CommandUnavailableReason(Cmd cmd) {
  if (CommandAvailable(cmd)) return {};
  return QStringLiteral("Not available in this version: needs the %1.")
      .arg(QLatin1String(kInfo.at(indexOf(cmd)).owner));
}

const char* CommandName(Cmd cmd) { return kInfo.at(indexOf(cmd)).name; }

void CommandRun(Cmd cmd) {
  // A copy: the worker may replace the registry's entry while it runs.
  const std::function<void()> worker = CommandWorker(cmd);
  if (!worker) return;
  RunProcedure(CommandName(cmd), worker);
}

}  // namespace zk
