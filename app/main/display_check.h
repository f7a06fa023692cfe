// A display that cannot be reached, or that refuses the program (an X server
// at its limit of clients), or a platform whose plugin is missing, makes the
// toolkit end the process with an abort while the application is built.
// Held around that construction, a DisplayRefusalCatch turns the abort into
// the program's own line on standard error, which says what the program
// knows (the display's name, the platform asked for), and the exit status
// kExitNoDisplay. It acts only while the application is being built: a
// fatal error after that keeps its abort, whenever the catch is let go.
#pragma once

namespace zk {

class DisplayRefusalCatch {
 public:
  // The command line the application will be built with.
  DisplayRefusalCatch(int argc, char** argv);
  // Gives the toolkit's fatal errors back their abort and core.
  ~DisplayRefusalCatch();
  DisplayRefusalCatch(const DisplayRefusalCatch&) = delete;
  DisplayRefusalCatch& operator=(const DisplayRefusalCatch&) = delete;
};

}  // namespace zk
