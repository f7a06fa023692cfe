// A disk that cannot commit a file's bytes: while a FailingSync lives, the
// test program's fsync of a regular file under its folder fails with EIO.
// The program defines fsync itself and exports it, so the libraries it
// links or loads call this one too; every other fsync reaches the system.
#pragma once

#include <string>

namespace zk::test {

class FailingSync {
 public:
  explicit FailingSync(const std::string& folder);
  ~FailingSync();
  FailingSync(const FailingSync&) = delete;
  FailingSync& operator=(const FailingSync&) = delete;

  // How many fsync calls failed so far.
  int failures() const;
};

}  // namespace zk::test
