// The folders where a toolkit keeps things for the user (the settings of
// its file dialog, its runtime folder), private to one test program: made
// in the temporary folder when the program starts and removed, with all
// that was written into them, when it ends. Tests leave nothing in the
// user's home or loose in the temporary folder.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace zk::test {

class PrivateUserFolders {
 public:
  PrivateUserFolders() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zk-test-user-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    root_ = pattern;
    use("XDG_CONFIG_HOME", "config", true);
    // A session's own runtime folder (a display server's socket may be in
    // it) is kept; only where there is none would the toolkit make one.
    use("XDG_RUNTIME_DIR", "runtime", false);
  }
  ~PrivateUserFolders() {
    std::error_code ec;
    if (!root_.empty()) std::filesystem::remove_all(root_, ec);
  }
  PrivateUserFolders(const PrivateUserFolders&) = delete;
  PrivateUserFolders& operator=(const PrivateUserFolders&) = delete;

 private:
  void use(const char* variable, const char* name, bool replace) {
    // An empty variable is none: the toolkit would make its own folder loose
    // in the temporary folder.
    const char* value = ::getenv(variable);
    if (!replace && value != nullptr && value[0] != '\0') return;
    const std::filesystem::path folder = root_ / name;
    std::error_code ec;
    std::filesystem::create_directory(folder, ec);
    // The runtime folder must be the user's alone.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
    ::setenv(variable, folder.c_str(), 1);
  }

  std::filesystem::path root_;
};

}  // namespace zk::test
