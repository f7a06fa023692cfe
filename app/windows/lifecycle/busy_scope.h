// A command's busy state for a scope: begun when the scope starts and ended
// when it is left, also by an exception.
#pragma once

#include "services/ui/status/ready_state.h"

namespace zk {

class BusyScope {
 public:
  BusyScope() { StatSetBusy(); }
  ~BusyScope() { StatSetReady(); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
};

}  // namespace zk
