/*
 * Fills the program's registries and hook tables with the waveform functions, among them one
 * worker for each command. The workers are only stored here and run later, when their command is
 * called. What they need from the moment, such as the active window, they look up at that time.
 */
#include "waveform/waveform_install.h"

#include <memory>

#include "services/core/events/program_events.h"
#include "services/core/settings/ini_sections.h"
#include "services/ui/commands/automation_workers.h"
#include "services/ui/commands/command_registry.h"
#include "services/ui/status/ready_state.h"
#include "waveform/commands/acquisition_hooks.h"
#include "waveform/commands/copy_waveform.h"
#include "waveform/commands/display_waveforms.h"
#include "waveform/commands/send_waveform.h"
#include "waveform/commands/source_selection.h"
#include "waveform/data/scale_setters.h"
#include "waveform/data/waveform_defaults.h"
#include "waveform/data/window_colours.h"
#include "waveform/dialogs/fm_wv_act.h"
#include "waveform/document/trace_copy.h"
#include "waveform/document/waveform_kind.h"
#include "waveform/selection/wv_select.h"
#include "waveform/waveform_file_face.h"
#include "waveform/waveform_rules.h"
#include "windows/table/window_table.h"

namespace zk {

void WaveformInstall() {
  WaveformRulesInstall();
  KindRegister(std::make_shared<WaveformFilingKind>());
  // The defaults are set before the settings section gets its reader, so values read later replace
  // them and not the other way round.
  WavResetDefaults();
  WavSourcesReset();
  settings::IniRegisterSection("Waveform", WavIniRead, WavIniWrite);
  // Static, so that the subscription object outlives this call; a plain local would be destroyed
  // on return.
  static EventSubscription modelIdentified;
  modelIdentified.connect(&ProgramEvents::modelIdentified, WavSourcesReset);
  acquisitionHooks().selectSources = WavShowSelectDialog;

  CommandWorker(Cmd::kDisplayWaveforms) = [] { WavCmdDisplayWaveforms(false); };
  CommandWorker(Cmd::kReadInputA) = [] { WavCmdReadInputs(kReadInputA); };
  CommandWorker(Cmd::kReadInputB) = [] { WavCmdReadInputs(kReadInputB); };
  CommandWorker(Cmd::kReadInputsAB) = [] { WavCmdReadInputs(kReadInputsAB); };
  CommandWorker(Cmd::kAllYScales) = WavScaleCmdAllYScales;
  // The worker takes an index from zero: command 1 passes 0, command 2 passes 1.
  CommandWorker(Cmd::kSendWaveform1) = [] { WavCmdSendWaveform(0); };
  CommandWorker(Cmd::kSendWaveform2) = [] { WavCmdSendWaveform(1); };
  CommandWorker(Cmd::kActiveWaveform) = WavCmdActiveDialog;
  CommandWorker(Cmd::kDeleteWaveform) = [] { WavCmdDeleteActive(false); };
  CommandWorker(Cmd::kCopyWaveform) = WavCmdCopyWaveform;
  CommandWorker(Cmd::kSingleCurve) = [] {
    StatSetBusy();
    WavToggleSingleCurve(WindowActiveGet());
    StatSetReady();
  };
  // The refill is handed on as a pointer to the caller's object, whereas the menu workers above
  // pass none.
  automationWorkers().wavReadInputs = [](int16_t selection, const ScriptRefill& refill) {
    return WavCmdReadInputs(selection, &refill);
  };
}

}  // namespace zk
