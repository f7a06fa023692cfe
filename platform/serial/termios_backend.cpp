// The serial back end on termios. Every descriptor is non-blocking: the
// program has one thread, and a read or write that waited would freeze it.
#include <fcntl.h>
#include <linux/major.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

#include "serial_backend.h"

namespace zk::serial {
namespace {

constexpr unsigned char kXon = 0x11;
constexpr unsigned char kXoff = 0x13;

speed_t speedOf(int32_t baud) {
  switch (baud) {
    case 50:
      return B50;
    case 75:
      return B75;
    case 110:
      return B110;
    case 134:
      return B134;
    case 150:
      return B150;
    case 200:
      return B200;
    case 300:
      return B300;
    case 600:
      return B600;
    case 1200:
      return B1200;
    case 1800:
      return B1800;
    case 2400:
      return B2400;
    case 4800:
      return B4800;
    case 9600:
      return B9600;
    case 19200:
      return B19200;
    case 38400:
      return B38400;
    case 57600:
      return B57600;
    case 115200:
      return B115200;
    case 230400:
      return B230400;
    default:
      return B0;
  }
}

void applyFlow(termios& t, FlowControl flow) {
  if (flow == FlowControl::kOn) t.c_iflag |= IXON;
  if (flow == FlowControl::kOff) t.c_iflag &= ~tcflag_t(IXON);
}

class TermiosBackend final : public Backend {
 public:
  int open(const std::string& path, int* error) override {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      *error = errno;
      return -1;
    }
    termios t{};
    if (::tcgetattr(fd, &t) != 0) {  // not a terminal device at all
      *error = errno;
      ::close(fd);
      return -1;
    }
    // The lock is our hold on the port: it ends with the process, however
    // the process ends. TIOCEXCL also keeps out programs that take no lock
    // (but not root). A real port forgets it on its last close; a
    // pseudo-terminal keeps it while its other side is open, so after a
    // killed run it would lock out our next start: there the lock alone holds.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      *error = errno == EWOULDBLOCK ? EBUSY : errno;
      ::close(fd);
      return -1;
    }
    if (!isPseudoTerminal(fd)) ::ioctl(fd, TIOCEXCL);
    Port& port = ports_[fd];
    port = Port{};
    port.hasCounters = ::ioctl(fd, TIOCGICOUNT, &port.counters) == 0;
    return fd;
  }

  void close(int handle) override {
    // The exclusive flag outlives our descriptor while someone else still
    // holds the device open; clear it so the next open of ours succeeds.
    ::ioctl(handle, TIOCNXCL);
    ports_.erase(handle);
    ::close(handle);
  }

  bool setUp(int handle, int32_t baud, FlowControl outputFlow) override {
    termios t{};
    if (::tcgetattr(handle, &t) != 0) return false;
    t.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | IGNPAR | PARMRK | INPCK | ISTRIP | INLCR | IGNCR | ICRNL |
                           IXOFF | IXANY | IUCLC | IMAXBEL);
    t.c_oflag &= ~tcflag_t(OPOST);
    t.c_lflag &= ~tcflag_t(ECHO | ECHONL | ECHOE | ECHOK | ICANON | ISIG | IEXTEN);
    t.c_cflag &= ~tcflag_t(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS | HUPCL);
    t.c_cflag |= CS8 | CREAD | CLOCAL;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    t.c_cc[VSTART] = kXon;
    t.c_cc[VSTOP] = kXoff;
    applyFlow(t, outputFlow);
    if (!setSpeed(t, baud) || ::tcsetattr(handle, TCSANOW, &t) != 0) return false;
    // A pseudo-terminal has no modem lines; that is no reason to fail.
    int lines = TIOCM_DTR | TIOCM_RTS;
    ::ioctl(handle, TIOCMBIS, &lines);
    return true;
  }

  bool change(int handle, int32_t baud, FlowControl outputFlow) override {
    termios t{};
    if (::tcgetattr(handle, &t) != 0) return false;
    applyFlow(t, outputFlow);
    return setSpeed(t, baud) && ::tcsetattr(handle, TCSANOW, &t) == 0;
  }

  long read(int handle, void* data, std::size_t size) override {
    const ssize_t n = ::read(handle, data, size);
    if (n >= 0) return n;
    if (errno == EAGAIN || errno == EINTR) return 0;
    noteFailure(handle);
    return -1;
  }

  long write(int handle, const void* data, std::size_t size) override {
    const ssize_t n = ::write(handle, data, size);
    if (n >= 0) return n;
    if (errno == EAGAIN || errno == EINTR) return 0;
    noteFailure(handle);
    return -1;
  }

  long outputQueued(int handle) override {
    int queued = 0;
    return ::ioctl(handle, TIOCOUTQ, &queued) == 0 && queued > 0 ? queued : 0;
  }

  void purge(int handle, bool input, bool output) override {
    if (input || output) ::tcflush(handle, input && output ? TCIOFLUSH : input ? TCIFLUSH : TCOFLUSH);
  }

  int descriptor(int handle) override { return handle; }

  bool takeErrors(int handle, uint32_t* errors) override {
    auto it = ports_.find(handle);
    if (it == ports_.end()) return false;
    Port& port = it->second;
    uint32_t found = 0;
    pollfd p{handle, POLLIN | POLLOUT, 0};
    if (port.failed || (::poll(&p, 1, 0) == 1 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)))) {
      found |= kDeviceError;
    }
    serial_icounter_struct now{};
    if (port.hasCounters && ::ioctl(handle, TIOCGICOUNT, &now) == 0) {
      const serial_icounter_struct& was = port.counters;
      if (now.brk != was.brk) found |= kBreak;
      if (now.frame != was.frame) found |= kFraming;
      if (now.overrun != was.overrun) found |= kOverrun;
      if (now.buf_overrun != was.buf_overrun) found |= kInputOverflow;
      if (now.parity != was.parity) found |= kParity;
      port.counters = now;
    } else if (found == 0) {
      return false;  // the driver keeps no counters (a pseudo-terminal)
    }
    port.failed = false;
    *errors = found;
    return true;
  }

 private:
  struct Port {
    serial_icounter_struct counters{};
    bool hasCounters = false;
    bool failed = false;  // a read or write failed since the last look
  };

  static bool isPseudoTerminal(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) return false;
    const unsigned int m = major(st.st_rdev);
    return (m >= UNIX98_PTY_SLAVE_MAJOR && m < UNIX98_PTY_SLAVE_MAJOR + UNIX98_PTY_MAJOR_COUNT) ||
           m == PTY_SLAVE_MAJOR;
  }

  static bool setSpeed(termios& t, int32_t baud) {
    const speed_t speed = speedOf(baud);
    return speed != B0 && ::cfsetispeed(&t, speed) == 0 && ::cfsetospeed(&t, speed) == 0;
  }

  void noteFailure(int handle) {
    if (auto it = ports_.find(handle); it != ports_.end()) it->second.failed = true;
  }

  std::map<int, Port> ports_;
};

}  // namespace

Backend& systemBackend() {
  static TermiosBackend backend;
  return backend;
}

std::string errorText(int error) {
  char buffer[256];
  // GNU strerror_r returns the text, which may or may not be in the buffer.
  return ::strerror_r(error, buffer, sizeof buffer);
}

}  // namespace zk::serial
