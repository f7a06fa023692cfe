// Switches the process to a locale whose decimal separator is a comma, so
// tests can show that number texts do not depend on it. Machines often ship
// only the C locale; then one is compiled from the system's locale sources
// into a temporary folder.
#pragma once

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace zk::test {

inline bool hasCommaDecimal(const char* name) {
  return std::setlocale(LC_ALL, name) != nullptr && std::localeconv()->decimal_point[0] == ',';
}

// Returns false (and leaves the C locale) when no such locale can be had.
inline bool useCommaLocale() {
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"}) {
    if (hasCommaDecimal(name)) return true;
  }
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zk-test-locales";
  std::filesystem::create_directories(dir);
  const std::string target = (dir / "de_DE.UTF-8").string();
  if (!std::filesystem::exists(target)) {
    const std::string cmd = "localedef -i de_DE -f UTF-8 '" + target + "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0 && !std::filesystem::exists(target)) {
      std::setlocale(LC_ALL, "C");
      return false;
    }
  }
  setenv("LOCPATH", dir.c_str(), 1);
  if (hasCommaDecimal("de_DE.UTF-8")) return true;
  std::setlocale(LC_ALL, "C");
  return false;
}

}  // namespace zk::test
