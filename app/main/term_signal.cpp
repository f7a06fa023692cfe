#include "main/term_signal.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iterator>

namespace zk {
namespace {

// [0] is written by the signal handler, [1] read by the UI thread.
int g_pipe[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
struct sigaction g_previous[std::size(kSignals)]{};
// A signal the program was started with ignored (nohup, a script's
// background job) stays ignored: whoever started it asked for that.
bool g_caught[std::size(kSignals)]{};
// A notifier reads the pipe.
bool g_notified = false;

void onSignal(int) {
  const int saved = errno;
  const char byte = 't';
  // Nothing else is safe in a signal handler; a full pipe already carries a
  // pending request.
  [[maybe_unused]] const ssize_t n = ::write(g_pipe[0], &byte, 1);
  errno = saved;
}

}  // namespace

void TermSignalCatch() {
  if (g_pipe[0] >= 0) return;
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0) {
    g_pipe[0] = g_pipe[1] = -1;
    return;
  }
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    g_caught[i] = ::sigaction(kSignals[i], nullptr, &g_previous[i]) == 0 &&
                  g_previous[i].sa_handler != SIG_IGN && ::sigaction(kSignals[i], &action, nullptr) == 0;
  }
}

int TermSignalFd() { return g_pipe[1]; }

TermSignalNotifier::TermSignalNotifier(std::function<void()> onTerm, QObject* parent)
    : QObject(parent), onTerm_(std::move(onTerm)) {
  if (g_notified) return;  // one notifier per process
  TermSignalCatch();
  if (g_pipe[1] < 0) return;
  g_notified = true;
  // A request that came before waits in the pipe: the first event loop
  // carries it out.
  notifier_ = std::make_unique<QSocketNotifier>(g_pipe[1], QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { drain(); });
}

TermSignalNotifier::~TermSignalNotifier() {
  if (!notifier_) return;
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    if (g_caught[i]) ::sigaction(kSignals[i], &g_previous[i], nullptr);
    g_caught[i] = false;
  }
  notifier_.reset();
  ::close(g_pipe[0]);
  ::close(g_pipe[1]);
  g_pipe[0] = g_pipe[1] = -1;
  g_notified = false;
}

void TermSignalNotifier::drain() {
  char bytes[16];
  bool any = false;
  while (::read(g_pipe[1], bytes, sizeof bytes) > 0) any = true;
  if (any && onTerm_) onTerm_();
}

}  // namespace zk
