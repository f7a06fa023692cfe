/*
 * Pins down how byte arrays are read as big-endian numbers, as decimal numbers at the start of a
 * reply, as single elements and as text. The cases centre on the edges: an index outside the array
 * reads as 0 and a search without a match gives -1. The text inputs are built by bytesOf, which
 * goes through the same conversion that the last test checks.
 */
#include "services/core/general/bytes.h"

#include <gtest/gtest.h>

namespace {

using zk::ByteArray;

ByteArray bytesOf(const char* text) { return zk::GeneralStrToBytes(QString::fromLatin1(text)); }

TEST(Bytes, BigEndianWordsAndLongsShortenAtTheEnd) {
  const ByteArray three{0x12, 0x34, 0x56};
  // Missing bytes at the end are not padded with zeros: at index 1 the long is 0x3456, not
  // 0x34560000, and at index 2 the word is 0x56.
  const struct {
    int32_t index, word, longValue;
  } cases[] = {{0, 0x1234, 0x123456}, {1, 0x3456, 0x3456}, {2, 0x56, 0x56}, {3, 0, 0}, {-1, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(zk::GeneralBytesWordAt(three, c.index), c.word) << c.index;
    EXPECT_EQ(zk::GeneralBytesLongAt(three, c.index), c.longValue) << c.index;
  }
  EXPECT_EQ(zk::GeneralBytesLongAt({0x01, 0x02, 0x03}, 0), 0x10203);
  EXPECT_EQ(zk::GeneralBytesLongAt({0x01, 0x02, 0x03, 0x04, 0x05}, 1), 0x02030405);
  // Four full bytes reach the sign bit, so 0xFFFFFFFE comes back as the signed value -2.
  EXPECT_EQ(zk::GeneralBytesLongAt({0xFF, 0xFF, 0xFF, 0xFE}, 0), -2);
}

TEST(Bytes, NumbersFromReplies) {
  EXPECT_EQ(zk::GeneralBytesParseNumber(bytesOf("456ABC")), 456);
  EXPECT_EQ(zk::GeneralBytesParseNumber(bytesOf("ABC")), 0);
  EXPECT_EQ(zk::GeneralBytesParseNumber({}), 0);
  EXPECT_EQ(zk::GeneralBytesParseNumber(bytesOf("2147483647")), INT32_MAX);
  // Leading zeros must not count towards overflow, however many there are; the number below is
  // really too large and stops at INT32_MAX.
  EXPECT_EQ(zk::GeneralBytesParseNumber(bytesOf("000000000000000000000012x")), 12);
  EXPECT_EQ(zk::GeneralBytesParseNumber(bytesOf("99999999999999999999999999")), INT32_MAX);
}

TEST(Bytes, ElementsSearchAndTrim) {
  const ByteArray bytes = bytesOf("AB,C,");
  EXPECT_EQ(zk::GeneralBytesAt(bytes, 1), 'B');
  EXPECT_EQ(zk::GeneralBytesAt(bytes, 5), 0);
  EXPECT_EQ(zk::GeneralBytesAt(bytes, -1), 0);
  EXPECT_EQ(zk::GeneralBytesFind(0, bytes, ','), 2);
  EXPECT_EQ(zk::GeneralBytesFind(3, bytes, ','), 4);
  EXPECT_EQ(zk::GeneralBytesFind(0, bytes, 'x'), -1);
  // A negative start is refused rather than moved up to 0, where 'A' would be found.
  EXPECT_EQ(zk::GeneralBytesFind(-1, bytes, 'A'), -1);
  EXPECT_EQ(zk::GeneralBytesFind(5, bytes, ','), -1);

  EXPECT_EQ(zk::GeneralBytesTrimLeft(bytesOf("   12")), bytesOf("12"));
  EXPECT_EQ(zk::GeneralBytesTrimLeft(bytesOf("   ")), ByteArray{});
  EXPECT_EQ(zk::GeneralBytesTrimLeft({}), ByteArray{});
  EXPECT_EQ(zk::GeneralBytesTrimLeft(bytesOf("1 2 ")), bytesOf("1 2 "));
}

TEST(Bytes, TextsAndArraysConvertByteForByte) {
  const ByteArray all = [] {
    ByteArray b;
    for (int i = 0; i < 256; ++i) b.push_back(static_cast<uint8_t>(i));
    return b;
  }();
  EXPECT_EQ(zk::GeneralStrToBytes(zk::GeneralBytesToStr(all)), all);
  EXPECT_EQ(zk::GeneralBytesToStr({}), "");
  EXPECT_EQ(zk::GeneralStrToBytes(QStringLiteral("\u0141")), ByteArray{0x41});  // low 8 bits of the code
}

}  // namespace
