#include "main/automation/bus_probe.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace zk {
namespace {

// A value of an address, its %XX escapes undone; nothing when one is broken.
std::optional<std::string> unescaped(const std::string& value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '%') {
      out += value[i];
      continue;
    }
    if (i + 2 >= value.size()) return std::nullopt;
    const auto digit = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    const int high = digit(value[i + 1]);
    const int low = digit(value[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

// The socket one "unix:" address names; nothing for one the library cannot
// connect to (a server's "tmpdir", "dir" or "runtime", a broken value).
std::optional<std::string> unixSocketOf(const std::string& keys) {
  std::size_t from = 0;
  while (from <= keys.size()) {
    const std::size_t comma = std::min(keys.find(',', from), keys.size());
    const std::string pair = keys.substr(from, comma - from);
    from = comma + 1;
    const std::size_t equals = pair.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = pair.substr(0, equals);
    if (key != "path" && key != "abstract") continue;
    std::optional<std::string> value = unescaped(pair.substr(equals + 1));
    if (!value || value->empty()) return std::nullopt;
    return key == "path" ? *value : std::string(1, '\0') + *value;
  }
  return std::nullopt;
}

class Socket {
 public:
  explicit Socket(int fd) : fd_(fd) {}
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

enum class Reach { kRefused, kConnected, kBacklogFull };

Reach connectTo(const Socket& socket, const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (socket.fd() < 0 || path.size() >= sizeof address.sun_path) return Reach::kRefused;
  std::memcpy(address.sun_path, path.data(), path.size());
  const auto length =
      static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + (path.front() == '\0' ? 0 : 1));
  if (::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&address), length) == 0)
    return Reach::kConnected;
  // A listener that takes no connection now: the library's connect would
  // wait for it.
  if (errno == EAGAIN || errno == EINPROGRESS) return Reach::kBacklogFull;
  return Reach::kRefused;
}

// Waits for `fd` (or for nothing when it is -1) and for a request to end.
BusProbe waitForAnswer(int fd, int endFd, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd fds[2] = {{endFd, POLLIN, 0}, {fd, POLLIN, 0}};
    const int ready = ::poll(fds, 2, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return BusProbe::kNotSilent;
    if (fds[0].revents != 0) return BusProbe::kEnded;
    // A word, or the bus closing the connection: either way nobody waits.
    if (fds[1].revents != 0) return BusProbe::kNotSilent;
    if (ready == 0) return BusProbe::kSilent;
  }
}

}  // namespace

std::vector<std::string> SessionBusSockets(const char* address, const char* runtimeFolder) {
  std::vector<std::string> sockets;
  if (address == nullptr || *address == '\0') {
    // The library's own place for the user's bus, when it is the user's
    // socket; otherwise it starts a bus on demand, which answers.
    if (runtimeFolder == nullptr || *runtimeFolder == '\0') return sockets;
    const std::string path = std::string(runtimeFolder) + "/bus";
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == ::getuid())
      sockets.push_back(path);
    return sockets;
  }
  const std::string text(address);
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t end = std::min(text.find(';', from), text.size());
    const std::string entry = text.substr(from, end - from);
    from = end + 1;
    if (entry.empty()) continue;
    const std::size_t colon = entry.find(':');
    if (colon == std::string::npos) continue;
    if (entry.compare(0, colon, "unix") != 0) break;
    if (std::optional<std::string> socket = unixSocketOf(entry.substr(colon + 1))) sockets.push_back(*socket);
  }
  return sockets;
}

BusProbe ProbeSessionBus(int ms, int endFd) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (const std::string& path :
       SessionBusSockets(::getenv("DBUS_SESSION_BUS_ADDRESS"), ::getenv("XDG_RUNTIME_DIR"))) {
    const Socket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    switch (connectTo(socket, path)) {
      case Reach::kRefused:
        continue;  // the library tries the next address
      case Reach::kBacklogFull:
        return waitForAnswer(-1, endFd, deadline);
      case Reach::kConnected:
        break;
    }
    // The first words of every client: a bus that runs answers them with OK
    // or REJECTED at once.
    const std::string uid = std::to_string(::getuid());
    std::string greeting(1, '\0');
    greeting += "AUTH EXTERNAL ";
    for (const char c : uid) {
      static constexpr char kHex[] = "0123456789abcdef";
      greeting += kHex[(c >> 4) & 0xf];
      greeting += kHex[c & 0xf];
    }
    greeting += "\r\n";
    if (::send(socket.fd(), greeting.data(), greeting.size(), MSG_NOSIGNAL) < 0) return BusProbe::kNotSilent;
    return waitForAnswer(socket.fd(), endFd, deadline);
  }
  return BusProbe::kNotSilent;
}

}  // namespace zk
