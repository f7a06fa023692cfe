// The simulated instrument, driven the way the program drives a port: through
// zkbase's serial port on the pseudo-terminal's other side.
#include <gtest/gtest.h>

#include <string>

#include "instrument.h"
#include "line.h"
#include "zkbase.h"

namespace {

using namespace std::chrono_literals;
using zk::sim::Fault;
using zk::sim::Instrument;
using zk::sim::pumpUntil;
using zk::sim::testing::Line;

std::string identityOf(const zk::sim::Profile& p) {
  return "0\rTESSARO " + p.designation + ";" + p.firmware + "\r";
}

TEST(InstrumentSim, EveryModelTellsItsIdentityAtItsRate) {
  for (const zk::sim::Profile& profile : zk::sim::allProfiles()) {
    Instrument sim(profile);
    Line line(sim, profile.rate);
    ASSERT_EQ(line.port().Opened, -1);
    const std::string expected = identityOf(profile);
    EXPECT_EQ(line.ask("ID", expected.size()), expected) << profile.designation;
    EXPECT_EQ(line.ask("IS", 7), "0\r8192\r") << profile.designation;
  }
  EXPECT_EQ(zk::sim::allProfiles().size(), 15u);
  // A profile can answer with any identity line, to stand for what is not
  // one of our instruments.
  zk::sim::Profile other = zk::sim::profileFor(16);
  other.identity = "MODEM READY";
  Instrument modem(other);
  Line modemLine(modem, other.rate);
  EXPECT_EQ(modemLine.ask("ID", 14), "0\rMODEM READY\r");
  EXPECT_EQ(zk::sim::profileFor(21, "D1.01").firmware, "D1.01");
  EXPECT_THROW(zk::sim::profileFor(9), std::invalid_argument);
}

// A version is taken only in the form an instrument sends it; the program
// reads any other as firmware 0.
TEST(InstrumentSim, TakesAFirmwareVersionOnlyInTheInstrumentsForm) {
  for (const char* version : {"V7.00", "v6.10", "X2.0", "D1.01", "P6.10", "V2"}) {
    EXPECT_EQ(zk::sim::profileFor(19, version).firmware, version);
  }
  for (const char* version : {"7.00", "A1.00", "V", "V7.", "V.5", "V7.00a", " V7.00", "V 7.00", "V-1"}) {
    EXPECT_THROW(zk::sim::profileFor(19, version), std::invalid_argument) << version;
  }
}

TEST(InstrumentSim, BytesAtAnotherRateAreNotUnderstood) {
  Instrument sim(zk::sim::profileFor(16));  // listens at 19200
  Line line(sim, 9600);
  line.send("I");  // half a command at the wrong rate ...
  EXPECT_EQ(line.receive(1, 150ms), "");
  line.setRate(19200);
  EXPECT_EQ(line.ask("D", 2), "1\r");  // ... is lost, so "D" alone is heard
  line.setRate(9600);
  line.send("ID\r");
  EXPECT_EQ(line.receive(1, 150ms), "");
  // Bytes at a second wrong rate stand apart from those at the first.
  line.setRate(4800);
  line.send("\r");
  EXPECT_EQ(line.receive(1, 150ms), "");

  ASSERT_EQ(sim.log().size(), 4u);
  EXPECT_FALSE(sim.log()[0].understood);
  EXPECT_EQ(sim.log()[0].rate, 9600);
  EXPECT_TRUE(sim.log()[1].understood);
  EXPECT_EQ(sim.log()[1].command, "D");
  EXPECT_FALSE(sim.log()[1].outputFlow);
  EXPECT_FALSE(sim.log()[2].understood);
  EXPECT_EQ(sim.log()[2].command, "ID\r");
  EXPECT_EQ(sim.log()[3].rate, 4800);
  EXPECT_EQ(sim.log()[3].command, "\r");
}

TEST(InstrumentSim, FollowsARateSwitch) {
  Instrument sim(zk::sim::profileFor(19));
  ASSERT_EQ(sim.rate(), 38400);
  Line line(sim, 38400);
  EXPECT_EQ(line.ask("", 2), "0\r");
  // The acknowledge comes at the old rate; the port switches after it.
  EXPECT_EQ(line.ask("PC 9600", 2), "0\r");
  EXPECT_EQ(sim.rate(), 9600);
  line.setRate(9600);
  EXPECT_EQ(line.ask("ID", identityOf(sim.profile()).size()), identityOf(sim.profile()));

  // An older model does not know the fast rates.
  Instrument old(zk::sim::profileFor(7));
  Line oldLine(old, 19200);
  EXPECT_EQ(oldLine.ask("PC 57600", 2), "1\r");
  EXPECT_EQ(oldLine.ask("PC fast", 2), "1\r");
  EXPECT_EQ(old.rate(), 19200);
}

TEST(InstrumentSim, XoffHoldsTheProgramsOutputUntilXon) {
  Instrument sim(zk::sim::profileFor(23));
  Line line(sim, 38400, 1);
  ASSERT_TRUE(sim.pty().slaveOutputFlow());
  // The marker after XOFF tells that the program's side has seen the XOFF.
  sim.sendXoff();
  sim.send("M");
  ASSERT_EQ(line.receive(1), "M");

  line.send("ID\r");
  EXPECT_EQ(GenComOutBufferCount(&line.port()), 3);  // held, not blocking, not lost
  pumpUntil(
      sim, [] { return false; }, 50ms);
  EXPECT_TRUE(sim.log().empty());

  sim.sendXon();
  EXPECT_TRUE(pumpUntil(
      sim, [&] { return GenComOutBufferCount(&line.port()) == 0 && !sim.log().empty(); }, 2000ms));
  EXPECT_EQ(sim.log().front().command, "ID");
  EXPECT_TRUE(sim.log().front().outputFlow);
  EXPECT_EQ(line.receive(identityOf(sim.profile()).size()), identityOf(sim.profile()));
}

TEST(InstrumentSim, FaultScriptPerCommand) {
  Instrument sim(zk::sim::profileFor(24));
  Line line(sim, 38400);

  Fault refuse;
  refuse.refuse = '4';
  sim.setFault("ID", refuse);
  EXPECT_EQ(line.ask("ID", 2), "4\r");
  EXPECT_EQ(line.ask("ID", identityOf(sim.profile()).size()), identityOf(sim.profile()));  // once only

  Fault busy;
  busy.busy = true;
  sim.setFault("IS", busy);
  EXPECT_EQ(line.ask("IS", 2), "2\r");
  EXPECT_EQ(line.ask("ST", 4), "0\r8\r");
  EXPECT_EQ(line.ask("ST", 4), "0\r0\r");

  Fault late;
  late.ackDelay = 120ms;
  sim.setFault("", late);
  line.send("\r");
  EXPECT_EQ(line.receive(2, 60ms), "");
  EXPECT_EQ(line.receive(2), "0\r");

  Fault stall;
  stall.stallAfter = 5;
  stall.stallFor = 150ms;
  sim.setFault("ID", stall);
  line.send("ID\r");
  EXPECT_EQ(line.receive(30, 80ms), "0\rTESSA");
  EXPECT_EQ(line.receive(identityOf(sim.profile()).size() - 7), identityOf(sim.profile()).substr(7));

  EXPECT_EQ(line.ask("XY 1", 2), "1\r");  // a command the model does not know

  Fault hangUp;
  hangUp.hangUp = true;
  sim.setFault("IS", hangUp);
  line.send("IS\r");
  EXPECT_TRUE(pumpUntil(
      sim, [&] { return sim.hungUp(); }, 2000ms));
  EXPECT_TRUE(pumpUntil(
      sim,
      [&] {
        GenComTrigger(&line.port());
        return line.port().Event == COMM_EVENT_DEVICE;
      },
      2000ms));

  std::vector<std::string> heard;
  for (const zk::sim::LogEntry& e : sim.log()) heard.push_back(e.command);
  EXPECT_EQ(heard, (std::vector<std::string>{"ID", "ID", "IS", "ST", "ST", "", "ID", "XY 1", "IS"}));
}

// Every model sends a memory's setup asked for directly ("QS n"); told to
// follow the rule of the direct mode, only an M4x from firmware 2.0 on does
// and the others refuse it as a syntax error, while the active setup still
// comes.
TEST(InstrumentSim, MemoriesAskedDirectlyFollowTheDirectModeRuleWhenTold) {
  const auto acknowledge = [](int16_t model, const char* firmware, bool rule, const std::string& command) {
    zk::sim::Profile profile = zk::sim::profileFor(model, firmware);
    profile.content.directSetupRule = rule;
    Instrument sim(profile);
    Line line(sim, profile.rate);
    return line.ask(command, 2).substr(0, 2);
  };
  const struct {
    int16_t model;
    const char* firmware;
    bool direct;
  } models[] = {{8, "V2.02", true}, {10, "V2.00", true}, {7, "V2.00", true}, {8, "V1.99", false},
                {7, "", false},     {23, "", false},     {26, "", false}};
  for (const auto& m : models) {
    SCOPED_TRACE(std::to_string(m.model) + " " + m.firmware);
    EXPECT_EQ(acknowledge(m.model, m.firmware, false, "QS 3"), "0\r");
    EXPECT_EQ(acknowledge(m.model, m.firmware, true, "QS 3"), m.direct ? "0\r" : "1\r");
    EXPECT_EQ(acknowledge(m.model, m.firmware, true, "QS"), "0\r");
  }
}

TEST(InstrumentSim, AHandlerCanTakeDataThatHoldCarriageReturns) {
  zk::sim::Profile profile = zk::sim::profileFor(20);
  std::string received;
  // An upload of a length byte and that many data bytes, then CR.
  profile.handlers["UP"] = [&](Instrument&, const std::string&) {
    zk::sim::Reply reply;
    reply.readData = [&](Instrument&, std::string& heard) -> std::optional<zk::sim::Reply> {
      if (heard.empty() || heard.size() < std::size_t(heard[0]) + 2) return std::nullopt;
      const std::size_t total = std::size_t(heard[0]) + 2;
      received = heard.substr(1, total - 2);
      heard.erase(0, total);
      return zk::sim::Reply{};
    };
    return reply;
  };
  Instrument sim(profile);
  Line line(sim, 38400);
  EXPECT_EQ(line.ask("UP", 2), "0\r");
  EXPECT_EQ(line.ask(std::string("\x03"
                                 "a\rb",
                                 4),
                     2),
            "0\r");
  EXPECT_EQ(received, "a\rb");
  EXPECT_EQ(line.ask("ID", identityOf(sim.profile()).size()), identityOf(sim.profile()));  // lines again
  ASSERT_EQ(sim.log().size(), 3u);
  EXPECT_EQ(sim.log()[1].command, "<5 data bytes>");
}

TEST(InstrumentSim, CommandWords) {
  EXPECT_EQ(zk::sim::commandWord("QW10"), "QW");
  EXPECT_EQ(zk::sim::commandWord("PC 9600"), "PC");
  EXPECT_EQ(zk::sim::commandWord(""), "");
  EXPECT_EQ(zk::sim::commandWord("1"), "1");
}

}  // namespace
