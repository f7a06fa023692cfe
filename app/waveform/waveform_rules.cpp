#include "waveform/waveform_rules.h"

#include "services/ui/commands/command_rules.h"

namespace zk {
namespace {

// Traces of more than one input to choose from or to scale alike.
bool manyTraces(const RuleInput& in) {
  return in.windowActive && in.window.hasTraces && in.window.wavTraceCount > 1;
}

}  // namespace

void WaveformRulesInstall() {
  for (Cmd cmd : {Cmd::kDisplayWaveforms, Cmd::kReadInputA, Cmd::kReadInputB, Cmd::kReadInputsAB})
    CommandRuleSet(cmd, RuleWithKnownModel);
  for (Cmd cmd : {Cmd::kSendWaveform1, Cmd::kSendWaveform2}) {
    CommandRuleSet(cmd, [](const RuleInput& in) {
      return RuleEnabled(in.program.wavCanSendWaveform && in.known() && in.windowActive);
    });
  }
  CommandRuleSet(Cmd::kCopyWaveform, [](const RuleInput& in) {
    return RuleEnabled(in.window.hasTraces && in.window.wavHasOtherWindow);
  });
  CommandRuleSet(Cmd::kDeleteWaveform, [](const RuleInput& in) {
    return RuleEnabled(in.window.hasTraces && !in.window.wavWindowIsEmpty);
  });
  CommandRuleSet(Cmd::kActiveWaveform, [](const RuleInput& in) { return RuleEnabled(manyTraces(in)); });
  CommandRuleSet(Cmd::kAllYScales, [](const RuleInput& in) {
    return CommandState{manyTraces(in), manyTraces(in) && in.window.wavAllYScales, 0};
  });
  CommandRuleSet(Cmd::kSingleCurve, [](const RuleInput& in) {
    return CommandState{in.window.isWaveformNotReadings, in.window.wavSingleCurve, 0};
  });
}

}  // namespace zk
