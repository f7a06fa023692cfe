// How many description lines a window has: one box each on the form.
#pragma once

namespace zk {

inline constexpr int kDescrLines = 10;

}  // namespace zk
