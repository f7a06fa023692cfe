#include "main/main_hooks.h"

namespace zk {

LifecycleHooks& lifecycleHooks() {
  static LifecycleHooks hooks;
  return hooks;
}

MainWindowHooks& mainWindowHooks() {
  static MainWindowHooks hooks;
  return hooks;
}

}  // namespace zk
