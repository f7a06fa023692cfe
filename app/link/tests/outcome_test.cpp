// What the program reports for each behaviour of the instrument: one test
// per row, every row against the simulated instrument on a pseudo-terminal.
#include <gtest/gtest.h>

#include <cctype>

#include "link/tests/link_fixture.h"
#include "link/tests/sim_commands.h"

namespace {

using namespace zk;
using namespace zk::testing;
using std::chrono::milliseconds;

enum class Op { kAcknowledge, kReplyLine, kWaveform, kSetup, kUpload };

struct Row {
  const char* name;
  Op op;
  sim::Fault fault;
  LinkError expected;
  bool paced = true;
};

const char* commandOf(Op op) {
  switch (op) {
    case Op::kAcknowledge:
      return "AS";
    case Op::kReplyLine:
      return "BIG";
    case Op::kWaveform:
      return "QW";
    case Op::kSetup:
      return "QS";
    case Op::kUpload:
      return "UP";
  }
  return "";
}

LinkError run(Op op) {
  switch (op) {
    case Op::kAcknowledge:
      return opAcknowledge();
    case Op::kReplyLine:
      return opReplyLine(40);
    case Op::kWaveform:
      return opWaveform(200);
    case Op::kSetup:
      return opSetup();
    case Op::kUpload:
      return opUpload(dataBytes(300));
  }
  return kLinkOk;
}

// The stalls are twice the class re-armed at that point (medium, from the
// tests' settings file), so the time-out wins however late timers run.
milliseconds stall() { return milliseconds(2 * linkState().mediumTimeout); }

sim::Fault refuse(char digit) {
  sim::Fault f;
  f.refuse = digit;
  return f;
}
sim::Fault ack(const char* bytes) {
  sim::Fault f;
  f.ack = bytes;
  return f;
}

std::vector<Row> rows() {
  std::vector<Row> r;
  r.push_back({"accepted with a reply line", Op::kReplyLine, {}, kLinkOk});
  r.push_back({"accepted with blocks", Op::kWaveform, {}, kLinkOk});
  r.push_back({"accepted setup", Op::kSetup, {}, kLinkOk});
  r.push_back({"accepted upload", Op::kUpload, {}, kLinkOk});
  for (char d = '1'; d <= '6'; ++d) {
    r.push_back({nullptr, Op::kAcknowledge, refuse(d), LinkError(d - '0')});
  }
  sim::Fault busy;
  busy.busy = true;
  r.push_back({"refusal 2 while busy", Op::kAcknowledge, busy, kLinkInstrumentBusy});
  r.push_back({"digit 7", Op::kAcknowledge, ack("7\r"), kLinkBadAck});
  r.push_back({"digit 9", Op::kAcknowledge, ack("9\r"), kLinkBadAck});
  r.push_back({"two digits", Op::kAcknowledge, ack("00\r"), kLinkBadAck});
  r.push_back({"no CR after the digit", Op::kAcknowledge, ack("0"), kLinkBadAck});
  sim::Fault silent;
  silent.silent = true;
  r.push_back({"silence before the acknowledge", Op::kAcknowledge, silent, kLinkBadAck});
  sim::Fault stallLine;
  stallLine.stallAfter = 10;
  // A reply cut short: the instrument answered, badly; it is not absent.
  r.push_back({"stall in a reply line", Op::kReplyLine, stallLine, kLinkBadAck});
  sim::Fault stallBlock;
  stallBlock.stallAfter = 40;
  r.push_back({"stall in a block", Op::kWaveform, stallBlock, kLinkBadAck});
  sim::Fault held;
  r.push_back({"XOFF held too long", Op::kUpload, held, kLinkTimeout});
  sim::Fault head;
  head.block = 0;
  head.badHead = true;
  r.push_back({"block head not #0", Op::kWaveform, head, kLinkFormat});
  sim::Fault flag;
  flag.block = 1;
  flag.flag = 129;
  r.push_back({"wrong block flag", Op::kWaveform, flag, kLinkFormat});
  sim::Fault comma;
  comma.block = 0;
  comma.dropSeparator = true;
  r.push_back({"no comma between the blocks", Op::kWaveform, comma, kLinkFormat});
  sim::Fault cr;
  cr.block = 1;
  cr.dropSeparator = true;
  cr.trailing = "\n";
  r.push_back({"another byte in place of the CR", Op::kWaveform, cr, kLinkFormat});
  sim::Fault marker;
  marker.item = 0;
  marker.marker = 0x21;
  r.push_back({"setup marker neither 0x20 nor 0xA0", Op::kSetup, marker, kLinkFormat});
  sim::Fault after;
  after.trailing = "xy";
  // Unpaced: the stray bytes are there when the end is read, as on a line
  // where they follow at once.
  r.push_back({"bytes after the end", Op::kSetup, after, kLinkFormat, false});
  sim::Fault sum;
  sum.block = 1;
  sum.badChecksum = true;
  r.push_back({"block checksum wrong", Op::kWaveform, sum, kLinkChecksum});
  sim::Fault itemSum;
  itemSum.item = 1;
  itemSum.badItemChecksum = true;
  r.push_back({"item checksum wrong", Op::kSetup, itemSum, kLinkChecksum});
  return r;
}

std::string rowName(const Row& row) {
  std::string name = row.name ? row.name : std::string("refusal ") + row.fault.refuse;
  std::string out;
  bool upper = true;
  for (char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      out.push_back(upper ? char(std::toupper(static_cast<unsigned char>(c))) : c);
      upper = false;
    } else {
      upper = true;
    }
  }
  return out;
}

// Test names in CTest carry the row's name, not its bytes.
void PrintTo(const Row& row, std::ostream* os) { *os << rowName(row); }

class Outcome : public SimLinkTest, public ::testing::WithParamInterface<Row> {};

TEST_P(Outcome, GivesTheLinkErrorOfTheRow) {
  const Row& row = GetParam();
  start(testProfile());
  sim->setPacing(row.paced);
  sim::Fault fault = row.fault;
  if (fault.stallAfter >= 0) fault.stallFor = stall();
  if (row.op == Op::kUpload && row.expected == kLinkTimeout) fault.holdOutput = stall();
  sim->setFault(commandOf(row.op), fault);

  EXPECT_EQ(run(row.op), row.expected);
  EXPECT_FALSE(linkState().exchangeBusy);
  ASSERT_FALSE(heard().empty());
  EXPECT_EQ(sim::commandWord(heard().front()), commandOf(row.op));
  // The link is still up, and once the instrument has finished its reply
  // (a stalled one is still under way) the next command goes through.
  if (fault.stallAfter < 0 && fault.holdOutput.count() == 0) {
    settle();
    EXPECT_EQ(opAcknowledge(), kLinkOk);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, Outcome, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return rowName(info.param); });

}  // namespace
