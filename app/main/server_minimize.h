// Keeps the main window minimized while the program serves other programs,
// without fighting a platform that cannot minimize. Some platforms (Wayland
// is one) answer every request to minimize with a window that reads "not
// minimized": asking again would loop, with a warning box each time. So a
// window that reads "not minimized" right after our own request is the
// platform's answer, not a restore the user made: it is left as it is, and
// no further request is made until the platform shows that it can minimize.
// The warning comes once for each restore the user made.
#pragma once

#include <QWidget>
#include <cstdint>

namespace zk {

class ServerMinimizeKeeper {
 public:
  // The window was just asked to show minimized (start-up in server mode).
  void noteRequest();
  // After a state or size change of the window, once the change has been
  // handled.
  void check(QWidget* window, bool startupDone);

 private:
  bool awaitingAnswer() const;

  int64_t requestedAtMs_ = -1;
  bool refused_ = false;
};

}  // namespace zk
