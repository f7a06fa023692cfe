// A socket that takes every connection and never says a word: a session bus
// that has stopped or hangs, as the program meets it.
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <cstring>

namespace zk::testing {

class SilentBus {
 public:
  explicit SilentBus(const QString& path) : path_(path) {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (fd_ < 0 || name.size() >= static_cast<qsizetype>(sizeof address.sun_path)) return;
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    listening_ = ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                 ::listen(fd_, 16) == 0;
  }
  ~SilentBus() {
    if (fd_ >= 0) ::close(fd_);
  }
  SilentBus(const SilentBus&) = delete;
  SilentBus& operator=(const SilentBus&) = delete;
  bool listening() const { return listening_; }
  QString address() const { return QStringLiteral("unix:path=") + path_; }
  // Somebody has connected and waits for a word.
  bool connectionWaits() const {
    pollfd listener{fd_, POLLIN, 0};
    return ::poll(&listener, 1, 0) > 0;
  }

 private:
  QString path_;
  int fd_ = -1;
  bool listening_ = false;
};

}  // namespace zk::testing
