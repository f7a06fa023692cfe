/*
 * Holds the one command state, built at the first call.
 */
#include "link/commands/command_state.h"

namespace zk {

CommandState& commandState() {
  static CommandState state;
  return state;
}

}  // namespace zk
