// Tests that reach the real libraries bind them from the build's program
// folder (the test executable lives elsewhere).
#pragma once

#include <QTemporaryDir>
#include <filesystem>
#include <string>

#include "services/core/binding/library_binder.h"

namespace zk::test {

inline void useProgramFolder() { binding::setProgramFolder(ZK_TEST_PROGRAM_DIR); }

// A program folder of the test's own holding links to the nine built
// libraries, so that a test can remove or spoil one. The binder looks there
// until the folder goes out of scope.
class LinkedProgramFolder {
 public:
  LinkedProgramFolder() {
    for (const char* name : kLibraries) link(name);
    binding::setProgramFolder(dir_.path().toStdString());
  }
  ~LinkedProgramFolder() { useProgramFolder(); }
  LinkedProgramFolder(const LinkedProgramFolder&) = delete;
  LinkedProgramFolder& operator=(const LinkedProgramFolder&) = delete;

  std::filesystem::path file(const char* name) const {
    return std::filesystem::path(dir_.path().toStdString()) / name;
  }
  // Puts the link to the built library back in place of whatever is there.
  void link(const char* name) const {
    std::filesystem::remove_all(file(name));
    std::filesystem::create_symlink(std::filesystem::path(ZK_TEST_PROGRAM_DIR) / name, file(name));
  }

  static constexpr const char* kLibraries[] = {"libzkbase.so",  "libzksignal.so", "libzkspectrum.so",
                                               "libzktexts.so", "libzkpict.so",   "libzktrace.so",
                                               "libzktable.so", "libzksheet.so",  "libzksections.so"};

 private:
  QTemporaryDir dir_;
};

}  // namespace zk::test
