// A pseudo-terminal pair: we keep the master side, the program under test
// opens the slave by its path as if it were a serial device.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zk::sim {

class Pty {
 public:
  // Throws std::runtime_error when the system gives no pseudo-terminal.
  Pty();
  ~Pty();
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;

  const std::string& slavePath() const { return slavePath_; }
  int master() const { return master_; }
  bool isOpen() const { return master_ >= 0; }

  // Non-blocking: the count moved, 0 when nothing waits or no room, -1 when
  // the pair is gone.
  long read(void* data, std::size_t size);
  long write(const void* data, std::size_t size);

  // Settings the program gave its side, seen through the master.
  int32_t slaveBaud() const;     // 0 when unknown
  bool slaveOutputFlow() const;  // IXON

  // Closes our side: the program sees its device vanish.
  void hangUp();

 private:
  int master_ = -1;
  int heldSlave_ = -1;
  std::string slavePath_;
};

}  // namespace zk::sim
