// What every picture fuzz target checks beyond the sanitizers: a call ends
// with as many movable blocks alive as before it (everything it handed out
// freed again), and the promises of each export hold.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "zkbase.h"

namespace zkfuzz {

inline void check(bool ok) {
  if (!ok) std::abort();
}

class BlockBalance {
 public:
  BlockBalance() : before_(MemBlockCount()) {}
  ~BlockBalance() { check(MemBlockCount() == before_); }
  BlockBalance(const BlockBalance&) = delete;
  BlockBalance& operator=(const BlockBalance&) = delete;

 private:
  uint32_t before_;
};

// The decoders take 16-bit lengths.
inline int16_t shortLength(size_t size) { return int16_t(size > 32767 ? 32767 : size); }

}  // namespace zkfuzz
