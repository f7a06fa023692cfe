// The answer a time-out gave up on. An instrument that was slow, not deaf,
// still sends it; were it taken for the answer to the next command, that
// command would get the old answer and its own would be lost.
#pragma once

#include <cstdint>

namespace zk {

// An answer in parts (an acknowledge, then the reply) has ended only once
// the line stays quiet this long; one that keeps coming is drained for
// kMostDropMs at most.
inline constexpr int32_t kAnswerQuietMs = 200;
inline constexpr int32_t kMostDropMs = 10000;

// A time-out has given up after `ms`: the answer may follow within as long
// again, the short class at most.
void CommOweLateAnswer(int32_t ms);
// Nothing is owed any more (a port opened anew, input drained since).
void CommForgetLateAnswer();
// How much longer an answer given up on may still come; 0 when none is owed.
int32_t CommLateAnswerLeftMs();
// Waits for what is owed, while it may still come, and drops it with
// whatever follows it without a pause; true when anything was dropped.
// Nothing owed, it returns at once.
bool CommDropLateAnswer();
// Waits up to `beginMs` for an answer to begin and drops it with whatever
// follows it without a pause. True when anything was dropped.
bool CommDropAnswer(int32_t beginMs);

}  // namespace zk
