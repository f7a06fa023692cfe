// Waveforms against the simulated instrument: a waveform fetched from one
// model of each family decodes to the trace the instrument was given, an
// uploaded waveform arrives byte for byte, the caller's block is reused when
// large enough, and a spoilt reply leaves the caller's block as it was.
#include <gtest/gtest.h>

#include <QDate>
#include <QElapsedTimer>
#include <cstdio>
#include <cstring>
#include <new>

#include "link/commands/waveform/waveform_commands.h"
#include "link/tests/commands_fixture.h"
#include "services/core/binding/zkbase_exports.h"
#include "services/core/binding/zksignal_exports.h"

namespace {

using namespace zk;
using namespace zk::testing;
using Strings = std::vector<std::string>;

// A record that frees what a decode put into it.
struct Record {
  // Zeroed so that the destructor works on defined values even when a failed assertion ends the
  // test before the decode.
  Record() { std::memset(&r, 0, sizeof r); }
  ~Record() {
    libzksignal::WvSmpsFree(&r);
    for (void** text : {&r.name, &r.yUnit, &r.yResText, &r.xUnit, &r.xResText}) {
      libzkbase::SysStrFree(*text);
      *text = nullptr;
    }
  }
  int32_t level(int curve, int32_t i) { return libzkbase::GenElemsLongGet(&r.curves[curve].levelArray, i); }
  static std::string text(void* s) { return s ? static_cast<const char*>(s) : ""; }
  WvRecord r;
};

// A ramp with each special code once, and scaling of its own.
sim::Trace chosenTrace(int points) {
  // Needs at least 4 points, as indexes 1 to 3 are overwritten below. The pairs are a mantissa and
  // a power of ten: {-250, -2} is -2.5 and {25, -3} is 0.025, as the decode test expects.
  sim::Trace t;
  t.yUnit = 3;
  t.xUnit = 7;
  t.yZero = {-250, -2};
  t.xStart = {-5, -4};
  t.yPerLevel = {25, -3};
  t.xPerPoint = {2, -6};
  t.stamp = "20011119133735";
  t.extra = 2;
  t.yDivs = 10;
  // Runs from -100 to 99 and starts again every 200 points, so point 250 holds 250 % 200 - 100 =
  // -50.
  for (int i = 0; i < points; ++i) t.values.push_back(i % 200 - 100);
  t.values[1] = t.over;
  t.values[2] = t.under;
  t.values[3] = t.notMeasured;
  return t;
}

ByteArray blockBytes(uint32_t block) {
  ByteArray out(libzkbase::MemSize(block));
  libzkbase::GenGlobalToVbStr(block, 0, out.data(), int32_t(out.size()));
  return out;
}

// One model, the block family its reply is decoded as and the extra value the fetch must report.
// chosenTrace sets 2 throughout, yet models 8 and 17 are expected to give 0.
struct Family {
  const char* name;
  int16_t model;
  WvBlockFamily family;
  int16_t extra;
};

void PrintTo(const Family& f, std::ostream* os) { *os << f.name; }

class WaveformFamilies : public CommandTest, public ::testing::WithParamInterface<Family> {};

TEST_P(WaveformFamilies, AFetchedWaveformDecodesToTheTraceTheInstrumentHad) {
  const Family f = GetParam();
  startModel(f.model);
  const sim::Trace t = chosenTrace(1500);
  // Source 3 is asked for as QW21, so the trace has to lie in slot 21; source 0 uses slot 10 in
  // the tests further down.
  content().waveforms[21] = t;
  uint32_t block = 0;
  int16_t extra = -1;
  ASSERT_NE(InstrQueryWaveform(3, block, extra), 0u);
  EXPECT_EQ(heard(), Strings{"QW21"});
  EXPECT_EQ(extra, f.extra);

  Record rec;
  rec.r.sourceKind = 3;
  ASSERT_EQ(libzksignal::WvExtractRegData(&rec.r, &block, 1, int16_t(f.family)), WV_EXTRACT_DECODED);
  libzkbase::MemFree(block);
  ASSERT_EQ(rec.r.curves[0].count, int32_t(t.values.size()));
  EXPECT_EQ(rec.level(0, 0), -100);
  EXPECT_EQ(rec.level(0, 1), WV_LEVEL_OVERLOAD);
  EXPECT_EQ(rec.level(0, 2), WV_LEVEL_UNDERLOAD);
  EXPECT_EQ(rec.level(0, 3), WV_LEVEL_NOT_MEASURED);
  // Starts behind the special codes. The step of 37 shares no factor with the ramp's period of
  // 200, so the 41 points checked lie at different places on the ramp.
  for (int32_t i = 4; i < rec.r.curves[0].count; i += 37)
    EXPECT_EQ(rec.level(0, i), t.values[std::size_t(i)]) << i;
  EXPECT_DOUBLE_EQ(rec.r.yOffset, -2.5);
  EXPECT_DOUBLE_EQ(rec.r.xStart, -5e-4);
  EXPECT_DOUBLE_EQ(rec.r.yPerLevel, 0.025);
  EXPECT_DOUBLE_EQ(rec.r.xPerPoint, 2e-6);
  EXPECT_EQ(Record::text(rec.r.yUnit), "3");
  EXPECT_EQ(Record::text(rec.r.xUnit), "7");
  // The date counts days from 30 December 1899, with the time as a fraction: 19 November 2001 is
  // day 37214 and 13:37:35 is 49055 / 86400, about 0.5678. The tolerance is under a tenth of a
  // second.
  const double day = QDate(1899, 12, 30).daysTo(QDate(2001, 11, 19)) + (13 * 3600 + 37 * 60 + 35) / 86400.0;
  EXPECT_NEAR(rec.r.date, day, 1e-6);
  if (f.family != WvBlockFamily::M4x) {
    EXPECT_EQ(rec.r.yDivs, 10);
  }
}

INSTANTIATE_TEST_SUITE_P(Families, WaveformFamilies,
                         ::testing::Values(Family{"M42", 8, WvBlockFamily::M4x, 0},
                                           Family{"first-generation P56", 17, WvBlockFamily::P5x, 0},
                                           Family{"new-generation P59C", 24, WvBlockFamily::P5x, 2},
                                           Family{"R31C", 26, WvBlockFamily::P5x, 2}));

TEST_F(CommandTest, AnUploadedWaveformArrivesByteForByte) {
  ByteArray original(500);
  // As 7 is odd, 256 consecutive bytes take on every value once, so the 500 bytes also include the
  // XON and XOFF codes, which must arrive as plain data.
  for (std::size_t i = 0; i < original.size(); ++i) original[i] = uint8_t(i * 7 + 13);  // CR among them
  unsigned sum = 0;
  for (uint8_t b : original) sum += b;
  // 500 is 0x01F4, so the length bytes are 01 F4, high byte first. The checksum added next is the
  // low byte of the sum of the data alone, here 0x86; the head is left out.
  std::string expected = {'#', '0', char(0x81), char(500 >> 8), char(500 & 0xFF)};
  expected += textOf(original) + char(sum & 0xFF);
  // One model of each family: M42, first-generation P56, new-generation P52B.
  for (const int16_t model : {int16_t{8}, int16_t{17}, int16_t{19}}) {
    // The fixture is already set up for model 8, which must stay first in the list. Later models
    // need a new one, as the check below expects exactly one upload.
    if (model != 8) {
      TearDown();
      SetUp();
    }
    startModel(model);
    // A fresh copy for each model, since the call turns the array into the framed block: flag,
    // length, 500 data bytes and checksum, 504 bytes in all.
    ByteArray data = original;
    ASSERT_EQ(InstrProgramWaveform(data, 1), kLinkOk) << model;
    ASSERT_EQ(content().uploads.size(), 1u) << model;
    EXPECT_EQ(content().uploads[0].command, "PW 1,v") << model;
    EXPECT_TRUE(content().uploads[0].bytes == expected) << model;
    EXPECT_EQ(textOf(data), expected.substr(2)) << model;  // the caller's array holds the block
    const std::vector<std::pair<std::string, bool>> flow{{"PW 1,v", true}, {"<507 data bytes>", true}};
    EXPECT_EQ(flowByCommand(), flow) << model;
    EXPECT_EQ(linkState().port.XonXoff, 0) << model;
  }

  // Refused: nothing more sent, the array as it was.
  sim->setFault("PW", refusing('5'));
  // Goes on with the last model of the loop, whose one upload is why the count is still 1 after
  // the refusal.
  ByteArray again = original;
  EXPECT_EQ(InstrProgramWaveform(again, 2), 5);
  EXPECT_EQ(again, original);
  EXPECT_EQ(content().uploads.size(), 1u);
  // Too long for its 16-bit length: refused before anything is sent.
  ByteArray huge(70000);
  // 70000 is above 65535. The last command heard is still that of the refused upload to 2; a "PW
  // 1,v" would mean that something was sent.
  EXPECT_EQ(InstrProgramWaveform(huge, 1), kLinkFormat);
  EXPECT_EQ(heard().back(), "PW 2,v");
}

TEST_F(CommandTest, TheCallersBlockIsReusedWhenLargeEnough) {
  startModel(8);
  const auto fetch = [this](int joined, uint32_t& block) {
    sim::Trace t = chosenTrace(joined - 41);  // 2 + 31 + 2 + 6 around the points
    content().waveforms[10] = t;
    int16_t extra = 0;
    return InstrQueryWaveform(0, block, extra);
  };
  uint32_t block = libzkbase::MemAlloc(4096);
  const uint32_t given = block;
  // 3000 bytes fit into 4096, so handle and size must stay. The 5000 bytes fetched next do not
  // fit, and the block then has exactly the joined size.
  EXPECT_EQ(fetch(3000, block), given);
  EXPECT_EQ(block, given);
  EXPECT_EQ(libzkbase::MemSize(block), 4096u);
  EXPECT_EQ(fetch(5000, block), block);
  EXPECT_EQ(libzkbase::MemSize(block), 5000u);
  const ByteArray bytes = blockBytes(block);
  // The joined block is a 2-byte length of 31, the header in bytes 2 to 32, a second length at
  // byte 33, then its data: 4959 points and 6 more bytes, 4965.
  EXPECT_EQ(GeneralBytesWordAt(bytes, 0), 31);
  EXPECT_EQ(GeneralBytesWordAt(bytes, 33), 5000 - 35);
  libzkbase::MemFree(block);
}

// No memory for the joined bytes is no instrument error, and no success
// either: it throws for the failure report, the caller's block kept.
TEST_F(CommandTest, NoMemoryForTheJoinedBlockIsReportedAndKeepsTheCallersBlock) {
  static ::zk::binding::BoundExport<decltype(&::MemFailInject)> memFailInject{::zk::binding::zkbaseFile,
                                                                              "MemFailInject"};
  startModel(8);
  content().waveforms[10] = chosenTrace(300);
  uint32_t block = libzkbase::MemAlloc(16);
  const uint32_t given = block;
  int16_t extra = 0;
  // Armed after the caller's block is allocated, so that allocation is not the one to fail. The
  // reply joins to 300 + 41 = 341 bytes, too many for 16, so the fetch has to allocate.
  memFailInject(1, 0);
  EXPECT_THROW(InstrQueryWaveform(0, block, extra), std::bad_alloc);
  memFailInject(0, 0);
  EXPECT_EQ(block, given);
  EXPECT_EQ(libzkbase::MemSize(block), 16u);
  libzkbase::MemFree(block);
}

TEST_F(CommandTest, ASpoiltWaveformReplyLeavesTheCallersBlockAlone) {
  struct Row {
    const char* name;
    int16_t model;
    sim::Fault fault;
    LinkError expected;
  };
  std::vector<Row> rows;
  // One fault is altered step by step and copied into the rows, so a setting stays on until the
  // next reset to {}: the checksum stays bad for three rows.
  sim::Fault f;
  f.block = 1;
  f.flag = 144;
  rows.push_back({"an M42 data block of the wide form", 8, f, kLinkFormat});
  f = {};
  f.block = 0;
  f.badChecksum = true;
  rows.push_back({"header checksum", 8, f, kLinkChecksum});
  f.block = 1;
  rows.push_back({"data checksum", 23, f, kLinkChecksum});
  // The checksum is still bad here, so this row also fixes which error is reported when both
  // apply: the format error.
  f.trailing = "xy";
  rows.push_back({"data checksum, bytes after the end", 23, f, kLinkFormat});
  f = {};
  f.block = 0;
  f.dropSeparator = true;
  rows.push_back({"no comma between the blocks", 23, f, kLinkFormat});
  f.block = 1;
  f.trailing = "x";
  rows.push_back({"something else than CR at the end", 8, f, kLinkFormat});
  f = {};
  f.block = 0;
  f.badHead = true;
  rows.push_back({"head not #0", 18, f, kLinkFormat});
  f = {};
  f.stallAfter = 100;
  f.stallFor = std::chrono::milliseconds(2 * 1500);
  rows.push_back({"a stall", 26, f, kLinkBadAck});

  for (const Row& r : rows) {
    startModel(r.model);
    content().waveforms[10] = chosenTrace(300);
    sim->setFault("QW", r.fault);
    uint32_t block = libzkbase::MemAlloc(16);
    const uint32_t given = block;
    // The pattern makes a partial write visible. The extra value starts at 9 so that the 0
    // expected below must have been set by the failed call.
    ByteArray before(16, 0x3C);
    libzkbase::GenVbStrToGlobal(block, 0, before.data(), 16);
    int16_t extra = 9;
    EXPECT_EQ(InstrQueryWaveform(0, block, extra), 0u) << r.name;
    EXPECT_EQ(CommCheckError(), r.expected) << r.name;
    EXPECT_EQ(block, given) << r.name;
    EXPECT_EQ(blockBytes(block), before) << r.name;
    EXPECT_EQ(extra, 0) << r.name;
    libzkbase::MemFree(block);
    // Gives the next row a fixture without this row's fault, and the check after the loop a new
    // one as well.
    TearDown();
    SetUp();
  }

  // A source the model does not have: -1 and nothing sent.
  startModel(7);
  uint32_t block = 0;
  int16_t extra = 0;
  EXPECT_EQ(InstrQueryWaveform(4, block, extra), 0u);
  EXPECT_EQ(CommCheckError(), kSourceNotOnModel);
  EXPECT_TRUE(heard().empty());
}

TEST_F(CommandTest, TheExtraTraceIsFoundInTheActualSetup) {
  struct Row {
    int16_t model;
    uint8_t flagItem, flagBit, kind;
    int16_t expected;
  };
  // Model 23 is expected to answer to bit 0x20 of item 35, model 16 to bit 0x01 of item 36; the
  // result is then the kind in item 45. Kind 4 on model 27 gives 0 although bit 0x20 is set.
  for (const Row& r : {Row{23, 35, 0x20, 3, 3}, Row{23, 35, 0x01, 3, 0}, Row{16, 36, 0x01, 1, 1},
                       Row{16, 35, 0x20, 1, 0}, Row{27, 35, 0x20, 4, 0}}) {
    startModel(r.model);
    content().setups[0] = {{r.flagItem, std::string(1, char(r.flagBit))}, {45, std::string(1, char(r.kind))}};
    EXPECT_EQ(InstrQueryExtraTraceKind(), r.expected) << r.model << " " << int(r.flagItem);
    EXPECT_EQ(heard(), Strings{"QS"});
    TearDown();
    SetUp();
  }
  startModel(10);
  EXPECT_EQ(InstrQueryExtraTraceKind(), 0);
  EXPECT_TRUE(heard().empty());
}

// Run by hand (--gtest_also_run_disabled_tests, on an unsanitized build):
// a 54000-point waveform fetched from an instrument paced at 57600 baud,
// against the line time of the bytes both ways; the fetch should add at most
// a twentieth to it.
TEST_F(CommandTest, DISABLED_FetchTimeOfALongWaveformAgainstItsLineTime) {
  constexpr int32_t kRate = 57600;
  constexpr int kPoints = 54000;
  sim::Profile profile = sim::profileFor(24);
  profile.rate = kRate;
  start(profile);
  linkState().model = InstrumentModel::kP59C;
  sim::Trace t = chosenTrace(kPoints);
  content().waveforms[10] = t;
  const std::size_t header = sim::traceHeader(t, false).size();
  const std::size_t samples = sim::traceSamples(t).size();
  // "QW10" CR; "0" CR, "#0" flag, 16-bit length, header, checksum; ",";
  // "#0" flag, 32-bit length, samples, checksum; CR.
  const std::size_t lineBytes = 5 + 2 + (5 + header + 1) + 1 + (7 + samples + 1) + 1;
  // Ten bits go over the line per byte (start, eight data, stop), so 57600 baud carries 5760 bytes
  // a second. The framing adds 23 bytes to header and samples.
  const double lineSeconds = double(lineBytes) * 10 / kRate;
  for (int run = 0; run < 3; ++run) {
    uint32_t block = 0;
    int16_t extra = 0;
    QElapsedTimer timer;
    timer.start();
    ASSERT_NE(InstrQueryWaveform(0, block, extra), 0u);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    libzkbase::MemFree(block);
    std::printf("%zu bytes: %.3f s, line time %.3f s, ratio %.4f\n", lineBytes, seconds, lineSeconds,
                seconds / lineSeconds);
    settle();
  }
}

}  // namespace
