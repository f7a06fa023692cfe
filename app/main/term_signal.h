// SIGTERM, SIGHUP and SIGINT (a logout, a shutdown, a plain kill, a closed
// terminal, Ctrl+C) end the program in order, asking nobody: the signal only
// writes a byte into a pipe, and the UI thread, woken by that byte, does the
// work. A signal that was ignored when the program started (nohup, a
// script's background job) stays ignored.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace zk {

// Catches the signals (once per process): from then on a request to end
// waits in a pipe until a notifier reads it. The program calls this before
// anything can wait, long before its event loop runs.
void TermSignalCatch();
// Readable once a request to end has come; -1 before TermSignalCatch.
int TermSignalFd();

// Carries out the requests on the UI thread; the first one catches the
// signals if nothing has yet, and its end gives them back.
class TermSignalNotifier : public QObject {
 public:
  // `onTerm` runs on the UI thread once per signal received.
  explicit TermSignalNotifier(std::function<void()> onTerm, QObject* parent = nullptr);
  ~TermSignalNotifier() override;
  TermSignalNotifier(const TermSignalNotifier&) = delete;
  TermSignalNotifier& operator=(const TermSignalNotifier&) = delete;

 private:
  void drain();

  std::function<void()> onTerm_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace zk
