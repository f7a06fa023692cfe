/*
 * Keeps a FileState in an element array whose handle hangs on the caller's ZkFile. The calls after
 * attachState find nothing until it has run. lockState leaves the lock to its caller, so
 * storeColours goes through LockedState, which unlocks on each return.
 */
#include "file_state.h"

#include <cstring>

namespace zk::curve {

bool attachState(ZkFile* file) {
  ElemsHandle handle = 0;
  if (GenElemsAlloc(&handle, 1, static_cast<int16_t>(sizeof(FileState)), 0) != 0) return false;
  auto* state = static_cast<FileState*>(GenElemsLock(&handle));
  if (state == nullptr) {
    GenElemsFree(&handle);
    return false;
  }
  std::memset(state, 0, sizeof *state);
  state->curveTotal = -1;
  GenElemsUnlock(&handle);
  file->state = handle;
  return true;
}

FileState* lockState(ZkFile* file) {
  if (file->state == 0 || MemSize(file->state) < sizeof(FileState)) return nullptr;
  return static_cast<FileState*>(GenElemsLock(&file->state));
}

void unlockState(ZkFile* file) { GenElemsUnlock(&file->state); }

void detachState(ZkFile* file) {
  if (FileState* state = lockState(file)) {
    // The list's handle is stored inside the state, so it must be freed before the state goes.
    GenElemsFree(&state->colours);
    unlockState(file);
  }
  GenElemsFree(&file->state);
}

bool storeColours(ZkFile* file, const std::vector<int32_t>& colours) {
  LockedState state(file);
  if (!state) return false;
  // The count drops first, so a failed allocation cannot leave a count without its colours.
  state->colourCount = 0;
  if (colours.empty()) {
    GenElemsFree(&state->colours);
    return true;
  }
  const auto n = static_cast<int32_t>(colours.size());
  if (GenElemsAlloc(&state->colours, n, 4, 0) != 0) return false;
  ZkLockedBlock list(state->colours);
  if (!list || list.size() < colours.size() * 4) return false;
  std::memcpy(list.data(), colours.data(), colours.size() * 4);
  state->colourCount = n;
  return true;
}

}  // namespace zk::curve
