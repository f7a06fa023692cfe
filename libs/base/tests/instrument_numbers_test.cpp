/*
 * Checks the readers and writers that walk a byte buffer through a cursor, and the formatter that
 * turns a value and an exponent of ten into text. The cursor calls take the address of a pointer
 * and move it past what they used, so consecutive calls decode consecutive fields. An instrument
 * number is three bytes: a signed big-endian 16-bit mantissa and a signed exponent of ten. The
 * formatting tests mostly go through one helper, which builds the strings, checks the slot and
 * frees both.
 */
#include <gtest/gtest.h>

#include "comma_locale.h"

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "zkbase.h"

namespace {

TEST(CursorReaders, SignAndWidthTable) {
  // The calls take 1 + 1 + 2 + 2 + 2 + 4 = 12 bytes. FF FE stands here twice, to be read once as
  // 65534 and once as -2.
  const uint8_t bytes[] = {0xFF, 0xFF, 0x12, 0x34, 0xFF, 0xFE, 0xFF, 0xFE, 0x00, 0x01, 0x00, 0x00};
  const uint8_t* cursor = bytes;
  EXPECT_EQ(GetSigned1Byte(&cursor), -1);
  EXPECT_EQ(GetUnsigned1Byte(&cursor), 255);
  EXPECT_EQ(GetUnsigned2Byte(&cursor), 0x1234);
  EXPECT_EQ(GetUnsigned2Byte(&cursor), 0xFFFE);
  EXPECT_EQ(GetSigned2Byte(&cursor), -2);
  EXPECT_EQ(GetUnsigned4Byte(&cursor), 65536u);
  EXPECT_EQ(cursor, bytes + sizeof bytes);

  // These take a plain pointer, so nothing advances and the same bytes can be read at two widths.
  EXPECT_EQ(GenBinStrToUint(bytes + 2), 0x1234);
  EXPECT_EQ(GenBinStrToUlong(bytes + 2), 0x1234FFFEu);
  EXPECT_EQ(GenBinStrToByte(bytes), 255);
}

TEST(CursorReaders, InstrumentNumberTable) {
  struct Case {
    uint8_t bytes[3];
    const char* text;
    double value;
  };
  // In the first row 04 D2 is 1234 and FD is -3, giving 1234E-3. The mantissa is printed as it is,
  // without moving the decimal point.
  const Case cases[] = {
      {{0x04, 0xD2, 0xFD}, "1234E-3", 1.234},
      {{0x80, 0x00, 0x7F}, "-32768E127", -32768e127},
      {{0x80, 0x00, 0x80}, "-32768E-128", -32768e-128},
      {{0x00, 0x00, 0x00}, "0E0", 0.0},
      {{0xFF, 0xFF, 0x01}, "-1E1", -10.0},
  };
  for (const Case& c : cases) {
    char text[ZK_INSTRUMENT_NUMBER_TEXT_SIZE];
    // With no zero byte left in the buffer, the comparison succeeds only if GetFloatString ends
    // the text itself.
    std::memset(text, 'x', sizeof text);
    const uint8_t* cursor = c.bytes;
    GetFloatString(&cursor, text);
    EXPECT_STREQ(text, c.text);
    EXPECT_EQ(cursor, c.bytes + 3);

    cursor = c.bytes;
    // Compared exactly: a result off by the last bit fails.
    EXPECT_EQ(GetDouble(&cursor), c.value) << c.text;
    EXPECT_EQ(cursor, c.bytes + 3);
  }
  // Single precision rounds the decimal directly; beyond its range it is infinite.
  const uint8_t small[] = {0x04, 0xD2, 0xFD};
  EXPECT_EQ(GenBinStrToSingle(small), 1.234f);
  const uint8_t huge[] = {0x80, 0x00, 0x7F};
  EXPECT_EQ(GenBinStrToSingle(huge), -std::numeric_limits<float>::infinity());
  const uint8_t tiny[] = {0x00, 0x01, 0x80};
  // 1E-128 lies far below the smallest float, about 1.4E-45, and becomes zero.
  EXPECT_EQ(GenBinStrToSingle(tiny), 0.0f);
}

TEST(CursorReaders, DigitsCopyExactlyCountBytes) {
  const uint8_t bytes[] = {'2', '0', '0', '1'};
  char out[6] = "#####";
  const uint8_t* cursor = bytes;
  EXPECT_EQ(GetDigits(&cursor, out, 0), 0);
  EXPECT_EQ(cursor, bytes);
  EXPECT_EQ(GetDigits(&cursor, out, -3), 0);
  EXPECT_EQ(cursor, bytes);
  EXPECT_STREQ(out, "#####");
  EXPECT_EQ(GetDigits(&cursor, out, 4), 0);
  EXPECT_EQ(cursor, bytes + 4);
  // The '#' after the year shows that GetDigits adds no terminator; the caller must supply one.
  EXPECT_STREQ(out, "2001#");
}

TEST(CursorWriters, BigEndianAndAdvance) {
  uint8_t bytes[4] = {};
  uint8_t* cursor = bytes;
  SetUnsigned2Byte(&cursor, 0x1234);
  EXPECT_EQ(cursor, bytes + 2);
  // Only the low eight bits are kept: 0x1FF is stored as 0xFF.
  SetUnsigned1Byte(&cursor, 0x1FF);
  SetUnsigned1Byte(&cursor, 7);
  EXPECT_EQ(cursor, bytes + 4);
  const uint8_t expected[] = {0x12, 0x34, 0xFF, 0x07};
  EXPECT_EQ(std::memcmp(bytes, expected, 4), 0);
}

// Calls the formatter as the program does and checks the slot it fills.
std::string format(double value, int16_t exponent, const char* decimal = ".", int16_t outLength = 49) {
  void* dec = CtoBstr(decimal, nullptr, 0);
  // The slot already holds a string when the call is made, so the helper frees whatever the slot
  // points to afterwards.
  void* out = CtoBstr("old", nullptr, 0);
  const int16_t length = GenDataFormat(value, exponent, &out, outLength, &dec);
  EXPECT_EQ(SysStrByteLen(out), static_cast<uint32_t>(outLength));
  EXPECT_GE(length, 0);
  EXPECT_LE(length, 127);
  // The slot may be shorter than the text, so the copy is limited to the slot's own size.
  std::string text(static_cast<const char*>(out), std::min<std::size_t>(length, SysStrByteLen(out)));
  // A terminator is expected only where the text leaves room for it.
  if (length < outLength) {
    EXPECT_EQ(static_cast<const char*>(out)[length], '\0');
  }
  SysStrFree(out);
  SysStrFree(dec);
  return text;
}

struct FormatCase {
  double value;
  int16_t exponent;
  const char* text;
};

// The exponent names the decimal place of the last digit. The count of digits comes from the value
// rounded there, the digits from the value itself: 9.96 at -1 rounds to 10.0, three digits, and
// prints as 9.96E+00; 0.7 at 0 rounds to 1, one digit. A value that rounds to zero shows the
// exponent asked for and loses its sign. 32767 gives six decimals.
const FormatCase kFormatCases[] = {
    {1234.56, 0, "1.235E+03"},
    {12.34, -1, "1.23E+01"},
    {9.96, -1, "9.96E+00"},
    {0.7, 0, "7.E-01"},
    {0.3, 0, "0.E+00"},
    {-0.006, -2, "-6.E-03"},
    {5E-5, -6, "5.0E-05"},
    {1234.5, 32767, "1.234500E+03"},
    {0, -2, "0.E-02"},
    {-0.004, -2, "0.E-02"},
    {1.5E+100, 32767, "1.500000E+100"},
    {2.4E+150, 150, "2.E+150"},
    {1e-7, -7, "1.E-07"},
    {0, 100, "0.E+100"},
    {0, 5, "0.E+05"},
};

void expectFormatTable(const char* decimal) {
  for (const FormatCase& c : kFormatCases) {
    std::string expected = c.text;
    // The table is written with points; its first one is replaced by the character under test.
    expected[expected.find('.')] = decimal[0];
    EXPECT_EQ(format(c.value, c.exponent, decimal), expected) << c.value << " at " << c.exponent;
  }
}

TEST(GenDataFormat, ExamplesTable) {
  expectFormatTable(".");
  expectFormatTable(",");
  EXPECT_EQ(format(0.7, 0, ""), "7.E-01");  // no decimal character given
}

TEST(GenDataFormat, SlotGetsExactlyOutLengthBytes) {
  // The text is cut after six bytes, not rounded to fit.
  EXPECT_EQ(format(12.34, -1, ".", 6), "1.23E+");
  EXPECT_EQ(format(12.34, -1, ".", 128), "1.23E+01");
  EXPECT_EQ(format(12.34, -1, ".", 0), "");
  void* out = nullptr;
  EXPECT_EQ(GenDataFormat(12.34, -1, &out, 500, nullptr), 8);  // clamped to the 128-byte work buffer
  EXPECT_EQ(SysStrByteLen(out), 128u);
  EXPECT_STREQ(static_cast<const char*>(out), "1.23E+01");
  SysStrFree(out);
}

TEST(GenDataFormat, IgnoresTheProcessLocale) {
  if (!zk::test::useCommaLocale()) GTEST_SKIP() << "no locale with a decimal comma can be had";
  expectFormatTable(".");
  expectFormatTable(",");
  const uint8_t bytes[] = {0x04, 0xD2, 0xFD};
  const uint8_t* cursor = bytes;
  EXPECT_EQ(GetDouble(&cursor), 1.234);
  // The locale belongs to the whole process, so it is put back for the tests that follow.
  std::setlocale(LC_ALL, "C");
}

TEST(GenDataFormat, ExtremeInputsStayInsideTheBuffer) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double value;
    int16_t exponent;
    const char* prefix;
  };
  // 1e300 at -10 would need 300 + 10 + 1 = 311 digits, more than the 128-byte buffer holds. Only
  // the start of the text is compared, and its length is bounded.
  const Case cases[] = {
      {1e300, -10, "1.0000"},  {-1e300, -10, "-1.0000"}, {1.7e308, -32000, "1.6999"},
      {5e-324, -32000, "4.9"}, {0, -32000, "0.E-32000"}, {1e300, 32000, "0.E+32000"},
      {1, -32768, "1.0000"},   {1, 32766, "0.E+32766"},  {inf, 0, "INF"},
      {-inf, 32767, "-INF"},   {nan, -2, "NAN"},         {1.7e308, 300, "1.70000000E+308"},
  };
  for (const Case& c : cases) {
    const std::string text = format(c.value, c.exponent, ".", 128);
    EXPECT_EQ(text.rfind(c.prefix, 0), 0u) << text;
    EXPECT_LE(text.size(), 127u);
  }
}

}  // namespace
