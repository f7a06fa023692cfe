// Switches the process to a locale whose decimal separator is a comma, so
// tests can show that number texts do not depend on it. Machines often ship
// only the C locale; then one is compiled from the system's locale sources
// into a folder of this test program's own, removed when the program ends.
#pragma once

#include <stdlib.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace zk::test {

inline bool hasCommaDecimal(const char* name) {
  return std::setlocale(LC_ALL, name) != nullptr && std::localeconv()->decimal_point[0] == ',';
}

// The folder the locale is compiled into; empty when none could be made. A
// locale in use stays loaded after its files are gone.
class CompiledLocaleFolder {
 public:
  CompiledLocaleFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zk-test-locales-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~CompiledLocaleFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  CompiledLocaleFolder(const CompiledLocaleFolder&) = delete;
  CompiledLocaleFolder& operator=(const CompiledLocaleFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Returns false (and leaves the C locale) when no such locale can be had.
inline bool useCommaLocale() {
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"}) {
    if (hasCommaDecimal(name)) return true;
  }
  static const CompiledLocaleFolder folder;
  if (folder.path().empty()) return false;
  const std::string target = (folder.path() / "de_DE.UTF-8").string();
  if (!std::filesystem::exists(target)) {
    const std::string cmd = "localedef -i de_DE -f UTF-8 '" + target + "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0 && !std::filesystem::exists(target)) {
      std::setlocale(LC_ALL, "C");
      return false;
    }
  }
  setenv("LOCPATH", folder.path().c_str(), 1);
  if (hasCommaDecimal("de_DE.UTF-8")) return true;
  std::setlocale(LC_ALL, "C");
  return false;
}

}  // namespace zk::test
