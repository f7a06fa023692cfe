/*
 * Registers functions that yield facts about a window or the program, then gives each command a
 * rule that works out its state from such facts. The rules look only at their RuleInput and never
 * call the waveform store themselves. A fact must be registered and read under the same key
 * constant.
 */
#include "waveform/waveform_rules.h"

#include "services/ui/commands/command_rules.h"
#include "waveform/commands/send_waveform.h"
#include "waveform/data/scale_setters.h"
#include "waveform/data/trace_lifecycle.h"
#include "waveform/data/waveform_store.h"
#include "waveform/data/window_colours.h"

namespace zk {
namespace {

// Traces of more than one input to choose from or to scale alike.
bool manyTraces(const RuleInput& in) {
  // The tests stop at the first false one, so the count is read only for an active window with
  // traces. A count of 1 gives false, 2 gives true.
  return in.windowActive && in.window.hasTraces && in.window.kind.get(kWavFactTraceCount) > 1;
}

}  // namespace

void WaveformRulesInstall() {
  KindWindowFactRegister(kWavFactTraceCount, WavWindowTraceCount);
  KindWindowFactRegister(kWavFactHasOtherWindow, WavHasOtherWindow);
  KindWindowFactRegister(kWavFactAllYScales, WavScaleAllYScales);
  KindWindowFactRegister(kWavFactSingleCurve, WavWindowSingleCurve);
  KindProgramFactRegister(kWavFactCanSend, WavCanSendWaveform);
  for (Cmd cmd : {Cmd::kDisplayWaveforms, Cmd::kReadInputA, Cmd::kReadInputB, Cmd::kReadInputsAB})
    CommandRuleSet(cmd, RuleWithKnownModel);
  for (Cmd cmd : {Cmd::kSendWaveform1, Cmd::kSendWaveform2}) {
    CommandRuleSet(cmd, [](const RuleInput& in) {
      return RuleEnabled(in.program.kind.has(kWavFactCanSend) && in.known() && in.windowActive);
    });
  }
  CommandRuleSet(Cmd::kCopyWaveform, [](const RuleInput& in) {
    return RuleEnabled(in.window.hasTraces && in.window.kind.has(kWavFactHasOtherWindow));
  });
  CommandRuleSet(Cmd::kDeleteWaveform,
                 [](const RuleInput& in) { return RuleEnabled(in.window.hasTraces && !in.window.isEmpty); });
  CommandRuleSet(Cmd::kActiveWaveform, [](const RuleInput& in) { return RuleEnabled(manyTraces(in)); });
  // With a single trace both values are false, even if the window's own switch is on.
  CommandRuleSet(Cmd::kAllYScales, [](const RuleInput& in) {
    return CommandState{manyTraces(in), manyTraces(in) && in.window.kind.has(kWavFactAllYScales), 0};
  });
  // Here the switch is passed on as it stands, whatever the first value is.
  CommandRuleSet(Cmd::kSingleCurve, [](const RuleInput& in) {
    return CommandState{in.window.isWaveformNotReadings, in.window.kind.has(kWavFactSingleCurve), 0};
  });
}

}  // namespace zk
