/*
 * Derives from a model and its firmware what the program may offer: memory counts, replay,
 * readings and the control form. InstrApplyModel stores the model and its capabilities in the
 * shared link state and then signals the change. It reads the firmware from that state, so the
 * firmware must be set before it is called.
 */
#include "link/identity/model_apply.h"

#include "link/identity/identity.h"
#include "services/core/events/program_events.h"

namespace zk {
namespace {

constexpr int16_t kWaveformSources = 4;
constexpr int16_t kM41Setups = 11;

}  // namespace

std::optional<ModelCapabilities> InstrCapabilitiesOf(InstrumentModel model, double firmware) {
  // screens, setups, waveform sources, replay, readings
  if (model == InstrumentModel::kNone) return ModelCapabilities{0, 0, 0, false, false};
  if (model == InstrumentModel::kM41) {
    const int16_t screens = firmware >= kFirmwareM41LargeMemory ? 11 : 3;
    return ModelCapabilities{screens, kM41Setups, kWaveformSources, false, true};
  }
  if (model == InstrumentModel::kM42 || model == InstrumentModel::kM43)
    return ModelCapabilities{21, 19, kWaveformSources, false, true};
  if (InstrIsP5xFirstGen(model)) return ModelCapabilities{1, 16, kWaveformSources, true, true};
  if (InstrIsNewGeneration(model)) {
    const int16_t screens = firmware >= kFirmwareNewGenScreens ? 18 : 1;
    return ModelCapabilities{screens, 16, kWaveformSources, true, true};
  }
  return std::nullopt;
}

void InstrApplyModel(InstrumentModel model) {
  LinkState& s = linkState();
  s.model = model;
  // The model has already changed at this point; a code without capabilities leaves the previous
  // model's set in place beside it.
  if (const auto caps = InstrCapabilitiesOf(model, s.firmware)) s.capabilities = *caps;
  // Emitted last, so that a directly connected slot reading the link state finds the new model and
  // capabilities.
  emit programEvents().modelIdentified();
}

ControlPanelForm InstrControlPanelFor(InstrumentModel model, double firmware) {
  // Tested first because the TOMO is a new-generation model too and would get the P5x form from
  // firmware 7.0 on.
  if (model == InstrumentModel::kP59Tomo) return ControlPanelForm::kRemoteTomo;
  if (InstrIsNewGeneration(model) && firmware >= kFirmwareNewGenRemote) return ControlPanelForm::kRemoteP5x;
  return ControlPanelForm::kControl;
}

void InstrShowControlPanel() {
  const LinkState& s = linkState();
  linkHooks().showControlPanel(InstrControlPanelFor(s.model, s.firmware));
}

}  // namespace zk
