// Screens against the simulated instrument: each form arrives whole and
// converts into a page of a screen record through the picture library, a
// block that fails is asked for again and the fifth failure gives up
// cleanly, and the conversion sets the record as each model needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "link/commands/screen/screen_commands.h"
#include "link/commands/screen/screen_convert.h"
#include "link/exchange/blocks.h"
#include "link/tests/commands_fixture.h"
#include "services/core/binding/zkbase_exports.h"
#include "services/ui/progress/progress.h"

namespace {

using namespace zk;
using namespace zk::testing;
using Strings = std::vector<std::string>;

// A screen record that frees its pictures and palettes.
struct Record {
  Record() { std::memset(&r, 0, sizeof r); }
  ~Record() {
    for (ScreenPage& p : r.pages) libzkbase::GenElemsFree(&p.pixels);
    for (ElemsHandle& h : r.palettes) libzkbase::GenElemsFree(&h);
  }
  // The picture value at (column, row) of a page.
  int pixel(int page, int column, int row) {
    ElemsHandle& h = r.pages[page].pixels;
    const auto* bytes = static_cast<const uint8_t*>(libzkbase::GenElemsLock(&h));
    const int value =
        bytes ? bytes[std::size_t(row) * std::size_t(r.pages[page].width) + std::size_t(column)] : -1;
    libzkbase::GenElemsUnlock(&h);
    return value;
  }
  ScreenRecord r;
};

struct Form {
  const char* name;
  int16_t model;
  int index;  // of the simulator's screens
  int16_t fetch;
  int16_t mode;
  int16_t width;
  int16_t colourMode;
  int16_t paletteMode;
};

void PrintTo(const Form& f, std::ostream* os) { *os << f.name; }

class ScreenForms : public CommandTest, public ::testing::WithParamInterface<Form> {};

TEST_P(ScreenForms, EachFormArrivesWholeAndConverts) {
  const Form f = GetParam();
  startModel(f.model, false);
  const ByteArray dump = f.fetch < 0 ? InstrQueryPrintScreen() : InstrQueryScreen(2, f.fetch);
  ASSERT_EQ(CommCheckError(), kLinkOk);
  EXPECT_TRUE(textOf(dump) == content().screens[f.index]);
  EXPECT_EQ(heard().front(), f.fetch < 0 ? "QP" : "QP 2," + std::to_string(f.fetch + 7) + ",B");

  Record rec;
  rec.r.date = 1234.5;
  rec.r.colMg = 77;
  rec.r.colTx = 99;
  ASSERT_TRUE(InstrScreenToRecord(rec.r, 3, f.mode, dump, linkState().model));
  const ScreenPage& page = rec.r.pages[3];
  EXPECT_EQ(page.width, f.width);
  EXPECT_EQ(page.height, 240);
  EXPECT_EQ(page.colourMode, f.colourMode);
  EXPECT_EQ(rec.r.paletteMode, f.paletteMode);
  EXPECT_EQ(rec.r.colMg, -1);  // no third colour
  if (f.width == 240) {
    // The simulator's picture: a frame and a diagonal.
    EXPECT_EQ(rec.pixel(3, 0, 17), 2);
    EXPECT_EQ(rec.pixel(3, 40, 40), 2);
    EXPECT_EQ(rec.pixel(3, 40, 41), 0);
    EXPECT_EQ(page.date, 1234.5);
    EXPECT_EQ(rec.r.colTx, 99);
  } else {
    EXPECT_EQ(rec.pixel(3, 5, 16), 2);  // (row / 8) % 96 left of column 100
    EXPECT_EQ(rec.pixel(3, 200, 1), (3 + 1400) % 96);
    EXPECT_NE(page.date, 1234.5);  // the picture's own date
    EXPECT_NE(rec.r.palettes[0], 0u);
    EXPECT_EQ(rec.r.colTx, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ScreenForms,
    ::testing::Values(
        Form{"printer dump of an M41", 7, 0, -1, kConvertPrinterDump, 240, 1, 0},
        Form{"compressed screen of a P52", 16, 1, kScreenCompressed, kConvertCompressed, 240, 1, 0},
        // The B variants show the palette they were taken with (2), the
        // others both to choose from (1).
        Form{"PNG screen of a P52B", 19, 2, kScreenPng, kConvertPng, 320, 8, 2},
        Form{"run-length screen of a P56B", 21, 3, kScreenRunLength, kConvertRunLength, 320, 8, 2},
        Form{"PNG screen of a P59B", 23, 2, kScreenPng, kConvertPng, 320, 8, 2},
        Form{"PNG screen of a P59C", 24, 2, kScreenPng, kConvertPng, 320, 8, 1},
        Form{"run-length screen of an R32C", 27, 3, kScreenRunLength, kConvertRunLength, 320, 8, 1}));

TEST_F(CommandTest, AFailingBlockIsAskedForAgainAndTheFifthFailureGivesUp) {
  startModel(22, false);
  content().screenBlockSize = 500;
  ASSERT_GT(content().screens[2].size(), 1000u);
  sim::Fault f;
  f.block = 1;
  f.failTimes = 4;
  sim->setFault("QP", f);
  EXPECT_TRUE(textOf(InstrQueryScreen(0, kScreenPng)) == content().screens[2]);
  const Strings asked = heard();
  ASSERT_GE(asked.size(), 7u) << ::testing::PrintToString(asked);
  EXPECT_EQ(Strings(asked.begin(), asked.begin() + 7), (Strings{"QP 0,11,B", "0", "0", "1", "1", "1", "1"}));
  EXPECT_EQ(std::count(asked.begin(), asked.end(), "1"), 4);
  EXPECT_EQ(std::count(asked.begin(), asked.end(), "2"), 0);

  f.failTimes = 5;
  sim->setFault("QP", f);
  const std::size_t before = heard().size();
  EXPECT_TRUE(InstrQueryScreen(0, kScreenPng).empty());
  EXPECT_EQ(CommCheckError(), kLinkFormat);
  const Strings all = heard();
  const Strings second(all.begin() + long(before), all.end());
  EXPECT_EQ(second, (Strings{"QP 0,11,B", "0", "0", "1", "1", "1", "1", "2"}));
  EXPECT_EQ(std::count(second.begin(), second.end(), "1"), 4);
  // The link is usable at once.
  settle();
  EXPECT_EQ(InstrViewScreen(3), kLinkOk);
  EXPECT_EQ(heard().back(), "VS 3");
}

TEST_F(CommandTest, PrinterDumpLengthsAreCheckedBeforeTheyAreRead) {
  startModel(8, false);
  content().screens[0].clear();
  EXPECT_TRUE(InstrQueryPrintScreen().empty());
  EXPECT_EQ(CommCheckError(), kLinkOk);

  const auto prefixed = [this](const std::string& prefix) {
    sim->profile().handlers["QP"] = [prefix](sim::Instrument&, const std::string&) {
      return sim::accepted({sim::text(prefix + "abc")});
    };
    const ByteArray got = InstrQueryPrintScreen();
    settle();
    return got.empty() ? CommCheckError() : LinkError{-99};
  };
  EXPECT_EQ(prefixed("40000,"), kLinkFormat);        // more than a dump can be
  EXPECT_EQ(prefixed("12345678901,"), kLinkFormat);  // more digits than a length has
  EXPECT_EQ(prefixed("3x,"), kLinkFormat);
  EXPECT_EQ(prefixed(","), kLinkFormat);
  EXPECT_EQ(prefixed("3,"), LinkError{-99});
}

// The length prefix only corrects the estimate: the bar counts the screen's
// bytes, not the prefix's digits.
TEST_F(CommandTest, TheLengthPrefixDoesNotMoveTheProgressBar) {
  startModel(8, false);
  ProgressStart(100000);
  const ByteArray dump = InstrQueryPrintScreen();
  const int32_t done = ProgressCurrent().done;
  ProgressStop();
  ASSERT_EQ(CommCheckError(), kLinkOk);
  ASSERT_FALSE(dump.empty());
  EXPECT_EQ(done, int32_t(dump.size()));
}

// Blocks that together pass what any screen holds: the instrument is told to
// stop ("2") as after five failures, and the link takes the next command.
TEST_F(CommandTest, AScreenLargerThanAnyIsAbortedWithTheStopCommand) {
  startModel(22, false);
  constexpr std::size_t kBlockData = 0xFFFF;
  constexpr std::size_t blocks = std::size_t(kLinkMaxReplyBytes) / kBlockData + 2;
  sim->profile().handlers["QP"] = [](sim::Instrument&, const std::string&) {
    sim::Reply r = sim::accepted({sim::lengthPrefix(5000)});
    for (std::size_t i = 0; i < blocks; ++i)
      r.onRequest.push_back(sim::block(i + 1 < blocks ? 0x01 : 0x80, std::string(kBlockData, 'p')));
    return r;
  };
  EXPECT_TRUE(InstrQueryScreen(0, kScreenPng).empty());
  EXPECT_EQ(CommCheckError(), kLinkFormat);
  const Strings asked = heard();
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back(), "2");
  EXPECT_EQ(std::count(asked.begin(), asked.end(), "1"), 0);
  settle();
  EXPECT_EQ(InstrViewScreen(3), kLinkOk);
  EXPECT_EQ(heard().back(), "VS 3");
}

TEST_F(CommandTest, ConversionsThatFailLeaveThePicturesAlone) {
  startModel(16);
  Record rec;
  rec.r.colMg = 5;
  // A printer dump of 29 lines is no screen: nothing changes.
  std::string dump = sim::printerScreen();
  const std::size_t line = 5 + 240 + 2;
  dump.erase(5 + 29 * line, line);
  EXPECT_FALSE(InstrScreenToRecord(rec.r, 0, kConvertPrinterDump, bytesOf(dump), linkState().model));
  EXPECT_EQ(rec.r.pages[0].pixels, 0u);
  EXPECT_EQ(rec.r.pages[0].width, 0);
  // A compressed screen cut short: no picture, but the page's size and
  // palette settings.
  const std::string comp = sim::compressedScreen();
  EXPECT_FALSE(
      InstrScreenToRecord(rec.r, 1, kConvertCompressed, bytesOf(comp.substr(0, 60)), linkState().model));
  EXPECT_EQ(rec.r.pages[1].pixels, 0u);
  EXPECT_EQ(rec.r.pages[1].width, 240);
  EXPECT_EQ(rec.r.colMg, -1);
  // A page outside the record.
  EXPECT_FALSE(InstrScreenToRecord(rec.r, SCR_PAGES, kConvertCompressed, bytesOf(comp), linkState().model));
}

}  // namespace
