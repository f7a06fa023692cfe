// The answer a time-out gave up on. An instrument that was slow, not deaf,
// still sends it; were it taken for the answer to the next command, that
// command would get the old answer and its own would be lost.
#pragma once

#include <cstdint>

namespace zk {

// A time-out has given up after `ms`: the answer may follow within as long
// again.
void CommOweLateAnswer(int32_t ms);
// Nothing is owed any more (a port opened anew, input drained since).
void CommForgetLateAnswer();
// Waits for what is owed, while it may still come, and drops it with
// whatever follows it without a pause; true when anything was dropped.
// Nothing owed, it returns at once.
bool CommDropLateAnswer();

}  // namespace zk
