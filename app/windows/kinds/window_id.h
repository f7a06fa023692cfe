// A window's number as a type of its own. The older operations take the
// number as a plain int16_t in varying places; new code takes a WindowId,
// first, so that it cannot be swapped silently with a kind, an index or a
// record number.
#pragma once

#include <cstdint>

namespace zk {

class WindowId {
 public:
  constexpr WindowId() = default;
  constexpr explicit WindowId(int16_t n) : n_(n) {}

  constexpr int16_t value() const { return n_; }
  // No window (0): what an operation that opened nothing answers.
  constexpr bool isNone() const { return n_ == 0; }

  friend constexpr bool operator==(WindowId, WindowId) = default;

 private:
  int16_t n_ = 0;
};

}  // namespace zk
