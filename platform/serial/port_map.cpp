#include "port_map.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <tuple>

extern char** environ;

namespace zk::serial {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFamilies[] = {"ttyS", "ttyUSB", "ttyACM"};

// Family rank and unit number of a device name, or false for other devices.
bool classify(const std::string& name, int* family, int* unit) {
  for (int f = 0; f < 3; ++f) {
    const std::string prefix = kFamilies[f];
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    auto [end, ec] = std::from_chars(first, last, *unit);
    if (ec != std::errc() || end != last) return false;
    *family = f;
    return true;
  }
  return false;
}

// The kernel lists every possible built-in UART; those it found no hardware
// for report type 0 and cannot be opened usefully.
bool isPhantomUart(const fs::path& entry) {
  std::ifstream in(entry / "type");
  int type = -1;
  return in >> type && type == 0;
}

bool parsePortNumber(const char* first, const char* last, int* number) {
  auto [end, ec] = std::from_chars(first, last, *number);
  return ec == std::errc() && end == last && *number >= kLowestPort && *number <= kHighestPort;
}

// The ZK_COM<n> variables that name a port: the one reading of the
// environment behind both opening a port and listing the ports, so that a
// listed port always opens the listed path. A number spelled several ways
// (ZK_COM7, ZK_COM07) takes the plain spelling's path, else the first found.
std::map<int, std::string> environmentPorts() {
  constexpr std::string_view kPrefix = "ZK_COM";
  std::map<int, std::string> ports;
  for (char** env = environ; env && *env; ++env) {
    const std::string_view entry = *env;
    const std::size_t eq = entry.find('=');
    if (entry.substr(0, kPrefix.size()) != kPrefix || eq == std::string_view::npos || eq + 1 == entry.size())
      continue;
    int number = 0;
    if (!parsePortNumber(entry.data() + kPrefix.size(), entry.data() + eq, &number)) continue;
    const std::string path(entry.substr(eq + 1));
    if (entry.substr(kPrefix.size(), eq - kPrefix.size()) == std::to_string(number))
      ports[number] = path;
    else
      ports.emplace(number, path);
  }
  return ports;
}

}  // namespace

PortMap::PortMap(std::string sysTtyDir, std::string devDir)
    : sysTtyDir_(std::move(sysTtyDir)), devDir_(std::move(devDir)) {}

bool PortMap::setOverride(int number, const std::string& path) {
  if (number < kLowestPort || number > kHighestPort) return false;
  if (path.empty()) {
    overrides_.erase(number);
  } else {
    overrides_[number] = path;
  }
  return true;
}

std::vector<std::string> PortMap::detected() const {
  std::vector<std::tuple<int, int, std::string>> found;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(sysTtyDir_, ec)) {
    const std::string name = e.path().filename().string();
    int family = 0;
    int unit = 0;
    if (!classify(name, &family, &unit)) continue;
    std::error_code ignored;
    if (!fs::exists(e.path() / "device", ignored)) continue;  // virtual consoles and the like
    if (family == 0 && isPhantomUart(e.path())) continue;
    found.emplace_back(family, unit, devDir_ + "/" + name);
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> paths;
  for (auto& f : found) paths.push_back(std::move(std::get<2>(f)));
  return paths;
}

std::string PortMap::pathFor(int number) const {
  if (number < kLowestPort || number > kHighestPort) return {};
  const std::map<int, std::string> environment = environmentPorts();
  if (auto it = environment.find(number); it != environment.end()) return it->second;
  if (auto it = overrides_.find(number); it != overrides_.end()) return it->second;
  const std::vector<std::string> paths = detected();
  return std::size_t(number) <= paths.size() ? paths[std::size_t(number) - 1] : std::string();
}

std::vector<PortEntry> PortMap::list() const {
  std::map<int, std::string> merged;
  const std::vector<std::string> paths = detected();
  for (std::size_t i = 0; i < paths.size() && i < std::size_t(kHighestPort); ++i) {
    merged[int(i) + 1] = paths[i];
  }
  for (const auto& [number, path] : overrides_) merged[number] = path;
  for (auto& [number, path] : environmentPorts()) merged[number] = std::move(path);
  std::vector<PortEntry> out;
  for (auto& [number, path] : merged) out.push_back({number, std::move(path)});
  return out;
}

PortMap& systemPortMap() {
  static PortMap map;
  return map;
}

}  // namespace zk::serial
