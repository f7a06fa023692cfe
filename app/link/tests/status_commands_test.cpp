// Status, mode and control commands against the simulated instrument: the
// status bits by model, the mode query and switch, replay numbers, the hold
// before a transfer, and pauses only after a command that went through.
#include <gtest/gtest.h>

#include "link/commands/setup/setup_items.h"
#include "link/commands/status/status_commands.h"
#include "link/commands/status/status_reply.h"
#include "link/identity/status_word.h"
#include "link/tests/commands_fixture.h"
#include "services/core/texts/lang.h"
#include "services/ui/status/ready_state.h"

namespace {

using namespace zk;
using namespace zk::testing;
using Strings = std::vector<std::string>;

TEST_F(CommandTest, StatusBitsAsEachModelReadsThem) {
  struct Row {
    int16_t model;
    int32_t status;
    bool hold, running, ready;
  };
  // Status 260 is 256 + 4: bit 256 reads as hold and wins over bit 4, which alone reads as running
  // on model 16 but not on model 7. Ready follows 0x2000, so 0x2004 is running and ready, and
  // 0x2100 is held and ready.
  for (const Row& r :
       {Row{16, 260, true, false, false}, Row{16, 4, false, true, false}, Row{7, 4, false, false, false},
        Row{26, 0x2004, false, true, true}, Row{8, 0x2100, true, false, true}}) {
    startModel(r.model);
    sim->setStatus(r.status);
    // Each flag starts as the opposite of what is expected, so a query that returns kLinkOk
    // without writing its answer fails the row.
    bool hold = !r.hold, running = !r.running, ready = !r.ready;
    EXPECT_EQ(InstrQueryHold(hold), kLinkOk);
    EXPECT_EQ(InstrIsRunning(running), kLinkOk);
    ready = InstrStatusReady();
    EXPECT_EQ(hold, r.hold) << r.model << " " << r.status;
    EXPECT_EQ(running, r.running) << r.model << " " << r.status;
    EXPECT_EQ(ready, r.ready) << r.model << " " << r.status;
    EXPECT_EQ(heard(), (Strings{"IS", "IS", "IS"}));
    // A fresh fixture per row keeps heard() to that row's three queries. After the last row it
    // also leaves no model started, which the not-connected check below depends on.
    TearDown();
    SetUp();
  }
  // Not connected: 8, and every answer false.
  bool hold = true;
  EXPECT_EQ(InstrQueryHold(hold), kLinkNotConnected);
  EXPECT_FALSE(hold);
}

TEST_F(CommandTest, TheModeIsReadAndSwitchedOnlyWhenItDiffers) {
  startModel(19);
  content().modeReply = 3;
  EXPECT_EQ(InstrCurrentMode(), 3);
  content().modeReply = 4;
  EXPECT_EQ(InstrCurrentMode(), kModeUnknown);
  EXPECT_EQ(InstrSetMode(kModeMeter), kLinkOk);  // the mode is not known: nothing sent
  // Two queries come from InstrCurrentMode and the third from InstrSetMode, which asks for the
  // mode before deciding whether to send "IM".
  EXPECT_EQ(heard(), (Strings{"QI 50", "QI 50", "QI 50"}));

  content().modeReply = 1;
  EXPECT_TRUE(InstrInScopeMode());
  EXPECT_EQ(InstrSetMode(kModeMeter), kLinkOk);
  EXPECT_EQ(heard().back(), "IM 2");
  // The switch is followed by one settling pause, and the simulator's own mode has moved from 1 to
  // 2, so the next InstrSetMode finds nothing to do and ends with the query.
  EXPECT_EQ(longPauses(), std::vector<int32_t>{kSettlePauseMs});
  EXPECT_EQ(content().modeReply, 2);
  EXPECT_EQ(InstrSetMode(kModeMeter), kLinkOk);  // in it already
  EXPECT_EQ(heard().back(), "QI 50");
  EXPECT_EQ(InstrModeText(kModeMeter), LangText(12101));
}

TEST_F(CommandTest, AnM4xModeQueryReadsTheActualSetupInstead) {
  startModel(7);
  EXPECT_EQ(InstrCurrentMode(), kModeUnknown);
  EXPECT_EQ(InstrSetMode(kModeMeter), kLinkOk);
  EXPECT_FALSE(InstrInScopeMode());
  // Three calls but only two setup reads: one of them answers without asking the instrument.
  EXPECT_EQ(heard(), (Strings{"QS", "QS"}));
  EXPECT_FALSE(InstrSetupItem(linkRunState().actualSetup, 130).empty());

  // A failed setup read is the mode query's error, and the setup kept
  // before stays.
  const ByteArray kept = linkRunState().actualSetup;
  // Spoiling the first item's checksum makes the read fail after the command itself was accepted,
  // so the error has to travel from the setup read up through InstrSetMode.
  sim::Fault bad;
  bad.item = 0;
  bad.badItemChecksum = true;
  sim->setFault("QS", bad);
  EXPECT_EQ(InstrSetMode(kModeMeter), kLinkChecksum);
  EXPECT_EQ(linkRunState().actualSetup, kept);
}

TEST_F(CommandTest, ReplayNumbersAndFrames) {
  startModel(17);
  int16_t first = 0, second = 0;
  EXPECT_EQ(InstrQueryReplay(first, second), kLinkOk);
  EXPECT_EQ(first, 12);
  EXPECT_EQ(second, 3);
  // One number where two are needed: the reply is refused as a whole, and first keeps its -1
  // rather than taking the 12.
  sim->profile().handlers["RP"] = [](sim::Instrument&, const std::string&) {
    return sim::accepted({sim::line("12")});
  };
  first = second = -1;
  EXPECT_EQ(InstrQueryReplay(first, second), kLinkFormat);
  EXPECT_EQ(first, -1);
  EXPECT_FALSE(linkRunState().replaySelected);
  sim->setFault("RP", refusing('4'));
  EXPECT_EQ(InstrSelectReplay(5), 4);
  EXPECT_FALSE(linkRunState().replaySelected);
  sim->profile().handlers["RP"] = [](sim::Instrument&, const std::string&) { return sim::accepted(); };
  EXPECT_EQ(InstrSelectReplay(5), kLinkOk);
  EXPECT_TRUE(linkRunState().replaySelected);
  EXPECT_EQ(heard(), (Strings{"RP", "RP", "RP 5", "RP 5"}));

  // Models without a replay memory are not asked.
  TearDown();
  SetUp();
  startModel(10);
  // first still holds -1 from the failed query, so the 1 and 0 must be written by this call even
  // though no command is sent.
  EXPECT_EQ(InstrQueryReplay(first, second), kLinkOk);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(InstrSelectReplay(2), kLinkOk);
  EXPECT_FALSE(linkRunState().replaySelected);
  EXPECT_TRUE(heard().empty());
}

// The hold the user allows is the transfer's own: it owes the run command
// until the transfer lets the instrument run again, however it ends.
TEST_F(CommandTest, ARunningInstrumentIsHeldOnlyWhenTheUserSaysSo) {
  startModel(21);
  sim->setStatus(0x2004);
  // The hold lives only inside the lambda, so a run command it owed would already have been sent
  // when the result is checked.
  const auto ensure = [] {
    TransferHold hold;
    return InstrEnsureHold(hold);
  };
  answer = kMsgNo;
  EXPECT_FALSE(ensure());
  EXPECT_EQ(heard(), Strings{"IS"});
  EXPECT_EQ(questions, std::vector<int32_t>{14040});

  answer = kMsgYes;
  {
    TransferHold hold;
    EXPECT_TRUE(InstrEnsureHold(hold));
    EXPECT_EQ(heard().back(), "HO");
    EXPECT_TRUE(hold.owes());
  }
  EXPECT_EQ(heard().back(), "AT") << "the instrument the user let hold was left on hold";
  EXPECT_EQ(sim->profile().status, 0x2004);

  // Busy: silently refused; another refusal is reported once.
  questions.clear();
  sim->setFault("HO", busyInstrument());
  EXPECT_FALSE(ensure());
  EXPECT_EQ(questions, std::vector<int32_t>{14040});
  questions.clear();
  sim->setFault("HO", refusing('3'));
  EXPECT_FALSE(ensure());
  EXPECT_EQ(questions.size(), 2u);  // the question, then the error
  // Held already: nothing asked, nothing owed.
  questions.clear();
  // 0x2104 has the hold bit 0x100 beside the running bit 4, so the instrument counts as held.
  sim->setStatus(0x2104);
  {
    TransferHold hold;
    EXPECT_TRUE(InstrEnsureHold(hold));
    EXPECT_FALSE(hold.owes());
  }
  EXPECT_TRUE(questions.empty());
}

TEST_F(CommandTest, ControlCommandsPauseOnlyAfterTheyWentThrough) {
  startModel(23);
  struct Row {
    const char* command;
    LinkError (*run)();
  };
  const Row rows[] = {
      {"AT", InstrArmTrigger},
      {"AS", InstrAutoset},
      {"DS", InstrDefaultSetup},
      {"RS 3", [] { return InstrRecallSetup(3, true); }},
      {"SS 2", [] { return InstrSaveSetup(2, true); }},
  };
  // Taken before the first command: each one must leave the panel showing this same text once it
  // is done.
  const QString panel = StatPanel1Text();
  for (const Row& r : rows) {
    pauses.clear();
    EXPECT_EQ(r.run(), kLinkOk) << r.command;
    EXPECT_EQ(heard().back(), r.command);
    EXPECT_EQ(longPauses(), std::vector<int32_t>{kSettlePauseMs}) << r.command;
    EXPECT_EQ(StatPanel1Text(), panel) << r.command;
    pauses.clear();
    // Faults are keyed by the command word, so "RS 3" is refused through "RS". The refusal is used
    // up by one command, which is why "AT" and "SS 5" go through further down.
    sim->setFault(sim::commandWord(r.command), refusing('1'));
    EXPECT_EQ(r.run(), 1) << r.command;
    EXPECT_TRUE(longPauses().empty()) << r.command;
  }
  pauses.clear();
  EXPECT_EQ(InstrSaveSetup(5, false), kLinkOk);
  EXPECT_EQ(InstrHoldRun(false), kLinkOk);
  EXPECT_EQ(InstrHoldRun(true), kLinkOk);
  EXPECT_TRUE(longPauses().empty());
  // Each row is heard twice, once accepted and once refused. InstrHoldRun(false) then sends "AT"
  // and InstrHoldRun(true) sends "HO".
  EXPECT_EQ(heard(), (Strings{"AT", "AT", "AS", "AS", "DS", "DS", "RS 3", "RS 3", "SS 2", "SS 2", "SS 5",
                              "AT", "HO"}));
}

}  // namespace
