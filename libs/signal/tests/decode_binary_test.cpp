/*
 * Builds binary waveform blocks from header and sample descriptions, decodes them through extract
 * or WvExtractRegData into a Record, and compares header fields and curve levels with values
 * worked out by hand or by a simple reference loop. The result is 0 for success, 1 for a wrong
 * block count or a malformed block, and 2 for a block that is missing, empty or cannot be locked.
 * Samples become levels around 0, with three special levels for overload, underload and not
 * measured.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "wave_blocks.h"
#include "zksignal.h"

namespace {

using namespace wvtest;

constexpr int32_t OL = WV_LEVEL_OVERLOAD;
constexpr int32_t UL = WV_LEVEL_UNDERLOAD;
constexpr int32_t NM = WV_LEVEL_NOT_MEASURED;
using Levels = std::vector<int32_t>;

// Copies the levels out while the array is locked. A curve without an array gives an empty list,
// so unused curves can be compared with {}. The handle is copied first because the lock call takes
// a pointer to it and the curve is const.
Levels levelsOf(const WvCurve& c) {
  if (c.levelArray == 0) return {};
  EXPECT_LE(uint64_t(c.count) * 4, MemSize(c.levelArray));
  ElemsHandle h = c.levelArray;
  const auto* p = static_cast<const int32_t*>(GenElemsLock(&h));
  Levels out(p, p + c.count);
  GenElemsUnlock(&h);
  return out;
}

std::string text(const void* s) { return zkBstrToStd(s); }

TEST(BinaryBlocks, ShortHeaderFields) {
  for (int mode : {2, 0, 3}) {
    Record rec;
    // The flag starts as the opposite of what the mode must give (-1 for mode 2, 0 for the
    // others), so a decoder that does not write it fails here.
    rec.r.blockModeFlag = mode == 2 ? 0 : -1;
    Samples s;
    s.values = {128};
    ShortHeader h;
    h.mode = mode;
    ASSERT_EQ(extract(rec.r, {m4xBlock(h, s)}, WvBlockFamily::M4x), 0);
    const WvRecord& r = rec.r;
    EXPECT_EQ(r.blockModeFlag, mode == 2 ? -1 : 0) << mode;
    EXPECT_EQ(text(r.yUnit), "3");
    EXPECT_EQ(text(r.xUnit), "7");
    EXPECT_EQ(text(r.yResText), "1E-2");
    EXPECT_EQ(text(r.xResText), "5E-6");
    EXPECT_DOUBLE_EQ(r.yPerLevel, 0.01);
    EXPECT_DOUBLE_EQ(r.xPerPoint, 5e-6);
    EXPECT_DOUBLE_EQ(r.xStart, -0.025);
    EXPECT_DOUBLE_EQ(r.date, CDTTD(19, 11, 2001, 13, 37, 35));
    EXPECT_EQ(r.fullScale, 255);
    // Unsigned bytes are centred on 128; Y of raw 0 stays 1.0.
    EXPECT_DOUBLE_EQ(r.yOffset, 1.0 + 128 * 0.01);
  }
}

TEST(BinaryBlocks, LongHeaderFields) {
  for (WvBlockFamily family : {WvBlockFamily::P5x, WvBlockFamily::P5x16}) {
    Record rec;
    // Set beforehand so that the check below can show that decoding leaves it alone.
    rec.r.blockModeFlag = -1;
    Samples s;
    s.format = 0x82;  // signed 16-bit
    s.over = 32767, s.under = -32768, s.notMeasured = -32767;
    s.values = {-3};
    // The two families differ in the width of the length field: four bytes for P5x, two for P5x16.
    s.lengthBytes = family == WvBlockFamily::P5x ? 4 : 2;
    LongHeader h;
    h.s.stamp = "19991231235958";
    ASSERT_EQ(extract(rec.r, {p5xBlock(h, s)}, family), 0);
    const WvRecord& r = rec.r;
    EXPECT_EQ(r.blockModeFlag, -1) << "the long header has no mode";
    EXPECT_EQ(r.yDivs, 8);
    EXPECT_EQ(r.xDivs, 10);
    EXPECT_DOUBLE_EQ(r.yPerDiv, 0.2);
    EXPECT_DOUBLE_EQ(r.xPerDiv, 0.001);
    EXPECT_EQ(r.yStepKind, 1);
    EXPECT_EQ(r.xStepKind, 3);
    EXPECT_DOUBLE_EQ(r.yRef, -4.0);
    EXPECT_DOUBLE_EQ(r.xLeft, -5e-4);
    EXPECT_EQ(text(r.yUnit), "3");
    EXPECT_EQ(text(r.xResText), "5E-6");
    EXPECT_DOUBLE_EQ(r.date, CDTTD(31, 12, 1999, 23, 59, 58));
    EXPECT_EQ(r.fullScale, 65535);
    EXPECT_DOUBLE_EQ(r.yOffset, 1.0) << "signed values need no centring";
    EXPECT_EQ(levelsOf(r.curves[0]), Levels{-3});
  }
}

// The sample formats, decoded behind a short header (Y of raw 0 = 1.0,
// 0.01 per level).
TEST(BinaryBlocks, SampleFormats) {
  struct Case {
    const char* what;
    int format;
    int32_t over, under, notMeasured;
    // The values in the order sent, point by point. With two curves, 200, 100 is the first point
    // and gives 200 - 128 = 72 and 100 - 128 = -28. Within a point a code spreads to the other
    // value: 0, 150 gives not measured twice and 247, 150 gives overload twice, while 247, 9 keeps
    // overload and underload side by side.
    std::vector<int32_t> raw;
    Levels c0, c1, c2;
    double yOffset;
  };
  // clang-format off
  const Case cases[] = {
      {"unsigned bytes", 0x01, 247, 9, 0, {0, 9, 247, 200, 128, 1, 255},
       {NM, UL, OL, 72, 0, -127, 127}, {}, {}, 2.28},
      {"signed bytes", 0x81, 127, -128, -127, {-1, 127, -128, -127, 50},
       {-1, OL, UL, NM, 50}, {}, {}, 1.0},
      {"unsigned 16-bit", 0x02, 65535, 0, 1, {32768, 32769, 0, 65535, 1, 0x1234},
       {0, 1, UL, OL, NM, 0x1234 - 32768}, {}, {}, 1.0 + 327.68},
      {"signed 16-bit", 0x82, 32767, -32768, -32767, {-2, 32767, -32768, -32767, 1000},
       {-2, OL, UL, NM, 1000}, {}, {}, 1.0},
      {"two curves, points made consistent", 0x41, 247, 9, 0,
       {200, 100, 247, 9, 0, 150, 247, 150, 9, 150},
       {72, OL, NM, OL, UL}, {-28, UL, NM, OL, UL}, {}, 2.28},
      {"three curves: the third value shown alone in the middle slot", 0xE2, 30000, -30000, -32768,
       {1, 2, 3, -4, -5, -6, 100, 200, 300}, {1, -4, 100}, {3, -6, 300}, {2, -5, 200}, 1.0},
      {"two values, first kept", 0xF1, 127, -128, -127, {5, 6, -7, 8}, {5, -7}, {}, {}, 1.0},
      {"bit 3 is not looked at", 0x09, 247, 9, 0, {130}, {2}, {}, {}, 2.28},
      {"not measured outranks underload outranks overload", 0x01, 5, 5, 7, {5, 7, 6},
       {UL, NM, 6 - 128}, {}, {}, 2.28},
      {"overload and not measured alike", 0x01, 0, 9, 0, {0}, {NM}, {}, {}, 2.28},
      {"no points", 0x01, 247, 9, 0, {}, {}, {}, {}, 2.28},
  };
  // clang-format on
  for (const Case& c : cases) {
    Record rec;
    Samples s;
    s.format = c.format;
    s.over = c.over, s.under = c.under, s.notMeasured = c.notMeasured;
    s.values = c.raw;
    ASSERT_EQ(extract(rec.r, {m4xBlock(ShortHeader{}, s)}, WvBlockFamily::M4x), 0) << c.what;
    EXPECT_EQ(levelsOf(rec.r.curves[0]), c.c0) << c.what;
    EXPECT_EQ(levelsOf(rec.r.curves[1]), c.c1) << c.what;
    EXPECT_EQ(levelsOf(rec.r.curves[2]), c.c2) << c.what;
    EXPECT_NEAR(rec.r.yOffset, c.yOffset, 1e-9) << c.what;
    // The case without points must get an array as well, with a count of 0.
    EXPECT_NE(rec.r.curves[0].levelArray, 0u) << c.what;
    for (const WvCurve& curve : rec.r.curves) EXPECT_EQ(curve.indexArray, 0u) << c.what;
  }
}

// Long blocks go through the chunked conversion; compare them value by
// value with the rules applied one point at a time.
TEST(BinaryBlocks, LongBlocksMatchPointByPointDecoding) {
  // The seed is fixed, so a failure comes back with the same samples on the next run.
  std::mt19937 random(7);
  for (int format : {0x01, 0x81, 0x02, 0x82, 0x41, 0xC2, 0x61, 0xE2, 0x71, 0xF2}) {
    const int bytes = format & 7, perPoint = valuesPerPoint(format);
    // Pattern 0x70 sends two values a point but keeps the first, so the samples are stepped
    // through by perPoint while only kept curves are expected.
    const int kept = (format & 0x70) == 0x70 ? 1 : perPoint;
    const bool isSigned = format & 0x80;
    const int32_t lowest = isSigned ? (bytes == 1 ? -128 : -32768) : 0;
    const int32_t span = bytes == 1 ? 256 : 65536;
    Samples s;
    s.format = format;
    // The codes lie 2 apart, so lowest + 3 + 2 * (0, 1 or 2) further down hits one of them. For
    // signed bytes they are -125, -123 and -121.
    s.over = lowest + 3, s.under = lowest + 5, s.notMeasured = lowest + 7;
    s.lengthBytes = 4;
    const int points = 1000;  // several chunks and a partial one
    for (int i = 0; i < points * perPoint; ++i) {
      // About one value in a hundred is made a code, and points 127 and 128 consist of codes
      // alone, so that codes fall on both sides of a multiple of 128.
      const bool coded = random() % 100 == 0 || i / perPoint == 127 || i / perPoint == 128;
      s.values.push_back(coded ? lowest + 3 + 2 * int32_t(random() % 3) : lowest + int32_t(random() % span));
    }
    std::vector<Levels> expected(kept, Levels(points));
    for (int i = 0; i < points; ++i) {
      for (int k = 0; k < kept; ++k) {
        const int32_t raw = s.values[size_t(i * perPoint + k)];
        // An unsigned byte of 200 gives 200 - 256 / 2 = 72; a signed value stays as it is.
        expected[size_t(k)][size_t(i)] = raw == s.notMeasured ? NM
                                         : raw == s.under     ? UL
                                         : raw == s.over      ? OL
                                                              : raw - (isSigned ? 0 : span / 2);
      }
      // A single kept value is final: the dropped second value of 0x71 and 0xF2 has no effect on
      // the first, even when it is a code.
      if (kept == 1) continue;
      bool nm = false, ol = false, ul = false;
      // The flags are gathered over the whole point before a level is changed; in a single pass,
      // an overwritten level would be taken for a code that was sent.
      for (int k = 0; k < kept; ++k) {
        const int32_t l = expected[size_t(k)][size_t(i)];
        nm |= l == NM, ol |= l == OL, ul |= l == UL;
      }
      for (int k = 0; k < kept; ++k) {
        int32_t& l = expected[size_t(k)][size_t(i)];
        // Not measured takes the whole point. Failing that, overload does, except that an
        // underload stays: underload, 12, overload becomes underload, overload, overload.
        // Underload without the other two spreads to the whole point.
        l = nm ? NM : ol ? (l == UL ? UL : OL) : ul ? UL : l;
      }
    }
    // Curve 1 shows the third value of a point and curve 2 the second, so the reference lists are
    // swapped to match.
    if (kept == 3) std::swap(expected[1], expected[2]);
    Record rec;
    ASSERT_EQ(extract(rec.r, {p5xBlock(LongHeader{}, s)}, WvBlockFamily::P5x), 0) << format;
    for (int k = 0; k < 3; ++k) {
      // Curves from kept onwards must have no array, which levelsOf turns into an empty list.
      EXPECT_EQ(levelsOf(rec.r.curves[k]), k < kept ? expected[size_t(k)] : Levels{})
          << format << " curve " << k;
    }
  }
}

TEST(BinaryBlocks, MalformedBlocksAreFormatErrors) {
  auto m4x = [](ShortHeader h, Samples s) { return m4xBlock(h, s); };
  Samples ok;
  ok.values = {1, 2, 3};
  struct Case {
    const char* what;
    Bytes block;
    WvBlockFamily family;
  };
  // Lengths 30 and 32 must both fail, and so must 46 and 48 for the long header: the decoder wants
  // one exact length, not a minimum.
  auto withHeaderLength = [&](int n) {
    ShortHeader h;
    h.length = n;
    return m4x(h, ok);
  };
  auto longWithHeaderLength = [&](int n) {
    LongHeader h;
    h.length = n;
    return p5xBlock(h, ok);
  };
  auto withFormat = [&](int f) {
    Samples s = ok;
    s.format = f;
    return m4x(ShortHeader{}, s);
  };
  // d shifts the declared length away from the true one, and points overrides the count written in
  // the block: (0, 4) claims four points where three values follow.
  auto withLengthDelta = [&](int d, int points = -1) {
    Samples s = ok;
    s.lengthDelta = d;
    s.points = points;
    return m4x(ShortHeader{}, s);
  };
  Samples emptyBody;
  emptyBody.lengthDelta = -1;  // F and codes fit, the point count does not
  // Without values the length is 6: the format byte, three one-byte codes and a two-byte point
  // count. Taking 1 off cuts into the count, taking 6 off leaves nothing.
  Samples noBody;
  noBody.lengthDelta = -6;  // length 0
  const Case cases[] = {
      {"M4x header length 30", withHeaderLength(30), WvBlockFamily::M4x},
      {"M4x header length 32", withHeaderLength(32), WvBlockFamily::M4x},
      {"P5x header length 46", longWithHeaderLength(46), WvBlockFamily::P5x16},
      {"P5x header length 48", longWithHeaderLength(48), WvBlockFamily::P5x16},
      {"M4x block read as P5x", m4x(ShortHeader{}, ok), WvBlockFamily::P5x},
      {"values pattern 0x10", withFormat(0x11), WvBlockFamily::M4x},
      {"values pattern 0x50", withFormat(0x51), WvBlockFamily::M4x},
      {"0 bytes a value", withFormat(0x00), WvBlockFamily::M4x},
      {"3 bytes a value", withFormat(0x03), WvBlockFamily::M4x},
      {"length past the block", withLengthDelta(1), WvBlockFamily::M4x},
      {"length 0", m4x(ShortHeader{}, noBody), WvBlockFamily::M4x},
      {"length too short for the point count", m4x(ShortHeader{}, emptyBody), WvBlockFamily::M4x},
      {"one value more than the length holds", withLengthDelta(0, 4), WvBlockFamily::M4x},
      {"point count beyond the length, bytes behind it", withLengthDelta(-1), WvBlockFamily::M4x},
  };
  for (const Case& c : cases) {
    Record rec;
    EXPECT_EQ(extract(rec.r, {c.block}, c.family), 1) << c.what;
    // A rejected block must not leave an array in the record.
    EXPECT_EQ(rec.r.curves[0].levelArray, 0u) << c.what;
  }
}

TEST(BinaryBlocks, BytesBehindTheValuesAreIgnored) {
  Record rec;
  Samples s;
  s.values = {130, 131};
  // These lie within the declared length, unlike the byte pushed below. The point count alone
  // decides how many values are read, here two.
  s.extraBytes = 5;
  Bytes block = m4xBlock(ShortHeader{}, s);
  block.push_back(0xEE);  // and bytes behind the declared length as well
  ASSERT_EQ(extract(rec.r, {block}, WvBlockFamily::M4x), 0);
  EXPECT_EQ(levelsOf(rec.r.curves[0]), (Levels{2, 3}));
}

TEST(BinaryBlocks, TheLastOfSeveralBlocksDecidesEverything) {
  Record rec;
  Samples three;
  // Format 0x61 fills three curves, so anything kept from the first block would show in curves 1
  // and 2 after the second block, which has one curve.
  three.format = 0x61;
  three.values = {130, 131, 132};
  Samples one;
  one.values = {140, 141};
  LongHeader h;
  h.yDivs = 6;
  ASSERT_EQ(extract(rec.r, {p5xBlock(LongHeader{}, three), p5xBlock(h, one)}, WvBlockFamily::P5x16), 0);
  EXPECT_EQ(rec.r.yDivs, 6);
  EXPECT_EQ(levelsOf(rec.r.curves[0]), (Levels{12, 13}));
  EXPECT_EQ(rec.r.curves[1].levelArray, 0u);
  EXPECT_EQ(rec.r.curves[2].levelArray, 0u);
  EXPECT_EQ(rec.r.curves[2].count, 0);
}

TEST(Extract, MissingBlocksAndBadCounts) {
  Samples s;
  s.values = {1};
  const Bytes block = m4xBlock(ShortHeader{}, s);
  RawBlock raw(block);
  RawBlock empty(Bytes{});
  // Four usable handles, so that a count of 4 is refused for its value alone; the same list with a
  // count of 3 succeeds at the end.
  const uint32_t handles[4] = {raw.handle(), raw.handle(), raw.handle(), raw.handle()};
  const uint32_t none[1] = {0};
  const uint32_t emptyOne[1] = {empty.handle()};
  const uint32_t unknown[1] = {0xFFFFFF};
  const auto m4x = static_cast<int16_t>(WvBlockFamily::M4x);
  Record rec;
  EXPECT_EQ(WvExtractRegData(&rec.r, handles, 0, m4x), 1);
  EXPECT_EQ(WvExtractRegData(&rec.r, handles, 4, m4x), 1);
  EXPECT_EQ(WvExtractRegData(&rec.r, handles, -1, m4x), 1);
  EXPECT_EQ(WvExtractRegData(&rec.r, none, 1, m4x), 2);
  EXPECT_EQ(WvExtractRegData(&rec.r, emptyOne, 1, m4x), 2);
  EXPECT_EQ(WvExtractRegData(&rec.r, unknown, 1, m4x), 2);
  // The second argument picks the lock that fails, here the first. The injection is switched off
  // again right after the call so that it cannot disturb the decode that must succeed.
  MemFailInject(0, 1);
  EXPECT_EQ(WvExtractRegData(&rec.r, handles, 1, m4x), 2) << "a block that cannot be locked";
  MemFailInject(0, 0);
  EXPECT_EQ(rec.r.curves[0].levelArray, 0u);
  // After all the failures the same record still decodes, here from three handles to one block.
  EXPECT_EQ(WvExtractRegData(&rec.r, handles, 3, m4x), 0);
}

}  // namespace
