// The readings a script asks for: fetched once, written as the reading text
// and, unless the script said otherwise, put on the clipboard.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace zk {

inline constexpr int16_t kReadingsGiven = 0;
inline constexpr int16_t kNoReadingGiven = 41;

// Reading numbers asked for, 0 where a place asks for none.
using RequestedReadings = std::array<int16_t, 32>;

// kReadingsGiven with the text of the requested readings that the
// instrument measures now (on the clipboard too when `toClipboard`), or
// kNoReadingGiven with the clipboard untouched.
int16_t MetGetReadingsForDde(const RequestedReadings& ids, bool toClipboard, QString& text);

}  // namespace zk
