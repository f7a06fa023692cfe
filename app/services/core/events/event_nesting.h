// How deep the program is in event loops that run in the middle of other
// code: each local loop or pump that lets timers, clicks and automation
// commands run inside an operation counts one level while it runs. Code that
// began at one level knows that whatever runs deeper is not its own.
#pragma once

namespace zk {

int EventNestingDepth();

// One level deeper for as long as it lives.
class EventNestingScope {
 public:
  EventNestingScope();
  ~EventNestingScope();
  EventNestingScope(const EventNestingScope&) = delete;
  EventNestingScope& operator=(const EventNestingScope&) = delete;
};

}  // namespace zk
