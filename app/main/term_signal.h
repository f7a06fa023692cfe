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
