// The geometry entry a language stores for a control at id + 10000: up to
// four changes of left, top, width and height. Read from the text library;
// tests put entries of their own in its place (the English table has none).
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "zktexts.h"

namespace zk {

// The text library's entry of id in values; returns how many were read.
int LibraryCtrlSize(TextId id, std::array<int32_t, 4>& values);

struct LocalizeHooks {
  std::function<int(TextId id, std::array<int32_t, 4>& values)> ctrlSize = LibraryCtrlSize;
};
LocalizeHooks& localizeHooks();

// Reads the entry of id into values and returns how many were read.
int LangCtrlSize(TextId id, std::array<int32_t, 4>& values);

}  // namespace zk
