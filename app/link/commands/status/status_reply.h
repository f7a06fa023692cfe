// The reply lines of the mode and replay queries.
#pragma once

#include <cstdint>

#include "services/core/general/bytes.h"

namespace zk {

// Operating modes (P5x and R3x) and the unknown mode.
inline constexpr int16_t kModeUnknown = -1;
inline constexpr int16_t kModeScope = 0;
inline constexpr int16_t kModeMeter = 1;

// The mode the mode query's reply names; kModeUnknown for an empty reply or
// a number that names none.
int16_t InstrModeOfInfo(const ByteArray& info);
// The code "IM" sends for a mode; empty for a mode without one.
const char* InstrModeCode(int16_t mode);
// The two numbers of the "RP" reply, each after its leading blanks, limited
// to 16 bits; false when the reply has no comma.
bool InstrParseReplay(const ByteArray& reply, int16_t& first, int16_t& second);

}  // namespace zk
