#include <gtest/gtest.h>

#include "zktest/curves.h"

namespace {

using namespace zk::test;

// Y = 0.04 x level, 8 divisions of 1 around 0: one level is one screen byte
// and level l has the byte 128 + l.
struct Upload : TestRecord {
  Upload() {
    r.yPerLevel = 0.04;
    r.yDivs = 8;
    r.yPerDiv = 1.0;
    r.yCentre = 0.0;
  }
};

std::vector<uint8_t> blockBytes(uint32_t block) {
  std::vector<uint8_t> out(MemSize(block));
  if (!out.empty()) {
    EXPECT_EQ(GenGlobalToVbStr(block, 0, out.data(), static_cast<int32_t>(out.size())), 0);
  }
  MemFree(block);
  return out;
}

// The pairs of an upload block after checking its fixed bytes and length.
std::vector<std::pair<int, int>> pairsOf(const WvRecord& r) {
  const std::vector<uint8_t> b = blockBytes(WvCreateWv(&r));
  EXPECT_GE(b.size(), 6u);
  if (b.size() < 6) return {};
  EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 4), (std::vector<uint8_t>{0x41, 0xF7, 0x09, 0x00}));
  const size_t n = size_t{b[4]} << 8 | b[5];
  EXPECT_EQ(b.size(), 2 * n + 6);
  std::vector<std::pair<int, int>> pairs;
  for (size_t i = 0; i < n && 7 + 2 * i < b.size(); ++i) pairs.emplace_back(b[6 + 2 * i], b[7 + 2 * i]);
  return pairs;
}

std::vector<int32_t> levelsOfBytes(const std::vector<int>& bytes) {
  std::vector<int32_t> v;
  for (int b : bytes) v.push_back(b - 128);
  return v;
}

TEST(UploadBlock, OneCurveOfUpTo300SamplesSendsEachSample) {
  Upload u;
  std::vector<int32_t> levels(250);
  for (int i = 0; i < 250; ++i) levels[i] = i % 90 - 45;
  u.curve(0, levels);
  const auto pairs = pairsOf(u.r);
  ASSERT_EQ(pairs.size(), 250u);
  for (int i = 0; i < 250; ++i) EXPECT_EQ(pairs[i], std::make_pair(128 + levels[i], 128 + levels[i])) << i;
}

TEST(UploadBlock, LongCurvesSendGroupsOfFour) {
  for (const auto& [samples, groups] : {std::pair{301, 75}, {1000, 250}, {1203, 300}, {5000, 300}}) {
    Upload u;
    u.curve(0, std::vector<int32_t>(static_cast<size_t>(samples), 0));
    EXPECT_EQ(pairsOf(u.r).size(), static_cast<size_t>(groups)) << samples;
  }
  struct Case {
    std::vector<int> bytes;
    std::pair<int, int> pair;
  };
  const Case cases[] = {
      {{100, 104, 110, 102}, {101, 109}},  // narrowed by a step at each edge
      {{100, 101, 100, 101}, {100, 100}},  // one step wide: the lower byte alone
      {{100, 100, 100, 100}, {100, 100}},
      {{110, 104, 100, 102}, {101, 109}},
  };
  for (const Case& c : cases) {
    Upload u;
    std::vector<int32_t> levels = levelsOfBytes(c.bytes);
    levels.resize(400, 0);
    u.curve(0, levels);
    EXPECT_EQ(pairsOf(u.r).at(0), c.pair) << c.bytes[0] << " " << c.bytes[1];
  }
  Upload special;
  std::vector<int32_t> levels(400, 0);
  levels[1] = kOver;
  levels[5] = kUnder;
  levels[8] = kNm;
  special.curve(0, levels);
  const auto pairs = pairsOf(special.r);
  EXPECT_EQ(pairs[0], std::make_pair(247, 247));
  EXPECT_EQ(pairs[1], std::make_pair(9, 9));
  EXPECT_EQ(pairs[2], std::make_pair(0, 0));
}

TEST(UploadBlock, TwoAndThreeCurvesSendTheirBounds) {
  Upload two;
  two.curve(0, std::vector<int32_t>(500, -10)).curve(1, std::vector<int32_t>(500, 10));
  const auto p2 = pairsOf(two.r);
  ASSERT_EQ(p2.size(), 300u);
  EXPECT_EQ(p2[299], std::make_pair(118, 138));
  Upload three;
  three.curve(0, {-10, -20}).curve(1, {0, 0}).curve(2, {10, 20, 30});
  EXPECT_EQ(pairsOf(three.r), (std::vector<std::pair<int, int>>{{118, 138}, {108, 148}}));
}

TEST(UploadBlock, ScreenBytesAndTheirEdges) {
  // Centre 128, top edge of the display 228; beyond the screen the bytes stop
  // short of the codes instead of wrapping (428 would have become 172).
  Upload u;
  u.r.yCentre = 1.0;  // level 25
  u.curve(0, {25, 125, -75, 325, -1000, 121, -72, 1000000, kOver, kUnder, kNm}, {});
  const auto pairs = pairsOf(u.r);
  std::vector<int> got;
  for (const auto& p : pairs) got.push_back(p.first);
  EXPECT_EQ(got, (std::vector<int>{128, 228, 28, 246, 10, 224, 31, 246, 247, 9, 0}));
}

TEST(UploadBlock, RefusesRecordsItCannotSend) {
  Upload none;
  EXPECT_EQ(WvCreateWv(&none.r), 0u);
  Upload flat;
  flat.curve(0, {1, 2});
  flat.r.yPerDiv = 0;
  EXPECT_EQ(WvCreateWv(&flat.r), 0u);
  flat.r.yPerDiv = 1;
  const uint32_t before = MemBlockCount();
  MemFailInject(1, 0);
  EXPECT_EQ(WvCreateWv(&flat.r), 0u);
  MemFailInject(0, 0);
  EXPECT_EQ(MemBlockCount(), before);
  Upload empty;
  empty.curve(0, {});
  EXPECT_EQ(blockBytes(WvCreateWv(&empty.r)), (std::vector<uint8_t>{0x41, 0xF7, 0x09, 0x00, 0, 0}));
}

}  // namespace

#include "wave_blocks.h"

namespace {

TEST(UploadBlock, DecodesBackToTheSameLevelsOnScreen) {
  // Two curves through and far beyond the display (levels -75 .. 175 on screen).
  Upload u;
  u.r.yCentre = 1.0;
  std::vector<int32_t> a, b;
  for (int i = 0; i < 260; ++i) {
    a.push_back(i * 3 - 330);
    b.push_back(i * 3 - 325);
  }
  a[7] = kOver;
  a[8] = kUnder;
  a[9] = b[9] = kNm;
  u.curve(0, a).curve(1, b);
  const uint32_t handle = WvCreateWv(&u.r);
  ASSERT_NE(handle, 0u);
  const std::vector<uint8_t> upload = blockBytes(handle);

  // The instrument would answer with this block behind a header whose levels
  // are screen bytes: 8 / 200 = 0.04 a byte, byte 128 at yCentre.
  wvtest::ShortHeader header;
  header.s.yPerLevel = {4, -2};
  header.s.yZero = {-412, -2};  // 1.0 - 128 x 0.04
  wvtest::Bytes raw = wvtest::m4xBlock(header, wvtest::Samples{});
  raw.resize(33);
  wvtest::put16(raw, static_cast<int32_t>(upload.size()));
  raw.insert(raw.end(), upload.begin(), upload.end());
  wvtest::RawBlock block(raw);
  wvtest::Record decoded;
  const uint32_t handles[] = {block.handle()};
  ASSERT_EQ(WvExtractRegData(&decoded.r, handles, 1, static_cast<int16_t>(WvBlockFamily::M4x)), 0);
  ASSERT_EQ(decoded.r.curves[0].count, 260);
  ASSERT_EQ(decoded.r.curves[1].count, 260);
  const auto got0 = readArray(decoded.r.curves[0].levelArray, 260);
  const auto got1 = readArray(decoded.r.curves[1].levelArray, 260);
  for (int i = 0; i < 260; ++i) {
    for (const auto& [original, got] : {std::pair{a[i], got0[i]}, std::pair{b[i], got1[i]}}) {
      if (i == 7 || i == 8) continue;  // the decoder spreads a code over the point
      if (!WvLvlValid(original)) {
        EXPECT_EQ(got, original) << i;
        continue;
      }
      const double y = WvLvlYval(original, &u.r);
      const double back = WvLvlYval(got, &decoded.r);
      // On screen (-3 .. 5) and a little beyond it, up to the bytes next to
      // the codes (10 and 246), the same value; further out those edge bytes.
      const double edge = 118 * 0.04;
      if (y >= 1.0 - edge && y <= 1.0 + edge)
        EXPECT_NEAR(back, y, 1e-9) << i;
      else
        EXPECT_NEAR(back, y > 1.0 ? 1.0 + edge : 1.0 - edge, 1e-9) << i;
    }
  }
  EXPECT_EQ(got0[7], kOver);
  EXPECT_EQ(got0[8], kUnder);
}

}  // namespace
