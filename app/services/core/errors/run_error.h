// The one exception type of the program: an unexpected run-time error with a
// number and a description. Each top-level procedure catches it and reports
// it as a program failure; libraries never throw, they return a status.
#pragma once

#include <stdexcept>
#include <string>

namespace zk {

class RunError : public std::runtime_error {
 public:
  RunError(int number, const std::string& description) : std::runtime_error(description), number_(number) {}
  int number() const { return number_; }

 private:
  int number_;
};

// Numbers of the run-time errors the program raises itself.
namespace run_error {
inline constexpr int kLibraryNotLoaded = 48;
inline constexpr int kExportNotFound = 453;
}  // namespace run_error

}  // namespace zk
