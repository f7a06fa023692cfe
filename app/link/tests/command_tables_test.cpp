// The tables and reply parsers of the instrument commands, without a line:
// modes, replay numbers, meter reply groups, unit texts, M4x meter ranges,
// waveform numbers and expected sizes, screen sizes.
#include <gtest/gtest.h>

#include "link/commands/meter/meter_range.h"
#include "link/commands/meter/meter_reply.h"
#include "link/commands/meter/unit_texts.h"
#include "link/commands/screen/screen_commands.h"
#include "link/commands/status/status_reply.h"
#include "link/commands/waveform/waveform_commands.h"
#include "link/tests/link_fixture.h"
#include "wire.h"

namespace {

using namespace zk;
using namespace zk::testing;
using M = InstrumentModel;

// InstrModeOfInfo matches the whole reply against the known codes. The mode is not always the
// number sent: "2" gives 1, while "10" gives 10. An unknown code, an empty reply, a leading blank
// or a letter gives -1.
TEST(StatusReplies, ModesAndReplayNumbers) {
  for (const auto& [reply, mode] : std::vector<std::pair<std::string, int16_t>>{{"1\r", 0},
                                                                                {"2\r", 1},
                                                                                {"3\r", 3},
                                                                                {"10\r", 10},
                                                                                {"11\r", 11},
                                                                                {"12\r", 12},
                                                                                {"4\r", -1},
                                                                                {"", -1},
                                                                                {" 1\r", -1},
                                                                                {"x\r", -1}}) {
    EXPECT_EQ(InstrModeOfInfo(bytesOf(reply)), mode) << reply;
  }
  // The way back from mode to code. A mode without a code gives an empty string, not a null
  // pointer, which EXPECT_STREQ would tell apart.
  EXPECT_STREQ(InstrModeCode(1), "2");
  EXPECT_STREQ(InstrModeCode(2), "");

  // No reply below holds -9, so a value that is still -9 was not written by the parser.
  int16_t a = -9, b = -9;
  EXPECT_TRUE(InstrParseReplay(bytesOf(" 12, 3\r"), a, b));
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, 3);
  // An empty second field still counts as a field: the call succeeds and b becomes 0. Only a reply
  // with no comma at all is refused further down.
  EXPECT_TRUE(InstrParseReplay(bytesOf("99999999999,,"), a, b));
  EXPECT_EQ(a, 32767);  // no wrap into 16 bits
  EXPECT_EQ(b, 0);
  // The frame shown counts down from 0.
  EXPECT_TRUE(InstrParseReplay(bytesOf(" 12, -3\r"), a, b));
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, -3);
  // The lower end is clamped like the upper one, so -99999999999 stops at -32768 and keeps its
  // sign.
  EXPECT_TRUE(InstrParseReplay(bytesOf("1,-99999999999"), a, b));
  EXPECT_EQ(b, -32768);
  // Both are reset first because the calls above have written them. A refused reply must leave a
  // as the caller had it.
  a = b = -9;
  EXPECT_FALSE(InstrParseReplay(bytesOf("12\r"), a, b));
  EXPECT_EQ(a, -9);
}

TEST(MeterReplies, GroupsOfSevenFieldsUpToThirtyTwo) {
  // The fields of a group come in the order readingId, valid, input, unit, function, flag, number
  // text. The second group starts at the eighth field, 12. The number stays as text, exponent form
  // included, and the closing CR is not part of it.
  const auto groups = InstrParseReadings(bytesOf("1,1,2,3,4,0,1.5E+00,12,0,1,10,2,1,-2.50E-01\r"));
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].readingId, 1);
  EXPECT_EQ(groups[0].input, 2);
  EXPECT_EQ(groups[0].unit, 3);
  EXPECT_EQ(groups[0].function, 4);
  EXPECT_EQ(groups[0].numberText, QStringLiteral("1.5E+00"));
  EXPECT_EQ(groups[1].readingId, 12);
  EXPECT_EQ(groups[1].valid, 0);
  EXPECT_EQ(groups[1].flag, 1);
  EXPECT_EQ(groups[1].numberText, QStringLiteral("-2.50E-01"));

  std::string full;
  for (int i = 1; i <= 33; ++i) full += std::to_string(i) + ",1,0,1,1,0,1.0,";
  // Each of the 33 groups was written with a comma behind it. Dropping the last one keeps the
  // reply from ending in an extra empty field.
  full.pop_back();
  const auto many = InstrParseReadings(bytesOf(full));
  // The 33rd group is dropped without an error, and the first 32 stay in the order sent.
  ASSERT_EQ(many.size(), 32u);
  EXPECT_EQ(many.back().readingId, 32);

  // A group cut short keeps what came; a lone reading number is no group.
  const auto cut = InstrParseReadings(bytesOf("5,1,2,3,4,0,9.9,7,1,3"));
  // Ten fields make one full group of seven and a second with three: 7, 1 and 3 fill readingId,
  // valid and input. The fields that did not come read as 0 or as empty text.
  ASSERT_EQ(cut.size(), 2u);
  EXPECT_EQ(cut[1].readingId, 7);
  EXPECT_EQ(cut[1].input, 3);
  EXPECT_EQ(cut[1].unit, 0);
  EXPECT_TRUE(cut[1].numberText.isEmpty());
  // An empty reply gives one group of number 0, not an empty list, so the size alone does not tell
  // whether a reading came.
  EXPECT_TRUE(InstrParseReadings(bytesOf("")).size() == 1 &&
              InstrParseReadings(bytesOf(""))[0].readingId == 0);
  // Numbers are rounded and held in 16 bits; text is 0.
  const auto odd = InstrParseReadings(bytesOf("2.6,-7.5,x,99999,-99999,1e3,v"));
  ASSERT_EQ(odd.size(), 1u);
  EXPECT_EQ(odd[0].readingId, 3);
  // -7.5 becomes -8, so the fraction is not simply cut off, which would give -7.
  EXPECT_EQ(odd[0].valid, -8);
  EXPECT_EQ(odd[0].input, 0);
  EXPECT_EQ(odd[0].unit, 32767);
  EXPECT_EQ(odd[0].function, -32768);
  EXPECT_EQ(odd[0].flag, 1000);
}

class UnitTexts : public LinkTest {};

TEST_F(UnitTexts, CodesAndDisplayForms) {
  EXPECT_EQ(InstrUnitText2(26), QString(QChar(0xB0)));
  EXPECT_EQ(InstrUnitText(26), QStringLiteral("??"));
  for (int16_t code : {15, 16}) {
    EXPECT_EQ(InstrUnitText(code), QStringLiteral("dBm"));
    EXPECT_EQ(InstrUnitText2(code), QStringLiteral("dBm"));
  }
  EXPECT_EQ(InstrUnitText(0), QString());
  EXPECT_EQ(InstrUnitText(24), QStringLiteral("Vs"));
  EXPECT_EQ(InstrUnitText2(28), QStringLiteral("%f"));
  EXPECT_EQ(InstrUnitText2(29), QStringLiteral("??"));
  EXPECT_EQ(InstrUnitText(-1), QStringLiteral("??"));

  // The local forms are looked up in the text table, so these entries must be set before
  // InstrUnitLocal is called.
  texts.set(16432, QStringLiteral("\u00B0C"));
  texts.set(16461, QStringLiteral("KF"));
  // Blanks around a unit are ignored for the match. A unit that matches nothing comes back as it
  // was given, blank included, but one of blanks alone comes back empty.
  EXPECT_EQ(InstrUnitLocal(QStringLiteral(" dgC ")), QStringLiteral("\u00B0C"));
  EXPECT_EQ(InstrUnitLocal(QStringLiteral("degree C")), QStringLiteral("\u00B0C"));
  EXPECT_EQ(InstrUnitLocal(QStringLiteral("KF")), QStringLiteral("KF"));
  EXPECT_EQ(InstrUnitLocal(QStringLiteral(" kV")), QStringLiteral(" kV"));
  EXPECT_EQ(InstrUnitLocal(QStringLiteral("  ")), QString());
}

// A setup of the given meter items.
ByteArray meterSetup(const std::vector<std::pair<uint8_t, std::string>>& items) {
  std::string bytes;
  for (const sim::Segment& s : sim::setupStream(items)) bytes += sim::encode(s);
  // Drops the last byte of the encoded stream. This needs at least one encoded segment, even when
  // the list of items is empty.
  bytes.pop_back();
  return bytesOf(bytes);
}

// Three bytes: the mantissa with its high byte first, then the power of ten. 320 with exponent 0
// becomes 0x01, 0x40, 0x00.
std::string number(int16_t mantissa, int8_t exponent) {
  return {char(mantissa >> 8), char(mantissa & 0xFF), char(exponent)};
}

TEST_F(UnitTexts, MeterRangesFromTheSetup) {
  struct Row {
    const char* name;
    std::vector<std::pair<uint8_t, std::string>> items;
    int16_t input;
    MeterRange expected;
  };
  // Built from a list of bytes because a string literal would end at the first zero.
  const std::string ohms = std::string{0, 0, 3};
  // Items 11 to 16 describe input 0, and 21 and 22 describe input 1. In item 115 the byte 1 goes
  // with auto ranging on input 0 and 2 with input 1; rows without it expect none. An empty setup
  // still has to give a defined range.
  const Row rows[] = {
      {"resistance 500", {{12, ohms}, {15, number(500, 0)}}, 0, {0, -1, 0, false}},
      {"resistance 49", {{12, ohms}, {15, number(49, 0)}}, 0, {-2, -1, 0, false}},
      {"resistance, input 4", {{11, std::string{4}}, {12, ohms}, {15, number(500, 0)}}, 0, {2, -1, 3, false}},
      {"low ohms", {{11, std::string{16}}, {12, ohms}, {15, number(9000, 0)}}, 0, {-1, -1, 16, false}},
      {"capacitance 2 uF", {{12, std::string{0, 0, 5}}, {16, number(2, -6)}}, 0, {0, -1, 0, false}},
      {"volts 40", {{11, std::string{1}}, {14, number(320, 0)}}, 0, {2, -1, 1, false}},
      {"millivolts", {{11, std::string{8}}, {14, number(32, -3)}}, 0, {1, -1, 8, false}},
      {"auto A, dBm 50",
       {{12, std::string{0, 15, 0}}, {14, number(2, -2)}, {115, std::string{1}}},
       0,
       {-2, 5, 0, true}},
      {"input B keeps its step",
       {{21, std::string{3}}, {22, std::string{0, 16}}, {115, std::string{2}}},
       1,
       {8, 6, 2, true}},
      {"empty setup", {}, 0, {-2, -1, 0, false}},
  };
  for (const Row& r : rows) {
    MeterRange got;
    got.step = 7;
    InstrMeterRangeFromSetup(meterSetup(r.items), r.input, got);
    EXPECT_EQ(got.step, r.expected.step) << r.name;
    EXPECT_EQ(got.second, r.expected.second) << r.name;
    EXPECT_EQ(got.unit, r.expected.unit) << r.name;
    EXPECT_EQ(got.autoRange, r.expected.autoRange) << r.name;
  }
}

TEST(WaveformTables, NumbersSourcesAndSizes) {
  EXPECT_EQ(InstrWaveformNumber(M::kP59B, 9), 30);
  // Number 0 means that the model has no waveform for the source, as with source 4 of the M41.
  EXPECT_EQ(InstrWaveformNumber(M::kM41, 2), 11);
  EXPECT_EQ(InstrWaveformNumber(M::kM41, 4), 0);
  EXPECT_EQ(InstrWaveformNumber(M::kP52, 7), 23);
  EXPECT_EQ(InstrWaveformNumber(M::kP52, 11), 0);
  struct Check {
    M model;
    int16_t source;
    int16_t has;
  };
  // Here 0 accepts the source and -1 refuses it, so the result must not be read as a truth value.
  // The sources are no simple range: the P52 refuses 4 but accepts 8, and the P52B accepts 4.
  for (const Check& c : {Check{M::kM41, 3, 0}, Check{M::kM41, 4, -1}, Check{M::kM43, 8, -1},
                         Check{M::kP52, 4, -1}, Check{M::kP52, 8, 0}, Check{M::kP52B, 4, 0},
                         Check{M::kR32C, 10, 0}, Check{M::kR32C, 11, -1}, Check{M::kNone, 0, -1}}) {
    EXPECT_EQ(InstrCheckSource(c.model, c.source), c.has) << int(c.model) << " " << c.source;
  }
  // kSizeBoth is the sum of header and data, here 30 + 512 = 542 bytes.
  EXPECT_EQ(InstrWaveformSizes(M::kM42, 1, kSizeBoth, false), 30 + 512);
  EXPECT_EQ(InstrWaveformSizes(M::kM42, 2, kSizeData, false), 2048);
  EXPECT_EQ(InstrWaveformSizes(M::kP56, 9, kSizeData, false), 54000);
  // The last argument changes the size for the same model and source: 54000 bytes without it, 512
  // with it.
  EXPECT_EQ(InstrWaveformSizes(M::kP56, 9, kSizeData, true), 512);
  EXPECT_EQ(InstrWaveformSizes(M::kP56, 4, kSizeData, true), 21000);
  EXPECT_EQ(InstrWaveformSizes(M::kP59C, 4, kSizeData, true), 1200);
  EXPECT_EQ(InstrWaveformSizes(M::kP59C, 2, kSizeHeader, true), 42);
  // A part selector that is none of the kSize values gives 0.
  EXPECT_EQ(InstrWaveformSizes(M::kP59C, 2, 7, true), 0);

  EXPECT_EQ(InstrScreenReplySize(M::kM43), 3600);
  EXPECT_EQ(InstrScreenReplySize(M::kP59), 4200);
  EXPECT_EQ(InstrScreenReplySize(M::kR31C), 5000);
  // The P52B is 336 wide even without the flag, the P52 only with it, and the M41 stays at 256
  // although the flag is set.
  EXPECT_EQ(InstrScreenWindowWidth(M::kP52B, false), 336);
  EXPECT_EQ(InstrScreenWindowWidth(M::kP52, true), 336);
  EXPECT_EQ(InstrScreenWindowWidth(M::kP52, false), 256);
  EXPECT_EQ(InstrScreenWindowWidth(M::kM41, true), 256);
}

}  // namespace
