// The model the link identified, applied to the program: what the model can
// do (screens, setup memories, waveform sources, replay, meter readings) and
// the selections of the document kinds that depend on it, put back to their
// start. Also which control form suits the model.
#pragma once

#include <optional>

#include "link/comm/link_hooks.h"
#include "link/comm/link_state.h"

namespace zk {

// The capabilities of a model with a firmware version; nothing for a code
// that names no model the identify yields (-1 gives none at all).
std::optional<ModelCapabilities> InstrCapabilitiesOf(InstrumentModel model, double firmware);
// Model := `model`, its capabilities (a code with none keeps the ones it
// had), and every model-dependent selection reset.
void InstrApplyModel(InstrumentModel model);

ControlPanelForm InstrControlPanelFor(InstrumentModel model, double firmware);
// Opens the control form of the connected model.
void InstrShowControlPanel();

}  // namespace zk
