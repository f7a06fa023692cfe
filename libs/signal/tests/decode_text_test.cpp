/*
 * Decodes blocks in the text form: fields for the name, units, scales, full scale and sample
 * count, followed by the samples as bytes or, in the tests with full scale 4095, as 16-bit values
 * closed by an end mark. The helpers put the field list together, textBlock turns it into a block,
 * and extract fills a Record whose texts, numbers and levels are then compared. A malformed reply
 * must give 1.
 */
#include <gtest/gtest.h>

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
using Fields = std::vector<std::string>;

// Reads one element at a time; a count of 0 skips the loop, so a curve without samples gives an
// empty list and its handle is not used.
Levels levelsOf(const WvCurve& c) {
  Levels out;
  for (int32_t i = 0; i < c.count; ++i) {
    ElemsHandle h = c.levelArray;
    out.push_back(GenElemsLongGet(&h, i));
  }
  return out;
}

std::string text(const void* s) { return zkBstrToStd(s); }

// Name, Y unit, X unit, Y zero, X start, Y per level, X per point, full scale.
Fields header(const std::string& fullScale = "255") {
  // The sample count is missing here because it comes last: callers append it using with(), behind
  // the date and time for the dated kinds.
  return {"Input A", "V", "ms", "0.5", "-1.25", "0.01", "2E-5", fullScale};
}

Fields with(Fields f, const std::vector<std::string>& more) {
  f.insert(f.end(), more.begin(), more.end());
  return f;
}

TEST(TextBlocks, FieldsAndByteSamples) {
  Record rec;
  // Preset to -1 so that the 0 expected below has to come from the decoder.
  rec.r.blockModeFlag = -1;
  ASSERT_EQ(extract(rec.r, {textBlock(with(header(), {"5"}), {128, 0, 129, 1, 255})}, WvBlockFamily::Ascii),
            0);
  const WvRecord& r = rec.r;
  EXPECT_EQ(text(r.name), "Input A");
  EXPECT_EQ(text(r.yUnit), "V");
  EXPECT_EQ(text(r.xUnit), "ms");
  // The Y zero field of 0.5 is taken over with its sign turned.
  EXPECT_DOUBLE_EQ(r.yOffset, -0.5);
  EXPECT_DOUBLE_EQ(r.xStart, -1.25);
  EXPECT_EQ(text(r.yResText), "0.01");
  EXPECT_EQ(text(r.xResText), "2E-5");
  EXPECT_EQ(r.yPerLevel, 0.0) << "the program derives the resolutions from the texts";
  EXPECT_EQ(r.fullScale, 255);
  EXPECT_EQ(r.blockModeFlag, 0);
  EXPECT_EQ(r.date, 1.5) << "only kinds 30 and 31 carry a date";
  // Bytes are centred on 128, so 1 gives -127 and 255 gives 127. Of these five only byte 0 is a
  // code, for not measured.
  EXPECT_EQ(levelsOf(r.curves[0]), (Levels{0, NM, 1, -127, 127}));
  EXPECT_EQ(r.curves[1].levelArray, 0u);
}

TEST(TextBlocks, DatedKinds) {
  for (int16_t kind : {30, 31}) {
    Record rec(kind);
    const Fields f = with(header(), {"2001-11-19", "13:37:35", "1"});
    ASSERT_EQ(extract(rec.r, {textBlock(f, {130})}, WvBlockFamily::Ascii), 0);
    EXPECT_DOUBLE_EQ(rec.r.date, CDTTD(19, 11, 2001, 13, 37, 35));
    EXPECT_EQ(levelsOf(rec.r.curves[0]), Levels{2});
  }
}

TEST(TextBlocks, ZeroLineHalvesA512SampleReply) {
  // Zero line byte: 255 / 2 + 1 + round(0.5 / 0.01) = 178.
  for (bool allOnZeroLine : {true, false}) {
    Bytes samples(512, 178);
    // Sample 300 is off the zero line in both runs and does not prevent the halving to 256. Sample
    // 255, the last of the first half, does: with 177 there all 512 stay.
    samples[300] = 200;
    if (!allOnZeroLine) samples[255] = 177;
    Record rec;
    ASSERT_EQ(extract(rec.r, {textBlock(with(header(), {"512"}), samples)}, WvBlockFamily::Ascii), 0);
    EXPECT_EQ(rec.r.curves[0].count, allOnZeroLine ? 256 : 512);
    EXPECT_EQ(levelsOf(rec.r.curves[0])[0], 50);
  }
  // Without a usable Y per level the rule does not apply.
  Record rec;
  Fields f = with(header(), {"512"});
  // Field 5 is Y per level. Byte 128 is 255 / 2 + 1, the zero line without any shift, and still
  // the count must stay 512.
  f[5] = "0";
  ASSERT_EQ(extract(rec.r, {textBlock(f, Bytes(512, 128))}, WvBlockFamily::Ascii), 0);
  EXPECT_EQ(rec.r.curves[0].count, 512);
}

TEST(TextBlocks, WideSamples) {
  std::vector<int16_t> values;
  for (int i = 0; i < 100; ++i) values.push_back(int16_t(i * 300 - 15000));
  values[1] = 32767;
  values[2] = -32768;
  // In this form -32767 closes the samples, whereas a binary block can name the same value as its
  // not-measured code.
  values.push_back(-32767);
  values.push_back(55);  // behind the end mark
  Record rec;
  ASSERT_EQ(
      extract(rec.r, {textBlock(with(header("4095"), {"100"}), wideSamples(values))}, WvBlockFamily::Ascii),
      0);
  const Levels levels = levelsOf(rec.r.curves[0]);
  ASSERT_EQ(levels.size(), 100u);
  EXPECT_EQ(levels[0], -15000);
  EXPECT_EQ(levels[1], OL);
  EXPECT_EQ(levels[2], UL);
  EXPECT_EQ(levels[99], 99 * 300 - 15000);
  EXPECT_EQ(rec.r.fullScale, 4095);

  // No more than 240 are read, whatever the count says.
  Record capped;
  // These 300 samples hold no end mark, but the limit of 240 is reached first, so the reply is
  // still accepted.
  ASSERT_EQ(
      extract(capped.r, {textBlock(with(header("4095"), {"300"}), wideSamples(std::vector<int16_t>(300, 7)))},
              WvBlockFamily::Ascii),
      0);
  EXPECT_EQ(capped.r.curves[0].count, 240);
}

TEST(TextBlocks, OverlongNameShiftsTheFields) {
  Record rec;
  // The first field has 30 characters. The first 25 become the name, the 26th, Z, is swallowed,
  // and the remaining 1234 is read as the Y unit. The list therefore holds one field fewer than
  // usual, and ms, next in line, becomes the X unit.
  const Fields f = {"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", "ms", "0.5", "0", "0.01", "1E-3", "255", "2"};
  ASSERT_EQ(extract(rec.r, {textBlock(f, {130, 131})}, WvBlockFamily::Ascii), 0);
  EXPECT_EQ(text(rec.r.name), "ABCDEFGHIJKLMNOPQRSTUVWXY");
  EXPECT_EQ(text(rec.r.yUnit), "1234");
  EXPECT_EQ(text(rec.r.xUnit), "ms");
  EXPECT_EQ(levelsOf(rec.r.curves[0]), (Levels{2, 3}));
}

TEST(TextBlocks, TwoBlocksArePaddedToTheLongerOne) {
  for (bool firstShorter : {true, false}) {
    const int n0 = firstShorter ? 100 : 120, n1 = firstShorter ? 120 : 100;
    Record rec;
    ASSERT_EQ(extract(rec.r,
                      {textBlock(with(header(), {std::to_string(n0)}), Bytes(n0, 130)),
                       textBlock(with(header(), {std::to_string(n1)}), Bytes(n1, 126))},
                      WvBlockFamily::Ascii),
              0);
    const Levels a = levelsOf(rec.r.curves[0]), b = levelsOf(rec.r.curves[1]);
    ASSERT_EQ(a.size(), 120u);
    ASSERT_EQ(b.size(), 120u);
    const Levels& padded = firstShorter ? a : b;
    // The shorter curve keeps its own 100 samples (130 - 128 = 2 or 126 - 128 = -2), and points
    // 100 to 119 become not measured, whichever block came first.
    EXPECT_EQ(padded[99], firstShorter ? 2 : -2);
    EXPECT_EQ(padded[100], NM);
    EXPECT_EQ(padded[119], NM);
  }
}

TEST(TextBlocks, MalformedRepliesAreFormatErrors) {
  // Fifty samples for a count of 50, but no -32767 behind them: below the limit of 240 the end
  // mark is required.
  std::vector<int16_t> unended(50, 3);
  Fields emptyField = with(header(), {"2"});
  // Field 2 is the X unit, so even a field that is plain text must not be empty.
  emptyField[2] = "";
  const struct {
    const char* what;
    Bytes block;
  } cases[] = {
      {"an empty field", textBlock(emptyField, {130, 131})},
      {"fewer sample bytes than the count", textBlock(with(header(), {"3"}), {130, 131})},
      {"a negative count", textBlock(with(header(), {"-2"}), {130, 131})},
      {"a full scale beyond 32 bits", textBlock(with(header("99999999999"), {"1"}), {130})},
      {"wide samples without their end", textBlock(with(header("4095"), {"50"}), wideSamples(unended))},
      {"the reply ends inside a field", Bytes{'I', 'n', 'p', 'u', 't'}},
  };
  for (const auto& c : cases) {
    Record rec;
    EXPECT_EQ(extract(rec.r, {c.block}, WvBlockFamily::Ascii), 1) << c.what;
  }
  // A family code nobody defined reads the text form.
  Record rec;
  EXPECT_EQ(extract(rec.r, {textBlock(with(header(), {"1"}), {129})}, static_cast<WvBlockFamily>(77)), 0);
}

}  // namespace
