// Setups fetched and sent back against the simulated instrument: byte for
// byte both ways, output flow control on only for the upload, the errors of
// a spoilt reply, and what the program held kept when a fetch fails.
#include <gtest/gtest.h>

#include "link/commands/memories/setup_memories.h"
#include "link/commands/setup/setup_commands.h"
#include "link/commands/setup/setup_items.h"
#include "link/tests/commands_fixture.h"

namespace {

using namespace zk;
using namespace zk::testing;
using Strings = std::vector<std::string>;

std::string streamOf(const sim::SetupItems& items) {
  std::string bytes;
  for (const sim::Segment& s : sim::setupStream(items)) bytes += sim::encode(s);
  bytes.pop_back();  // the final CR is not kept
  return bytes;
}

class SetupRoundTrip : public CommandTest, public ::testing::WithParamInterface<int16_t> {};

TEST_P(SetupRoundTrip, ASetupSentBackUnchangedArrivesByteForByte) {
  startModel(GetParam());
  ByteArray setup;
  ASSERT_EQ(InstrQuerySetup(setup, 2, true), kLinkOk);
  EXPECT_EQ(textOf(setup), streamOf(content().setups[2]));
  EXPECT_EQ(setup.size() + 1, std::size_t(InstrSetupSize(linkState().model)));  // with its CR
  ASSERT_EQ(InstrProgramSetup(setup, 0), kLinkOk);
  ASSERT_EQ(content().uploads.size(), 1u);
  EXPECT_EQ(content().uploads[0].command, "PS");
  EXPECT_TRUE(content().uploads[0].bytes == textOf(setup));
  EXPECT_EQ(content().setups[0], content().setups[2]);

  // Flow control on for the upload and its data only, off after.
  const std::vector<std::pair<std::string, bool>> expected{
      {"QS 2", false}, {"PS", true}, {"<" + std::to_string(setup.size() + 1) + " data bytes>", true}};
  EXPECT_EQ(flowByCommand(), expected);
  EXPECT_EQ(linkState().port.XonXoff, 0);
  EXPECT_EQ(InstrQuerySetup(setup, 2, false), kLinkOk);
  EXPECT_EQ(flowByCommand().back(), std::make_pair(std::string("QS"), false));
}

// One model of each family.
INSTANTIATE_TEST_SUITE_P(Families, SetupRoundTrip, ::testing::Values(int16_t{8}, int16_t{18}, int16_t{24}));

TEST_F(CommandTest, ASpoiltSetupReplyLeavesTheHeldSetupAlone) {
  startModel(20);
  struct Row {
    const char* name;
    sim::Fault fault;
    LinkError expected;
    bool paced = true;
  };
  std::vector<Row> rows;
  sim::Fault f;
  f.item = 1;
  f.badItemChecksum = true;
  rows.push_back({"second item's checksum", f, kLinkChecksum});
  f = {};
  f.item = 0;
  f.marker = 0x21;
  rows.push_back({"marker 0x21", f, kLinkFormat});
  f = {};
  f.trailing = "x";
  // Unpaced: the stray byte is there when the end is read, as on a line
  // where it follows at once.
  rows.push_back({"bytes after the CR", f, kLinkFormat, false});
  f = {};
  f.lastByte = 'x';
  rows.push_back({"the closing CR replaced", f, kLinkFormat});
  f = {};
  f.stallAfter = 60;
  f.stallFor = std::chrono::milliseconds(2 * linkState().longTimeout);
  rows.push_back({"a stall between items", f, kLinkTimeout});
  rows.push_back({"refused", refusing('3'), 3});

  const ByteArray held = bytesOf("#0 held");
  content().setups.erase(5);
  for (const Row& r : rows) {
    sim->setPacing(r.paced);
    sim->setFault("QS", r.fault);
    ByteArray setup = held;
    EXPECT_EQ(InstrQuerySetup(setup, 0, false), r.expected) << r.name;
    EXPECT_EQ(setup, held) << r.name;
    // A reply that stalls for twice the time-out comes back later than the
    // late answer is waited for.
    if (r.expected == kLinkTimeout) settle();
    // Asked at once, the next ones read their own answers, not the rest of
    // a spoilt reply: a memory whole, an empty one refused as empty.
    EXPECT_TRUE(InstrQuerySetupBlocks(1, true).size() > 0) << r.name;
    EXPECT_EQ(SetQueryMemory(5, setup, true), kSetupMemoryEmpty) << r.name;
  }

  // A refused upload sends no data, and flow control is off again.
  sim->setFault("PS", refusing('4'));
  EXPECT_EQ(InstrProgramSetup(bytesOf(streamOf(content().setups[1])), 3), 4);
  EXPECT_TRUE(content().uploads.empty());
  EXPECT_EQ(heard().back(), "PS 3");
  EXPECT_EQ(linkState().port.XonXoff, 0);
}

}  // namespace
