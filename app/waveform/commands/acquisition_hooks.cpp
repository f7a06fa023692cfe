/*
 * Keeps the single hook set that installers fill and fetches call.
 */
#include "waveform/commands/acquisition_hooks.h"

namespace zk {

AcquisitionHooks& acquisitionHooks() {
  static AcquisitionHooks hooks;
  return hooks;
}

}  // namespace zk
