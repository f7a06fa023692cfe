#include "main/server_minimize.h"

#include "services/core/clock/clock.h"
#include "windows/forms/form_helpers.h"

namespace zk {
namespace {

// A platform answers a request within a few passes of the event loop; a user
// does not restore the window this soon after it went down.
constexpr int64_t kPlatformAnswerMs = 1000;

}  // namespace

void ServerMinimizeKeeper::noteRequest() { requestedAtMs_ = ClockSteadyMs(); }

bool ServerMinimizeKeeper::awaitingAnswer() const {
  return requestedAtMs_ >= 0 && ClockSteadyMs() - requestedAtMs_ < kPlatformAnswerMs;
}

void ServerMinimizeKeeper::check(QWidget* window, bool startupDone) {
  if (window == nullptr) return;
  if (window->isMinimized()) {
    // Minimized later than our own request: the platform can minimize.
    if (!awaitingAnswer()) refused_ = false;
    return;
  }
  if (awaitingAnswer()) {
    refused_ = true;
    requestedAtMs_ = -1;
    return;
  }
  if (refused_) return;
  if (FmMainResize(window, true, startupDone)) noteRequest();
}

}  // namespace zk
