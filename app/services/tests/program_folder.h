// Tests that reach the real libraries bind them from the build's program
// folder (the test executable lives elsewhere).
#pragma once

#include "binding/library_binder.h"

namespace zk::test {

inline void useProgramFolder() { binding::setProgramFolder(ZK_TEST_PROGRAM_DIR); }

}  // namespace zk::test
