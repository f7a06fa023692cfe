/*
 * Holds the one set of hooks that callers share, made at first use.
 */
#include "windows/descr/descr_hooks.h"

namespace zk {

DescrHooks& descrHooks() {
  static DescrHooks hooks;
  return hooks;
}

}  // namespace zk
