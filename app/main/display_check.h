// A display that cannot be reached, or that refuses the program (an X server
// at its limit of clients), makes the toolkit end the process with an abort
// while the application is built. Held around that construction, a
// DisplayRefusalCatch turns the abort into the program's own line on
// standard error and the exit status kExitNoDisplay.
#pragma once

namespace zk {

class DisplayRefusalCatch {
 public:
  DisplayRefusalCatch();
  // Gives the toolkit's fatal errors back their abort and core.
  ~DisplayRefusalCatch();
  DisplayRefusalCatch(const DisplayRefusalCatch&) = delete;
  DisplayRefusalCatch& operator=(const DisplayRefusalCatch&) = delete;
};

}  // namespace zk
