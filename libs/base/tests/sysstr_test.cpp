/*
 * Checks the conversions between C text and system strings that carry their own byte length. Text
 * goes in through CtoBstr or CtoBstrLen and comes back through BtoCstr, zkBstrToStd or the sized
 * copy. System strings are released with SysStrFree and C copies with CstrFree, and the two must
 * not be mixed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "codepage/cp1252.h"
#include "zkbase.h"

namespace {

struct BstrDeleter {
  void operator()(void* s) const { SysStrFree(s); }
};
using Bstr = std::unique_ptr<void, BstrDeleter>;

TEST(SystemString, EmptyTextsInBothDirections) {
  Bstr empty(CtoBstrLen("", nullptr, 0, 0));
  ASSERT_TRUE(empty);
  EXPECT_EQ(SysStrByteLen(empty.get()), 0u);
  char* copy = BtoCstr(empty.get(), nullptr, 0);
  EXPECT_STREQ(copy, "");
  CstrFree(copy);

  // The explicit length 0 wins over the seven characters of the source, also with the convert flag
  // set.
  Bstr wide(CtoBstrLen("ignored", nullptr, 0, 1));
  ASSERT_TRUE(wide);
  EXPECT_EQ(SysStrByteLen(wide.get()), 0u);

  // A null string reads as the empty text.
  char* fromNull = BtoCstr(nullptr, nullptr, 0);
  EXPECT_STREQ(fromNull, "");
  CstrFree(fromNull);
}

TEST(SystemString, SlotIsFreedAndReplaced) {
  void* slot = CtoBstr("old", nullptr, 0);
  // Given the slot's address, the call releases "old" and stores the new string there, so one free
  // at the end covers both names.
  void* fresh = CtoBstr("new text", &slot, 0);
  EXPECT_EQ(fresh, slot);
  EXPECT_EQ(SysStrByteLen(slot), 8u);
  EXPECT_EQ(std::string(static_cast<char*>(slot)), "new text");  // ASan sees a double free otherwise
  SysStrFree(slot);
}

TEST(SystemString, EmbeddedZeroBytesKeepTheirLength) {
  // The array has no terminator, so the length has to be passed.
  const char bytes[] = {'a', '\0', 'b'};
  Bstr s(CtoBstrLen(bytes, nullptr, 3, 0));
  EXPECT_EQ(zkBstrToStd(s.get()), std::string(bytes, 3));
}

TEST(SystemString, ConvertFlagRoundTripsEveryHighByteThrough16BitText) {
  std::string high;
  for (int b = 0x80; b <= 0xFF; ++b) high.push_back(static_cast<char>(b));
  Bstr wide(CtoBstrLen(high.data(), nullptr, static_cast<int32_t>(high.size()), 1));
  // 128 bytes become 256; the terminator is not counted.
  ASSERT_EQ(SysStrByteLen(wide.get()), high.size() * 2);

  const auto* units = static_cast<const char16_t*>(wide.get());
  EXPECT_EQ(units[0], u'\u20AC');       // 0x80 euro sign
  EXPECT_EQ(units[0xB5 - 0x80], 0xB5);  // micro sign stays
  EXPECT_EQ(units[high.size()], 0);     // 16-bit terminator

  char* back = BtoCstr(wide.get(), nullptr, 1);
  EXPECT_EQ(std::string(back), high);
  CstrFree(back);
}

TEST(SystemString, UnmappableUnitsBecomeQuestionMarks) {
  EXPECT_EQ(zk::cp1252::fromUnicode(u'\u4E2D'), '?');
  EXPECT_EQ(zk::cp1252::fromUnicode(u'\u2122'), 0x99);
  // A byte without a character of its own maps to the same number, which the round trip above
  // relies on.
  EXPECT_EQ(zk::cp1252::toUnicode(0x9D), 0x9D);
}

TEST(SystemString, SizedCopyNeverOverrunsTheCallersBuffer) {
  Bstr s(CtoBstr("0123456789", nullptr, 0));
  char out[5];
  // Four characters and the terminator fill the five bytes; the result counts only the characters.
  EXPECT_EQ(zkBtoCstrSized(s.get(), out, sizeof out), 4u);
  EXPECT_STREQ(out, "0123");
}

}  // namespace
