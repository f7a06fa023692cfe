/*
 * Keeps one set of hooks for the whole program, replaceable through the reference.
 */
#include "link/control/control_hooks.h"

namespace zk {

ControlHooks& controlHooks() {
  static ControlHooks hooks;
  return hooks;
}

}  // namespace zk
