#include "spectrum/spectrum_rules.h"

#include "services/ui/commands/command_rules.h"

namespace zk {

void SpectrumRulesInstall() {
  // A spectrum is made from the traces of a waveform window.
  CommandRuleSet(Cmd::kToolsSpectrum, [](const RuleInput& in) {
    return RuleEnabled(in.windowActive && in.window.hasTraces && !in.window.isEmpty);
  });
}

}  // namespace zk
