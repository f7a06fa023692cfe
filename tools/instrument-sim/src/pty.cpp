#include "pty.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace zk::sim {

Pty::Pty() {
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
    if (master_ >= 0) ::close(master_);
    throw std::runtime_error("no pseudo-terminal available");
  }
  char name[128];
  if (::ptsname_r(master_, name, sizeof name) != 0) {
    ::close(master_);
    throw std::runtime_error("pseudo-terminal without a name");
  }
  slavePath_ = name;
  // Holding the slave open ourselves keeps the pair alive while the program
  // closes and reopens its side (once per rate it tries).
  heldSlave_ = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  // Raw from the start, so echo and CR translation never touch the bytes
  // before the program has set its side up.
  termios t{};
  if (::tcgetattr(master_, &t) == 0) {
    ::cfmakeraw(&t);
    ::tcsetattr(master_, TCSANOW, &t);
  }
}

Pty::~Pty() { hangUp(); }

long Pty::read(void* data, std::size_t size) {
  if (master_ < 0) return -1;
  const ssize_t n = ::read(master_, data, size);
  if (n >= 0) return n;
  // EIO only means that no slave descriptor is open at the moment.
  return errno == EAGAIN || errno == EINTR || errno == EIO ? 0 : -1;
}

long Pty::write(const void* data, std::size_t size) {
  if (master_ < 0) return -1;
  const ssize_t n = ::write(master_, data, size);
  if (n >= 0) return n;
  return errno == EAGAIN || errno == EINTR ? 0 : -1;
}

int32_t Pty::slaveBaud() const {
  termios t{};
  if (master_ < 0 || ::tcgetattr(master_, &t) != 0) return 0;
  switch (::cfgetospeed(&t)) {
    case B1200:
      return 1200;
    case B2400:
      return 2400;
    case B4800:
      return 4800;
    case B9600:
      return 9600;
    case B19200:
      return 19200;
    case B38400:
      return 38400;
    case B57600:
      return 57600;
    case B115200:
      return 115200;
    default:
      return 0;
  }
}

bool Pty::slaveOutputFlow() const {
  termios t{};
  return master_ >= 0 && ::tcgetattr(master_, &t) == 0 && (t.c_iflag & IXON) != 0;
}

void Pty::hangUp() {
  if (heldSlave_ >= 0) ::close(heldSlave_);
  if (master_ >= 0) ::close(master_);
  heldSlave_ = -1;
  master_ = -1;
}

}  // namespace zk::sim
