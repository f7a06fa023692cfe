#include "services/core/general/bytes.h"

#include <gtest/gtest.h>

namespace {

using zk::ByteArray;

ByteArray bytesOf(const char* text) { return zk::GeneralStrToBytes(QString::fromLatin1(text)); }

TEST(Bytes, MiddleClampsStartAndCount) {
  const ByteArray five{10, 11, 12, 13, 14};
  const struct {
    int32_t start, count;
    ByteArray expected;
  } cases[] = {
      {3, 0, {13, 14}},     {3, 10, {13, 14}}, {-2, 2, {10, 11}}, {7, 0, {}},
      {5, 1, {}},           {0, -4, five},     {1, 1, {11}},      {INT32_MIN, INT32_MAX, five},
      {4, INT32_MAX, {14}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(zk::GeneralBytesMid(five, c.start, c.count), c.expected) << c.start << " " << c.count;
  EXPECT_EQ(zk::GeneralBytesMid({}, 0, 0), ByteArray{});
}

TEST(Bytes, BigEndianWordsAndLongsShortenAtTheEnd) {
  const ByteArray three{0x12, 0x34, 0x56};
  const struct {
    int32_t index, word, longValue;
  } cases[] = {{0, 0x1234, 0x123456}, {1, 0x3456, 0x3456}, {2, 0x56, 0x56}, {3, 0, 0}, {-1, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(zk::GeneralBytesWordAt(three, c.index), c.word) << c.index;
    EXPECT_EQ(zk::GeneralBytesLongAt(three, c.index), c.longValue) << c.index;
  }
  EXPECT_EQ(zk::GeneralBytesLongAt({0x01, 0x02, 0x03}, 0), 0x10203);
  EXPECT_EQ(zk::GeneralBytesLongAt({0x01, 0x02, 0x03, 0x04, 0x05}, 1), 0x02030405);
  EXPECT_EQ(zk::GeneralBytesLongAt({0xFF, 0xFF, 0xFF, 0xFE}, 0), -2);
}

TEST(Bytes, IntegersRepeatTheirSignBeyondTwoBytes) {
  const struct {
    int16_t value;
    int32_t n;
    ByteArray expected;
  } cases[] = {
      {0x1234, 3, {0x00, 0x12, 0x34}},
      {-2, 2, {0xFF, 0xFE}},
      {-2, 4, {0xFF, 0xFF, 0xFF, 0xFE}},
      {0x1234, 1, {0x34}},
      {-32768, 3, {0xFF, 0x80, 0x00}},
      {5, 0, {}},
      {5, -3, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(zk::GeneralIntToBytes(c.value, c.n), c.expected) << c.value << " " << c.n;
}

TEST(Bytes, NumbersAndHexDigitsFromReplies) {
  EXPECT_EQ(zk::GeneralBytesParseNumber(bytesOf("456ABC")), 456);
  EXPECT_EQ(zk::GeneralBytesParseNumber(bytesOf("ABC")), 0);
  EXPECT_EQ(zk::GeneralBytesParseNumber({}), 0);
  EXPECT_EQ(zk::GeneralBytesParseNumber(bytesOf("2147483647")), INT32_MAX);
  EXPECT_EQ(zk::GeneralBytesParseNumber(bytesOf("000000000000000000000012x")), 12);
  EXPECT_EQ(zk::GeneralBytesParseNumber(bytesOf("99999999999999999999999999")), INT32_MAX);

  const struct {
    const char* text;
    int16_t value;
  } hex[] = {{"3F", 63},  {"3f", 63}, {"3G", -1},  {"G3", -1},  {"00", 0},
             {"ff", 255}, {"3", -1},  {"3F4", -1}, {"0102", 3}, {"", 0}};
  for (const auto& c : hex) EXPECT_EQ(zk::GeneralBytesHexValue(bytesOf(c.text)), c.value) << c.text;

  const ByteArray digits = bytesOf("9aZ");
  EXPECT_EQ(zk::GeneralBytesHexDigitAt(digits, 0), 9);
  EXPECT_EQ(zk::GeneralBytesHexDigitAt(digits, 1), 10);
  EXPECT_EQ(zk::GeneralBytesHexDigitAt(digits, 2), 0);
  EXPECT_EQ(zk::GeneralBytesHexDigitAt(digits, 3), 0);
}

TEST(Bytes, ElementsSearchAndTrim) {
  const ByteArray bytes = bytesOf("AB,C,");
  EXPECT_EQ(zk::GeneralBytesAt(bytes, 1), 'B');
  EXPECT_EQ(zk::GeneralBytesAt(bytes, 5), 0);
  EXPECT_EQ(zk::GeneralBytesAt(bytes, -1), 0);
  EXPECT_TRUE(zk::GeneralBytesIsAt(bytes, 2, ','));
  EXPECT_TRUE(zk::GeneralBytesIsAt(bytes, 2, 0x100 + ','));  // only the low 8 bits count
  EXPECT_FALSE(zk::GeneralBytesIsAt(bytes, 5, 0));
  EXPECT_EQ(zk::GeneralBytesFind(0, bytes, ','), 2);
  EXPECT_EQ(zk::GeneralBytesFind(3, bytes, ','), 4);
  EXPECT_EQ(zk::GeneralBytesFind(0, bytes, 'x'), -1);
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
  EXPECT_EQ(zk::GeneralByteArray(0x1FF), ByteArray{0xFF});
  EXPECT_EQ(zk::GeneralBytesConcat({1}, {2, 3}), (ByteArray{1, 2, 3}));

  ByteArray b{1, 2};
  zk::GeneralBytesAlloc(b, 3);
  EXPECT_EQ(b, (ByteArray{0, 0, 0}));
  EXPECT_EQ(zk::GeneralBytesCount(b), 3);
  zk::GeneralBytesAlloc(b, -1);
  EXPECT_EQ(zk::GeneralBytesCount(b), 0);
}

}  // namespace
