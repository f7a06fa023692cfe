/*
 * Connects spectra to the rest of the program in one call: command rule, window kind, settings,
 * trace events, the Tools command and the two dialogs. The kind registered is the filing one, so
 * spectrum windows can also be written to and read from document files. The dialogs are reached
 * through hooks, which keeps the command code from calling the forms directly.
 */
#include "spectrum/spectrum_install.h"

#include <memory>

#include "services/core/events/program_events.h"
#include "services/core/settings/ini_sections.h"
#include "services/ui/commands/command_registry.h"
#include "spectrum/commands/spectrum_commands.h"
#include "spectrum/commands/tools_spectrum.h"
#include "spectrum/data/spectrum_defaults.h"
#include "spectrum/dialogs/fm_sp_color.h"
#include "spectrum/dialogs/fm_sp_scale.h"
#include "spectrum/document/spectrum_source.h"
#include "spectrum/kind/spectrum_kind.h"
#include "spectrum/spectrum_file_face.h"
#include "spectrum/spectrum_rules.h"
#include "waveform/waveform_access.h"

namespace zk {

void SpectrumInstall() {
  SpectrumRulesInstall();
  KindRegister(std::make_shared<spectrum::SpectrumFilingKind>());
  spectrum::FftResetDefaults();
  settings::IniRegisterSection("Spectrum", spectrum::FftIniRead, spectrum::FftIniWrite);
  // A spectrum follows the trace it was made from.
  static EventSubscription traceChanged, traceClosing;
  // The subscriptions are static, so they outlast this call and the handlers stay connected.
  traceChanged.connect(&ProgramEvents::traceChanged, spectrum::FftRecalcForTrace);
  traceClosing.connect(&ProgramEvents::traceClosing, spectrum::FftDetachTrace);
  CommandWorker(Cmd::kToolsSpectrum) = spectrum::DialogToolsSpectrum;
  spectrum::spectrumDialogHooks().scaleDialog = [](int16_t w) { spectrum::FmSpScaleShow(w); };
  spectrum::spectrumDialogHooks().colourDialog = spectrum::FmSpColorShow;
}

}  // namespace zk
