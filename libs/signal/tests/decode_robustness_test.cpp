// Damaged and cut replies, and memory that runs out half-way: the decoder
// must answer with an error, read nothing outside the block (the sanitizer
// build checks that; blocks are exactly as large as their bytes) and leave
// the caller's record exactly as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "wave_blocks.h"
#include "zksignal.h"

namespace {

using namespace wvtest;

// A record that already holds a decoded waveform, so that "unchanged" covers
// texts and arrays as well.
struct FilledRecord : Record {
  explicit FilledRecord(int16_t kind) : Record(kind) {
    CtoBstr("earlier", &r.name, 0);
    r.curves[0].count = 3;
    GenElemsAlloc(&r.curves[0].levelArray, 3, 4, 0);
    GenElemsLongSet(&r.curves[0].levelArray, 2, 4242);
    std::memcpy(&snapshot, &r, sizeof r);
  }
  void expectUnchanged(const std::string& what) const {
    EXPECT_EQ(std::memcmp(&snapshot, &r, sizeof r), 0) << what;
    ElemsHandle h = r.curves[0].levelArray;
    EXPECT_EQ(GenElemsLongGet(&h, 2), 4242) << what;
    EXPECT_EQ(zkBstrToStd(r.name), "earlier") << what;
  }
  WvRecord snapshot;
};

// A successful decode must leave consistent curves: counts inside arrays.
void expectConsistent(const WvRecord& r, const std::string& what) {
  for (const WvCurve& c : r.curves) {
    if (c.levelArray == 0) {
      EXPECT_EQ(c.count, 0) << what;
      continue;
    }
    EXPECT_GE(c.count, 0) << what;
    EXPECT_LE(uint64_t(c.count) * 4, MemSize(c.levelArray)) << what;
  }
}

TEST(DecodeRobustness, EveryCutReplyIsAnErrorAndTouchesNothing) {
  for (const Fixture& f : fixtures()) {
    for (std::size_t j = 0; j < f.blocks.size(); ++j) {
      for (std::size_t cut = 0; cut < f.blocks[j].size(); ++cut) {
        std::vector<Bytes> blocks = f.blocks;
        blocks[j].resize(cut);
        FilledRecord rec(f.kind);
        const uint32_t before = MemBlockCount();
        const std::string what =
            std::string(f.name) + " block " + std::to_string(j) + " cut at " + std::to_string(cut);
        EXPECT_NE(extract(rec.r, blocks, f.family), 0) << what;
        EXPECT_EQ(MemBlockCount(), before) << what;
        rec.expectUnchanged(what);
      }
    }
  }
}

TEST(DecodeRobustness, RandomByteFlips) {
  std::mt19937 random(20261214);
  for (const Fixture& f : fixtures()) {
    for (int run = 0; run < 300; ++run) {
      std::vector<Bytes> blocks = f.blocks;
      Bytes& b = blocks[random() % blocks.size()];
      for (int flips = 1 + int(random() % 3); flips > 0; --flips)
        b[random() % b.size()] ^= uint8_t(1 + random() % 255);
      FilledRecord rec(f.kind);
      const uint32_t before = MemBlockCount();
      const std::string what = std::string(f.name) + " run " + std::to_string(run);
      const int16_t result = extract(rec.r, blocks, f.family);
      ASSERT_TRUE(result == 0 || result == 1) << what << ": " << result;
      if (result == 0) {
        expectConsistent(rec.r, what);
      } else {
        EXPECT_EQ(MemBlockCount(), before) << what;
        rec.expectUnchanged(what);
      }
    }
  }
}

TEST(DecodeRobustness, MemoryFailingHalfWayLeavesTheRecordAsItWas) {
  for (const Fixture& f : fixtures()) {
    // Fail the k-th allocation, then the k-th lock, until k lies beyond what
    // the decode needs.
    for (bool locks : {false, true}) {
      for (int k = 1;; ++k) {
        ASSERT_LT(k, 50) << f.name;
        FilledRecord rec(f.kind);
        std::vector<std::unique_ptr<RawBlock>> raw;
        std::vector<uint32_t> handles;
        for (const Bytes& b : f.blocks) {
          raw.push_back(std::make_unique<RawBlock>(b));
          handles.push_back(raw.back()->handle());
        }
        const uint32_t before = MemBlockCount();
        MemFailInject(locks ? 0 : k, locks ? k : 0);
        const int16_t result =
            WvExtractRegData(&rec.r, handles.data(), int16_t(handles.size()), static_cast<int16_t>(f.family));
        MemFailInject(0, 0);
        if (result == 0) {
          EXPECT_GT(k, 1) << f.name;
          break;
        }
        const std::string what =
            std::string(f.name) + (locks ? " lock " : " allocation ") + std::to_string(k);
        EXPECT_EQ(result, 2) << what;
        EXPECT_EQ(MemBlockCount(), before) << what;
        rec.expectUnchanged(what);
      }
    }
  }
}

TEST(DecodeRobustness, SuccessReplacesTextsAndArrays) {
  // The replaced texts and arrays are freed (the leak checker would see them).
  for (const Fixture& f : fixtures()) {
    FilledRecord rec(f.kind);
    const uint32_t before = MemBlockCount();
    ASSERT_EQ(extract(rec.r, f.blocks, f.family), 0) << f.name;
    int arrays = 0;
    for (const WvCurve& c : rec.r.curves) arrays += c.levelArray != 0;
    EXPECT_EQ(MemBlockCount(), before - 1 + arrays) << f.name;
    expectConsistent(rec.r, f.name);
  }
}

}  // namespace
