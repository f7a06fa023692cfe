// The geometry entry a language stores for a control at id + 10000: up to
// four changes of left, top, width and height. Read from the text library;
// tests put entries of their own in its place (the English table has none).
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "zktexts.h"

namespace zk {

using CtrlSizeSource = std::function<int(TextId id, std::array<int32_t, 4>& values)>;

// The source in use; by default the text library's LngGetCtrlSize.
CtrlSizeSource& ctrlSizeSource();
// Reads the entry of id into values and returns how many were read.
int LangCtrlSize(TextId id, std::array<int32_t, 4>& values);

}  // namespace zk
