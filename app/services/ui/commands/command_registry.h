// Every menu item, popup item and tool button of the main window runs one
// command, and every command reaches its worker through this one registry.
// A command whose worker has not been installed is shown disabled, with the
// reason in its tips, rather than hidden or run as a dummy.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace zk {

enum class Cmd : int16_t {
  kFileOpen,
  kFileClose,
  kFileSaveAs,
  kPageSetup,
  kPrintSetup,
  kPrintPreview,
  kPrintAsk,     // File > Print: asks which windows
  kPrintActive,  // tool button: the active window at once
  kExit,
  kCopyGraphics,
  kCopyData,
  kCopyWaveform,
  kDeleteWaveform,
  kToggleCursors,
  kToggleDataBlock,
  kToggleDescription,
  kGridDialog,
  kActiveWaveform,
  kSingleCurve,
  kAllYScales,
  kRatio,
  kViewReplay,
  kZoomIn,
  kZoomOut,
  kZoomReset,
  kToggleToolBar,
  kToggleStatusBar,
  kDisplayScreens,
  kDisplayWaveforms,
  kDisplayReplay,
  kMeterReadings,
  kTransferMode,
  kSendWaveform1,
  kSendWaveform2,
  kDisplaySetups,
  kSendSetups,
  kControlPanel,
  kConnectDialog,
  kToolsSpectrum,
  kAddDescription,
  kColors,
  kTitles,
  kScales,
  kCascade,
  kTileHorizontal,
  kTileVertical,
  kAutoTile,
  kArrangeIcons,
  kDefaultSize,
  kWindowClose,
  kWindowCloseAll,
  kHelpContents,
  kHelpIndex,
  kHelpFind,
  kHelpGettingStarted,
  kHelpHowTo,
  kWhatsThis,
  kHelpSupport,
  kAbout,
  kActualScreen,
  kReadInputA,
  kReadInputB,
  kReadInputsAB,
  kStop,
  kPreviousRecord,
  kNextRecord,
  kCount
};
inline constexpr std::size_t kCommandCount = static_cast<std::size_t>(Cmd::kCount);

// The workers by command, installed by the modules that do the work; until
// then a command is disabled.
struct CommandHooks {
  std::array<std::function<void()>, kCommandCount> worker;
};
CommandHooks& commandHooks();

std::function<void()>& CommandWorker(Cmd cmd);
bool CommandAvailable(Cmd cmd);
// Why an unavailable command is disabled; empty when it is available.
QString CommandUnavailableReason(Cmd cmd);
// Runs the worker as a top-level procedure (failures are reported); does
// nothing for an unavailable command.
void CommandRun(Cmd cmd);
// The name under which failures of the command are reported.
const char* CommandName(Cmd cmd);

}  // namespace zk
