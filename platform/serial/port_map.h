// Which device path a port number (COM1 is 1) stands for. By default the
// serial devices that exist are numbered from 1 in a stable order (ttyS,
// then ttyUSB, then ttyACM, each by its own number), so a USB adapter keeps
// its number while the built-in ports stay. The settings can point a number
// elsewhere, and the environment variable ZK_COM<n> wins over both, so that
// tests and a simulated instrument can take any number.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace zk::serial {

constexpr int kLowestPort = 1;
constexpr int kHighestPort = 255;

struct PortEntry {
  int number;
  std::string path;
};

class PortMap {
 public:
  // The folders are parameters so that tests can lay out a fake system.
  explicit PortMap(std::string sysTtyDir = "/sys/class/tty", std::string devDir = "/dev");

  // False for a number outside 1..255; an empty path clears the override.
  bool setOverride(int number, const std::string& path);
  // Empty when the number names no device.
  std::string pathFor(int number) const;
  // Every number that names a device, ascending, with its path.
  std::vector<PortEntry> list() const;

 private:
  std::vector<std::string> detected() const;

  std::string sysTtyDir_;
  std::string devDir_;
  std::map<int, std::string> overrides_;
};

// The map the port layer uses.
PortMap& systemPortMap();

}  // namespace zk::serial
