// An element array locked for the lifetime of this object, seen as `T`s, with
// the number of whole elements its block holds, so that every index a caller
// passes can be checked before it is used.
#pragma once

#include <cstdint>

#include "zkbase.h"

namespace zk::spectrum {

template <typename T>
class LockedArray {
 public:
  explicit LockedArray(ElemsHandle* handle) : block_(handle ? *handle : 0) {}
  explicit operator bool() const { return static_cast<bool>(block_); }
  T* data() const { return block_.as<T>(); }
  int64_t capacity() const { return block_ ? int64_t{block_.size()} / int64_t{sizeof(T)} : 0; }
  T& operator[](int64_t i) const { return data()[i]; }

 private:
  ZkLockedBlock block_;
};

}  // namespace zk::spectrum
