/*
 * Translates between the instrument's mode numbers and the program's, and splits the replay reply
 * into two numbers. Both mode directions search one small table, so a mode added there is known to
 * the query and to the "IM" command alike. Nothing here talks to the instrument or keeps state.
 */
#include "link/commands/status/status_reply.h"

#include <algorithm>
#include <limits>

namespace zk {
namespace {

struct ModeEntry {
  int16_t mode;
  int32_t reply;  // the number the mode query gives, also the code "IM" sends
  const char* code;
};

// The two numberings differ at the start: reply 1 is mode 0 and reply 2 is mode 1, while from 3 on
// they agree.
constexpr ModeEntry kModes[] = {{0, 1, "1"},    {1, 2, "2"},    {3, 3, "3"},
                                {10, 10, "10"}, {11, 11, "11"}, {12, 12, "12"}};

int16_t clamp16(int32_t v) {
  return static_cast<int16_t>(
      std::clamp<int32_t>(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

// The frame shown counts down from 0, so its sign belongs to it.
int32_t signedNumber(const ByteArray& bytes) {
  // Blanks go first, since the sign is looked for only in the first byte: " -3" becomes "-3", then
  // 3, then -3.
  const ByteArray trimmed = GeneralBytesTrimLeft(bytes);
  if (!trimmed.empty() && trimmed.front() == '-')
    return -GeneralBytesParseNumber(ByteArray(trimmed.begin() + 1, trimmed.end()));
  return GeneralBytesParseNumber(trimmed);
}

}  // namespace

int16_t InstrModeOfInfo(const ByteArray& info) {
  if (info.empty()) return kModeUnknown;
  const int32_t n = GeneralBytesParseNumber(info);
  for (const ModeEntry& e : kModes) {
    if (e.reply == n) return e.mode;
  }
  return kModeUnknown;
}

const char* InstrModeCode(int16_t mode) {
  for (const ModeEntry& e : kModes) {
    if (e.mode == mode) return e.code;
  }
  return "";
}

bool InstrParseReplay(const ByteArray& reply, int16_t& first, int16_t& second) {
  const int32_t comma = GeneralBytesFind(0, reply, ',');
  // The outputs are left untouched without a comma. Only the first comma splits the reply, and one
  // at the very end leaves the second part empty.
  if (comma < 0) return false;
  const ByteArray before(reply.begin(), reply.begin() + comma);
  const ByteArray after(reply.begin() + comma + 1, reply.end());
  first = clamp16(signedNumber(before));
  second = clamp16(signedNumber(after));
  return true;
}

}  // namespace zk
