// An in-memory serial port for tests: the test feeds received bytes, limits
// how much a write is accepted, raises line errors and reads back what was
// sent and in which order the port was driven.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "serial_backend.h"

namespace zk::serial {

class FakeBackend final : public Backend {
 public:
  struct Port {
    std::string path;
    int32_t baud = 0;
    bool outputFlow = false;
    std::deque<unsigned char> incoming;
    std::string sent;
    std::size_t writeRoom = std::numeric_limits<std::size_t>::max();  // bytes it still takes
    // Written bytes stay queued in the driver until the test lets them leave
    // the line (lowers `queued`); a purge of output drops what is queued.
    bool queueWrites = false;
    std::size_t queued = 0;
    std::size_t dropped = 0;  // queued bytes that purges threw away
    int descriptor = -1;
    bool writeFails = false;
    bool readFails = false;
    bool errorsUnknown = false;  // takeErrors fails, as on a pseudo-terminal
    uint32_t errors = 0;
    std::vector<std::string> calls;  // "setUp", "change", "purge in", "purge out", ...
  };

  // An open of this path fails with `error`.
  void refuse(const std::string& path, int error) { refused_[path] = error; }

  // The port behind a handle, or the most recently opened one.
  Port& port(int handle);
  Port& last() { return port(lastHandle_); }
  bool isOpen(int handle) const { return ports_.count(handle) != 0; }
  int openCount() const { return static_cast<int>(ports_.size()); }

  int open(const std::string& path, int* error) override;
  void close(int handle) override;
  bool setUp(int handle, int32_t baud, FlowControl outputFlow) override;
  bool change(int handle, int32_t baud, FlowControl outputFlow) override;
  long read(int handle, void* data, std::size_t size) override;
  long write(int handle, const void* data, std::size_t size) override;
  long outputQueued(int handle) override;
  void purge(int handle, bool input, bool output) override;
  int descriptor(int handle) override;
  bool takeErrors(int handle, uint32_t* errors) override;

 private:
  std::map<int, Port> ports_;
  std::map<std::string, int> refused_;
  int nextHandle_ = 100;
  int lastHandle_ = -1;
};

}  // namespace zk::serial
