/*
 * Ties each command, by its enum value, to a worker slot filled at run time, a fixed name for
 * failure reports and the program part that owns it. A module installs a worker by assigning
 * through the reference that CommandWorker returns. From then on the command counts as available,
 * its unavailable reason is empty, and CommandRun passes the worker to RunProcedure under the
 * command's name.
 */
#include "services/ui/commands/command_registry.h"

#include "services/core/texts/lang.h"
#include "services/core/texts/lang_text_ids.h"
#include "services/ui/status/run_procedure.h"

namespace zk {
namespace {

struct CommandInfo {
  const char* name;
  // The part of the program that carries the command out.
  TextId owner;
};

constexpr TextId kFiles = lang_text::kPartFiles;
constexpr TextId kPrinting = lang_text::kPartPrinting;
constexpr TextId kWindows = lang_text::kPartWindows;
constexpr TextId kWaveforms = lang_text::kPartWaveforms;
constexpr TextId kScreens = lang_text::kPartScreens;
constexpr TextId kSetups = lang_text::kPartSetups;
constexpr TextId kTransfers = lang_text::kPartTransfers;
constexpr TextId kLink = lang_text::kPartLink;
constexpr TextId kSpectra = lang_text::kPartSpectra;
constexpr TextId kHelp = lang_text::kPartHelp;
constexpr TextId kMain = lang_text::kPartMain;

// The enum value is the index, so the rows must stand in the order of Cmd: kPrintAsk is 6 and
// kPrintActive is 7, and both find a PrintCommand row there. A new command needs its row at the
// same position. With a row too few the array still compiles, but later commands take their
// neighbour's name and owner, and the last name is null.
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

// Created on first use with empty slots, so a command stays unavailable until its worker is
// installed.
CommandHooks& commandHooks() {
  static CommandHooks hooks;
  return hooks;
}

// Returns the slot itself, not a copy: assigning to it installs a worker, and assigning an empty
// function takes it away again. kCount is one past the last slot, so at() throws std::out_of_range
// for it.
std::function<void()>& CommandWorker(Cmd cmd) { return commandHooks().worker.at(indexOf(cmd)); }

bool CommandAvailable(Cmd cmd) { return static_cast<bool>(CommandWorker(cmd)); }

// Names the owning part through LangNotAvailable, and tests the slot on each call, so the reason
// goes away once a worker is installed.
QString CommandUnavailableReason(Cmd cmd) {
  if (CommandAvailable(cmd)) return {};
  return LangNotAvailable(kInfo.at(indexOf(cmd)).owner);
}

const char* CommandName(Cmd cmd) { return kInfo.at(indexOf(cmd)).name; }

void CommandRun(Cmd cmd) {
  // A copy: the worker may replace the registry's entry while it runs.
  const std::function<void()> worker = CommandWorker(cmd);
  // Calling an empty std::function would throw std::bad_function_call, so a command without a
  // worker ends here.
  if (!worker) return;
  RunProcedure(CommandName(cmd), worker);
}

}  // namespace zk
