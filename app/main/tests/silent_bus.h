// A socket that takes every connection and never says a word: a session bus
// that has stopped or hangs, as the program meets it.
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <cstddef>
#include <cstring>

namespace zk::testing {

class SilentBus {
 public:
  // At a path, or with `abstract` at that name in the abstract namespace,
  // bound as the bus daemon binds it: the name's bytes and no more.
  explicit SilentBus(const QString& path, bool abstract = false) : path_(path), abstract_(abstract) {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    const std::size_t at = abstract ? 1 : 0;
    if (fd_ < 0 || at + static_cast<std::size_t>(name.size()) >= sizeof address.sun_path) return;
    std::memcpy(address.sun_path + at, name.constData(), static_cast<size_t>(name.size()));
    const auto length = abstract ? static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 +
                                                          static_cast<std::size_t>(name.size()))
                                 : static_cast<socklen_t>(sizeof address);
    listening_ =
        ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), length) == 0 && ::listen(fd_, 16) == 0;
  }
  ~SilentBus() {
    if (fd_ >= 0) ::close(fd_);
  }
  SilentBus(const SilentBus&) = delete;
  SilentBus& operator=(const SilentBus&) = delete;
  bool listening() const { return listening_; }
  QString address() const {
    return (abstract_ ? QStringLiteral("unix:abstract=") : QStringLiteral("unix:path=")) + path_;
  }
  // Somebody has connected and waits for a word.
  bool connectionWaits() const {
    pollfd listener{fd_, POLLIN, 0};
    return ::poll(&listener, 1, 0) > 0;
  }

 private:
  QString path_;
  bool abstract_ = false;
  int fd_ = -1;
  bool listening_ = false;
};

}  // namespace zk::testing
