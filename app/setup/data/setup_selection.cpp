/*
 * Keeps the shared choice of memories and answers from the link state what the connected model
 * offers.
 */
#include "setup/data/setup_selection.h"

#include "link/comm/link_state.h"
#include "link/control/control_commands.h"

namespace zk {
namespace {

constexpr double kDirectFirmware = 2.0;

}  // namespace

SetupFlags& setupSelection() {
  // The first use starts as SetResetSelection() leaves it, with flag 0 alone set, so the active
  // setup is chosen by default.
  static SetupFlags flags = [] {
    SetupFlags f{};
    f[0] = true;
    return f;
  }();
  return flags;
}

void SetResetSelection() {
  SetupFlags& f = setupSelection();
  f.fill(false);
  f[0] = true;
  CntrlSetupMemoryNumber() = 1;
}

int16_t SetupMemoryCount() { return linkState().capabilities.setupCount; }

bool SetDirectMode() {
  const LinkState& s = linkState();
  return ModelFamilyOf(s.model) == ModelFamily::kM4x && s.firmware >= kDirectFirmware;
}

}  // namespace zk
