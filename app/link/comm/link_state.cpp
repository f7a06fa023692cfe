/*
 * Holds the single link state, created on first use.
 */
#include "link/comm/link_state.h"

namespace zk {

LinkState& linkState() {
  static LinkState state;
  return state;
}

}  // namespace zk
