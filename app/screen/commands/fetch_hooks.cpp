/*
 * Holds the one table of screen fetch hooks, built on first call.
 */
#include "screen/commands/fetch_hooks.h"

namespace zk {

ScreenFetchHooks& screenFetchHooks() {
  static ScreenFetchHooks hooks;
  return hooks;
}

}  // namespace zk
