// Meter readings against the simulated instrument: the command of each
// query by model, the replies of each family parsed into readings, and
// malformed or overlong replies giving their error without a crash.
#include <gtest/gtest.h>

#include "link/commands/meter/meter_commands.h"
#include "link/commands/meter/meter_reply.h"
#include "link/tests/commands_fixture.h"

namespace {

using namespace zk;
using namespace zk::testing;
using Strings = std::vector<std::string>;

TEST_F(CommandTest, EachModelIsAskedInItsOwnForm) {
  startModel(16);
  ByteArray reply;
  EXPECT_EQ(InstrQueryReading(21, reply, true), kLinkOk);
  EXPECT_EQ(textOf(reply), "-250.0E-03\r");
  EXPECT_EQ(InstrQueryReadings({11, 31, 21}, reply), kLinkOk);
  EXPECT_EQ(textOf(reply), "+1.234E+00,+1.484E+00,-250.0E-03\r");
  EXPECT_EQ(heard(), (Strings{"QM21,V", "QM 11,31,21"}));

  // Changing the model within one test takes a full fixture cycle: the old simulated instrument
  // goes away with its log, so heard() below lists the new model's commands alone.
  TearDown();
  SetUp();
  startModel(8);
  EXPECT_EQ(InstrQueryReading(11, reply, true), kLinkOk);
  EXPECT_EQ(InstrQueryReadings({11, 21}, reply), kLinkOk);
  EXPECT_EQ(heard(), (Strings{"QM11", "QM 11,21"}));

  // The M41 asks one reading at a time and joins the lines.
  TearDown();
  SetUp();
  startModel(7);
  EXPECT_EQ(InstrQueryReadings({11, 21}, reply), kLinkOk);
  // Each joined line keeps its own CR, so a CR stands before the comma as well as at the end.
  EXPECT_EQ(textOf(reply), "+1011E-03\r,+1021E-03\r");
  EXPECT_EQ(heard(), (Strings{"QM11", "QM21"}));
  // The digit of the refusal comes back as the link error, here 1.
  sim::Fault f = refusing('1');
  sim->setFault("QM", f);
  // Filled beforehand, so the check for empty shows that a failed query clears the caller's
  // buffer.
  reply = bytesOf("old");
  EXPECT_EQ(InstrQueryReadings({11, 21}, reply), 1);
  EXPECT_TRUE(reply.empty());
  EXPECT_EQ(heard().back(), "QM11");  // stopped at the first failure
}

// ids and valid run in parallel, one entry for each group expected in the reply.
struct Family {
  int16_t model;
  std::vector<int16_t> ids;
  std::vector<int16_t> valid;
};

TEST_F(CommandTest, RepliesOfEachFamilyParseIntoReadings) {
  for (const Family& f :
       {Family{8, {11, 12, 21, 31}, {1, 1, 1, 0}}, Family{10, {11, 12, 21, 31}, {1, 1, 1, 0}},
        Family{20, {11, 21, 31}, {1, 1, 1}}, Family{27, {11, 21, 31}, {1, 1, 1}}}) {
    startModel(f.model);
    const ByteArray reply = InstrQueryAllReadings();
    EXPECT_EQ(CommCheckError(), kLinkOk);
    EXPECT_EQ(heard(), Strings{"QM"});
    const std::vector<ReadingGroup> groups = InstrParseReadings(reply);
    // Must stop the test on a mismatch, since the loop indexes ids and valid by the group count.
    ASSERT_EQ(groups.size(), f.ids.size()) << f.model;
    for (std::size_t i = 0; i < groups.size(); ++i) {
      EXPECT_EQ(groups[i].readingId, f.ids[i]) << f.model;
      // A reading can be invalid and still carry number text, as 31 does on models 8 and 10.
      EXPECT_EQ(groups[i].valid, f.valid[i]) << f.model;
      EXPECT_FALSE(groups[i].numberText.isEmpty()) << f.model;
      EXPECT_FALSE(groups[i].numberText.contains(QLatin1Char('\r')));
    }
    TearDown();
    SetUp();
  }
}

TEST_F(CommandTest, MalformedMeterRepliesGiveTheirErrorNeverACrash) {
  startModel(22);
  struct Row {
    const char* name;
    std::string line;
    bool stall;
    LinkError expected;
    std::size_t groups;
  };
  // The 200 commas separate 201 fields; in sevens that is 28 full groups and 5 fields over, hence
  // 29.
  const Row rows[] = {
      {"garbage", "\x01\xFF,,,;;", false, kLinkOk, 1},
      {"a group cut short", "1,1,0,1", false, kLinkOk, 1},
      {"only commas", std::string(200, ','), false, kLinkOk, 29},
      {"longer than a reply line may be", std::string(5000, '7'), false, kLinkFormat, 0},
      {"stalled in the middle", "1,1,1,1,1,0,1.0E+00", true, kLinkBadAck, 0},
  };
  for (const Row& r : rows) {
    content().readings = r.line;
    sim::Fault f;
    if (r.stall) {
      f.stallAfter = 5;
      // Longer than the medium time-out by a wide margin, so the wait gives up before the rest
      // arrives.
      f.stallFor = std::chrono::milliseconds(4 * linkState().mediumTimeout);
    }
    sim->setFault("QM", f);
    const ByteArray reply = InstrQueryAllReadings();
    EXPECT_EQ(CommCheckError(), r.expected) << r.name;
    // The reply of a failed query still parses into one group, so the 0 in those rows is not
    // compared.
    EXPECT_EQ(InstrParseReadings(reply).size(), r.expected == kLinkOk ? r.groups : 1u) << r.name;
    // Drains what a stalled or overlong reply still sends, which would otherwise run into the next
    // row.
    settle();
  }
}

}  // namespace
