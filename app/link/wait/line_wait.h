// The one way the link waits: a local event loop that runs until a condition
// holds, so timers, clicks and automation commands go on meanwhile. It wakes
// when the port's descriptor has something to say, when its own timers fire
// and when LinkWakeWaits is called (the link's inactivity timer fired, a line
// error was recorded, Cancel was pressed). Nothing sleeps and nothing spins.
// Each wait keeps its own deadline: a wait that starts while another runs
// (from a timer or an automation command) neither ends it nor is ended by it.
#pragma once

#include <cstdint>
#include <functional>

namespace zk {

struct WaitWatch {
  int descriptor = -1;   // watched for reading: bytes came, or the device went
  bool forRoom = false;  // also watched for writing: the port takes output again
  // Looks again after this long although nothing woke the wait, for a state
  // that gives no event (output leaving the driver's queue); 0 never.
  int32_t recheckMs = 0;
  // Called when the descriptor woke the wait but the condition still does
  // not hold, to find out why (a device that vanished reads as readable).
  std::function<void()> onIdleWake;
};

// Runs until `done` holds or `limitMs` has passed (a negative limit: no
// limit of its own). Returns done() as last seen.
bool LinkWaitUntil(const std::function<bool()>& done, const WaitWatch& watch, int32_t limitMs);
// Lets the event loop run for `ms` milliseconds.
void LinkWaitFor(int32_t ms);
// Makes every running wait look at its condition again.
void LinkWakeWaits();
// True once the program leaves its event loops (QCoreApplication::exit): no
// wait can run any more, so waits return at once and the link ends its
// exchanges instead of waiting for them.
bool LinkWaitsEnded();
// How many waits are running (nested ones included).
int LinkWaitDepth();

}  // namespace zk
