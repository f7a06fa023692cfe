/*
 * Holds the program's single set of hooks, made with neutral functions on first use.
 */
#include "waveform/data/waveform_hooks.h"

namespace zk {

WaveformHooks& waveformHooks() {
  static WaveformHooks hooks;
  return hooks;
}

}  // namespace zk
