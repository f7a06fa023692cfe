/*
 * Maps reading numbers to slots by fixed rules, without any state. Outside script commands, slots
 * 1 to 31 belong to one number each, and every other number falls to slot 32.
 */
#include "meter/data/reading_slots.h"

namespace zk {
namespace {

constexpr int16_t kSharedSlot = 32;
// One past kLastSingleQuerySlot, which keeps the numbers sharing it out of the single queries.
constexpr int16_t kScriptSharedSlot = 18;

}  // namespace

int16_t MetReadingSlot(int16_t readingId, bool scriptCommand) {
  if (scriptCommand) {
    if (readingId == 11) return 1;
    if (readingId == 21) return 3;
    return kScriptSharedSlot;
  }
  switch (readingId) {
    case 11:
      return 1;
    case 12:
      return 2;
    case 21:
      return 3;
    case 22:
      return 4;
    case 31:
      return 11;
    case 41:
      return 12;
    case 61:
      return 16;
    case 71:
      return 17;
    case 81:
      return 18;
    case 82:
      return 19;
    case 91:
      return 20;
    case 92:
      return 21;
    default:
      break;
  }
  // Consecutive numbers keep their order: 13 to 15 give 5 to 7, 101 to 110 give 22 to 31.
  if (readingId >= 13 && readingId <= 15) return int16_t(readingId - 13 + 5);
  if (readingId >= 23 && readingId <= 25) return int16_t(readingId - 23 + 8);
  if (readingId >= 53 && readingId <= 55) return int16_t(readingId - 53 + 13);
  if (readingId >= 101 && readingId <= 110) return int16_t(readingId - 101 + 22);
  return kSharedSlot;
}

}  // namespace zk
