// What the library hangs on the caller's ZkFile between open (or create)
// and close: the colour list of the last colour table read, and what close
// needs to know to put a newly written file in place or drop it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "zkbase.h"

namespace zk::curve {

// Lives in an element array whose handle is ZkFile::state.
struct FileState {
  int32_t colourCount;  // colours in `colours`; 0 after open or create
  ElemsHandle colours;  // i32 0x00BBGGRR, 0 when none
  int16_t failed;       // -1 after a writer call that failed
  int32_t curveTotal;   // announced by the first writer call; -1 before it
  int32_t curvesWritten;
};

// A fresh state on the file; false when there is no memory for it.
bool attachState(ZkFile* file);
// The state of the file, or null when it has none.
FileState* lockState(ZkFile* file);
void unlockState(ZkFile* file);
// Frees the state and its colour list; the handle becomes 0.
void detachState(ZkFile* file);

// Replaces the colour list; false when there is no memory for it.
bool storeColours(ZkFile* file, const std::vector<int32_t>& colours);

// The state locked for the lifetime of this object.
class LockedState {
 public:
  explicit LockedState(ZkFile* file) : file_(file), state_(lockState(file)) {}
  ~LockedState() {
    if (state_) unlockState(file_);
  }
  LockedState(const LockedState&) = delete;
  LockedState& operator=(const LockedState&) = delete;
  FileState* operator->() const { return state_; }
  explicit operator bool() const { return state_ != nullptr; }

 private:
  ZkFile* file_;
  FileState* state_;
};

}  // namespace zk::curve
