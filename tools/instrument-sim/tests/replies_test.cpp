// Replies built from blocks and setup items, the faults that spoil one part
// of them, the block handshake, line pacing and flow control.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <string>

#include "instrument.h"
#include "line.h"
#include "sim_driver.h"
#include "wire.h"
#include "zkbase.h"

namespace {

using namespace std::chrono_literals;
using namespace zk::sim;
using zk::sim::testing::Line;

// Takes ints so that values above 127 and zero bytes can be written directly; a zero inside a
// plain string literal would end the string early.
std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(char(v));
  return out;
}

TEST(SimWire, BlocksOfEachFlagFormAndSetupItems) {
  // The letters sum to 97 + 98 + 99 = 294, or 0x126, of which the checksum keeps 0x26.
  EXPECT_EQ(encode(block(kHeaderBlock, "abc")), "#0" + bytes({0x80, 0, 3}) + "abc" + bytes({0x26}));
  // With no data the two length bytes and the checksum are all zero, so three zeros follow the
  // flag.
  EXPECT_EQ(encode(block(kDataBlock, "")), "#0" + bytes({0x81, 0, 0, 0}));
  EXPECT_EQ(encode(block(kWideDataBlock, "ab")), "#0" + bytes({0x90, 0, 0, 0, 2}) + "ab" + bytes({0xC3}));
  // 70000 is 0x00011170, too large for 16 bits. The substring skips "#0" and takes the flag with
  // its four length bytes.
  EXPECT_EQ(encode(block(kWideDataBlock, std::string(70000, '\x01'))).substr(2, 5),
            bytes({0x90, 0, 1, 0x11, 0x70}));
  // 65536 is one more than a 16-bit length can hold.
  EXPECT_THROW(block(kDataBlock, std::string(65536, 'x')), std::invalid_argument);
  EXPECT_EQ(encode(text("12,")), "12,");

  std::string stream;
  for (const Segment& s : setupStream({{130, "AB"}, {131, std::string(1, '\x01')}})) stream += encode(s);
  // The first 131 in the second group is the checksum of "AB" (65 + 66); the 131 after the marker
  // 0xA0 is the next item's id. The closing pair of ones is that item's data byte and its
  // checksum.
  EXPECT_EQ(stream, "#0" + bytes({0x20, 130, 0, 2}) + "AB" + bytes({131, 0xA0, 131, 0, 1, 1, 1}) + "\r");
  // Three times 255 is 765, or 0x2FD, so the sum wraps to 0xFD.
  EXPECT_EQ(checksum(std::string(3, '\xFF')), 0xFD);
}

// A waveform-like reply (header block, comma, wide data block, CR) and a
// setup stream, each spoiled in one place.
TEST(SimFaults, SpoilOnePartOfAReply) {
  const std::string header = encode(block(kHeaderBlock, "hd"));
  const std::string data = encode(block(kWideDataBlock, "data"));
  // The offsets used below follow from this layout: 2 acknowledge bytes, the 8-byte header block,
  // a comma, the 12-byte data block and CR, 24 bytes in all.
  const std::string clean = "0\r" + header + "," + data + "\r";
  auto spoilAt = [](std::string s, std::size_t at, char c) {
    s[at] = c;
    return s;
  };
  struct Case {
    const char* what;
    Fault fault;
    std::string expected;
  };
  std::vector<Case> cases;
  cases.push_back({"clean", Fault{}, clean});
  Fault f;
  f.block = 1;
  f.badHead = true;
  // Skips the acknowledge, the header block, the comma and the '#' to reach index 12, the '0' that
  // opens the second block.
  cases.push_back({"bad head", f, spoilAt(clean, 2 + header.size() + 1 + 1, '1')});
  f = Fault{};
  f.block = 0;
  f.flag = 0x81;
  // Index 4 is the header's flag, after the acknowledge and "#0". Only that byte differs; the
  // length keeps its two bytes.
  cases.push_back({"wrong flag", f, spoilAt(clean, 4, '\x81')});
  f = Fault{};
  f.block = 1;
  f.badChecksum = true;
  // The checksum is the last byte but one, just before CR. The data sum to 410, so 0x9A is
  // expected to arrive as 0x9B.
  cases.push_back({"bad checksum", f, spoilAt(clean, clean.size() - 2, char(clean[clean.size() - 2] + 1))});
  f = Fault{};
  f.block = 0;
  // The separator is whatever text follows the chosen block: the comma after block 0, the closing
  // CR after block 1. The second case keeps this setting and changes only the block number.
  f.dropSeparator = true;
  cases.push_back({"no comma", f, "0\r" + header + data + "\r"});
  f.block = 1;
  cases.push_back({"no CR", f, "0\r" + header + "," + data});
  f = Fault{};
  f.trailing = "xy";
  cases.push_back({"bytes after the end", f, clean + "xy"});
  f = Fault{};
  f.lastByte = 'x';
  cases.push_back({"the closing CR replaced", f, spoilAt(clean, clean.size() - 1, 'x')});
  f = Fault{};
  // The given text stands in for the whole acknowledge, and the expected string shows that no
  // reply body follows it.
  f.ack = "00\r";
  cases.push_back({"two digits", f, "00\r"});
  f.ack = "0";
  cases.push_back({"no CR after the digit", f, "0"});

  // A new instrument and line for each case keep leftover bytes or faults from reaching the next
  // one. The handler is registered as "QW" but asked with "QW10", since lookup goes by the command
  // word.
  for (const Case& c : cases) {
    Profile profile = profileFor(23);
    profile.handlers["QW"] = [](Instrument&, const std::string&) {
      return accepted({block(kHeaderBlock, "hd"), text(","), block(kWideDataBlock, "data"), text("\r")});
    };
    Instrument sim(profile);
    sim.setPacing(false);
    sim.setFault("QW", c.fault);
    Line line(sim, 38400);
    EXPECT_EQ(line.ask("QW10", c.expected.size()), c.expected) << c.what;
    // The first read can return as soon as the expected count is in, so a second short wait is
    // needed to catch surplus bytes.
    EXPECT_EQ(line.receive(1, 30ms), "") << c.what;
  }

  Profile profile = profileFor(16);
  profile.handlers["QS"] = [](Instrument&, const std::string&) {
    return accepted(setupStream({{130, "AB"}, {131, "C"}}));
  };
  Instrument sim(profile);
  sim.setPacing(false);
  Fault item;
  item.item = 1;
  item.marker = 0x21;
  sim.setFault("QS", item);
  Line line(sim, 19200);
  // The second item carries 0x21 where 0xA0 would mark it as last. "CC" is its data byte and its
  // checksum, as a single byte is its own checksum.
  std::string expected = "0\r#0" + bytes({0x20, 130, 0, 2}) + "AB" + bytes({131, 0x21, 131, 0, 1}) + "CC\r";
  EXPECT_EQ(line.ask("QS", expected.size()), expected);
  item = Fault{};
  item.item = 0;
  item.badItemChecksum = true;
  sim.setFault("QS", item);
  // The checksum of "AB" is one too high, 132 instead of 131, while the second item has its proper
  // marker again, because the fault was reset before reuse.
  expected = "0\r#0" + bytes({0x20, 130, 0, 2}) + "AB" + bytes({132, 0xA0, 131, 0, 1}) + "CC\r";
  EXPECT_EQ(line.ask("QS", expected.size()), expected);
}

TEST(SimFaults, SilenceAndAHangUpInTheMiddleOfABlock) {
  Profile profile = profileFor(24);
  profile.handlers["QW"] = [](Instrument&, const std::string&) {
    return accepted({block(kWideDataBlock, std::string(100, 'w')), text("\r")});
  };
  Instrument sim(profile);
  sim.setPacing(false);
  Line line(sim, 38400);

  Fault silent;
  silent.silent = true;
  sim.setFault("QW", silent);
  line.send("QW10\r");
  // Not even the acknowledge may arrive, so waiting for two bytes has to end empty at the limit.
  EXPECT_EQ(line.receive(2, 100ms), "");

  Fault cut;
  cut.stallAfter = 20;
  cut.stallFor = 30ms;
  cut.hangUp = true;
  sim.setFault("QW", cut);
  line.send("QW10\r");
  // The stall counts bytes after the acknowledge, so 2 + 20 bytes come through before the line
  // goes down.
  EXPECT_EQ(line.receive(22).size(), 22u);  // read before the line closes, which drops what waits
  EXPECT_TRUE(pumpUntil(
      sim, [&] { return sim.hungUp(); }, 2000ms));
  GenComTrigger(&line.port());
  EXPECT_EQ(line.port().Event, COMM_EVENT_DEVICE);
}

// Walks through the handshake: "0" asks for the next block, "1" for the same one again and "2"
// stops. Each block comes after its own acknowledge and is followed by CR.
TEST(SimHandshake, BlocksOnRequestAgainAndStop) {
  Profile profile = profileFor(23);
  profile.handlers["QP"] = [](Instrument&, const std::string&) {
    Reply r = accepted({lengthPrefix(9)});
    r.onRequest = {block(0x01, "abc"), block(0x80, "de")};
    return r;
  };
  Instrument sim(profile);
  sim.setPacing(false);
  Fault failing;
  failing.block = 0;
  // Only the first sending of block 0 is spoiled, so asking again with "1" must bring it intact.
  failing.failTimes = 1;
  sim.setFault("QP", failing);
  Line line(sim, 38400);

  const std::string first = encode(block(0x01, "abc"));
  std::string spoiled = first;
  spoiled.back() = char(spoiled.back() + 1);
  EXPECT_EQ(line.ask("QP 0,12,B", 4), "0\r9,");
  // The count is 2 acknowledge bytes, the 9-byte block and its CR, 12 in all.
  EXPECT_EQ(line.ask("0", 2 + first.size() + 1), "0\r" + spoiled + "\r");
  EXPECT_EQ(line.ask("1", 2 + first.size() + 1), "0\r" + first + "\r");
  const std::string last = encode(block(0x80, "de"));
  EXPECT_EQ(line.ask("0", 2 + last.size() + 1), "0\r" + last + "\r");
  EXPECT_EQ(line.ask("0", 2), "1\r");  // nothing is left
  // Running out of blocks does not end the handshake by itself: "2" is still accepted here, and
  // only after it is "0" refused as an unknown command.
  EXPECT_EQ(line.ask("2", 2), "0\r");
  EXPECT_EQ(line.ask("0", 2), "1\r");  // an ordinary command again, which no handler knows

  // Another command ends the handshake as well.
  sim.setFault("QP", Fault{});
  EXPECT_EQ(line.ask("QP 0,12,B", 4), "0\r9,");
  EXPECT_EQ(line.ask("IS", 7), "0\r8192\r");
  EXPECT_EQ(line.ask("0", 2), "1\r");
}

// Where blocks go out on request, a stall or a hang-up meant for one block
// comes inside that block, not in the short reply that announced them.
TEST(SimHandshake, AHangUpInsideABlockOnRequest) {
  Profile profile = profileFor(23);
  profile.handlers["QP"] = [](Instrument&, const std::string&) {
    Reply r = accepted({lengthPrefix(9)});
    r.onRequest = {block(0x01, "abc"), block(0x80, std::string(60, 'd'))};
    return r;
  };
  Instrument sim(profile);
  sim.setPacing(false);
  Fault cut;
  // Block numbers count through the blocks handed out on request, so the first goes out whole and
  // the cut falls in the second.
  cut.block = 1;
  cut.stallAfter = 20;
  cut.stallFor = 30ms;
  cut.hangUp = true;
  sim.setFault("QP", cut);
  Line line(sim, 38400);

  EXPECT_EQ(line.ask("QP 0,12,B", 4), "0\r9,");
  const std::string first = encode(block(0x01, "abc"));
  EXPECT_EQ(line.ask("0", 2 + first.size() + 1), "0\r" + first + "\r");
  line.send("0\r");
  // The acknowledge and 20 of the second block's 66 bytes.
  EXPECT_EQ(line.receive(22).size(), 22u);
  EXPECT_EQ(line.receive(1, 20ms), "");  // nothing past the cut
  EXPECT_TRUE(pumpUntil(
      sim, [&] { return sim.hungUp(); }, 2000ms));
}

// A rate switch in the middle of a transfer would garble the rest of it: it
// is refused while a reply still goes out or blocks are still to be handed
// out on request (which ends the handshake, as any other command does), and
// taken once the transfer is over.
TEST(SimHandshake, ARateSwitchIsRefusedWhileATransferIsUnderWay) {
  Profile profile = profileFor(23);
  profile.handlers["QP"] = [](Instrument&, const std::string&) {
    Reply r = accepted({lengthPrefix(5)});
    r.onRequest = {block(0x01, "abc"), block(0x80, "de")};
    return r;
  };
  // Must match what the handler below sends, as the test splits this string at the point of the
  // stall. It is 109 bytes: a 108-byte block and CR.
  const std::string reply = encode(block(kWideDataBlock, std::string(100, 'w'))) + "\r";
  profile.handlers["QW"] = [](Instrument&, const std::string&) {
    return accepted({block(kWideDataBlock, std::string(100, 'w')), text("\r")});
  };
  Instrument sim(profile);
  sim.setPacing(false);
  Line line(sim, 38400);

  Fault stall;
  stall.stallAfter = 4;
  // Long enough for the rate command to arrive while the reply is still held; the read below has
  // to finish well within it.
  stall.stallFor = 200ms;
  sim.setFault("QW", stall);
  line.send("QW10\r");
  EXPECT_EQ(line.receive(6, 100ms), "0\r" + reply.substr(0, 4));
  // The refusal queues behind the reply: 105 remaining bytes come first, then "2" and CR, so the
  // answer does not cut into the block.
  EXPECT_EQ(line.ask("PC 9600", reply.size() - 4 + 2), reply.substr(4) + "2\r")
      << "the rest of the reply, then the refusal";
  EXPECT_EQ(sim.rate(), 38400);

  const std::string first = encode(block(0x01, "abc"));
  const std::string last = encode(block(0x80, "de"));
  EXPECT_EQ(line.ask("QP 0,12,B", 4), "0\r5,");
  EXPECT_EQ(line.ask("0", 2 + first.size() + 1), "0\r" + first + "\r");
  // No bytes are going out at this moment; the block still waiting to be asked for is enough to
  // refuse the switch.
  EXPECT_EQ(line.ask("PC 9600", 2), "2\r");
  EXPECT_EQ(line.ask("0", 2), "1\r") << "the refused switch ended the handshake";
  EXPECT_EQ(sim.rate(), 38400);

  EXPECT_EQ(line.ask("QP 0,12,B", 4), "0\r5,");
  EXPECT_EQ(line.ask("0", 2 + first.size() + 1), "0\r" + first + "\r");
  EXPECT_EQ(line.ask("0", 2 + last.size() + 1), "0\r" + last + "\r");
  // Sending the last block completes the transfer, so the switch is accepted without a "2" to stop
  // first.
  EXPECT_EQ(line.ask("PC 9600", 2), "0\r");
  EXPECT_EQ(sim.rate(), 9600);
}

TEST(SimPacing, EachByteTakesTenBitTimesBothWays) {
  Profile profile = profileFor(16);
  profile.rate = 9600;
  profile.handlers["BIG"] = [](Instrument&, const std::string&) {
    return accepted({line(std::string(200, 'x'))});
  };
  Instrument sim(profile);
  // Ten bits at 9600 baud take 1,041,666 ns, with the fraction cut off.
  ASSERT_EQ(sim.byteTime(), std::chrono::nanoseconds(1'041'666));
  Line line(sim, 9600);
  const auto start = Clock::now();
  const std::string reply = line.ask("BIG", 203);
  const auto took = Clock::now() - start;
  ASSERT_EQ(reply, "0\r" + std::string(200, 'x') + "\r");
  // Never faster than the line; the upper bound only catches a runaway.
  EXPECT_GE(took, sim.byteTime() * (4 + 203));
  EXPECT_LT(took, 5s);
  ASSERT_EQ(sim.log().size(), 1u);
  // A command counts as heard once its CR is in, so four byte times must have passed since the
  // start.
  EXPECT_GE(sim.log()[0].heard - start, sim.byteTime() * 4);

  sim.setPacing(false);
  EXPECT_EQ(sim.byteTime().count(), 0);
  EXPECT_EQ(line.ask("BIG", 203).size(), 203u);
}

TEST(SimFlow, OutputHeldFromBeforeTheAcknowledgeUntilXon) {
  Profile profile = profileFor(21);
  std::string data;
  profile.handlers["UP"] = [&](Instrument&, const std::string&) {
    Reply reply;
    reply.readData = [&](Instrument&, std::string& heard) -> std::optional<Reply> {
      // Returning no value leaves the bytes in place and waits for more. Once ten are there they
      // must be erased, or they would be read again as a command.
      if (heard.size() < 10) return std::nullopt;
      data = heard.substr(0, 10);
      heard.erase(0, 10);
      return Reply{};
    };
    return reply;
  };
  Instrument sim(profile);
  Fault hold;
  hold.holdOutput = 150ms;
  sim.setFault("UP", hold);
  // The last argument turns on XON/XOFF at the program's side; without it the XOFF would not hold
  // back the output.
  Line line(sim, 38400, 1);

  EXPECT_EQ(line.ask("UP", 2), "0\r");  // the XOFF before it is taken by the program's side
  line.send("0123456789");
  // Both conditions are needed: an empty output buffer shows that the port has let the bytes go,
  // and the data size shows that the instrument has taken them.
  EXPECT_TRUE(pumpUntil(
      sim, [&] { return GenComOutBufferCount(&line.port()) == 0 && data.size() == 10; }, 2000ms));
  EXPECT_EQ(data, "0123456789");
  EXPECT_EQ(line.receive(2), "0\r");

  ASSERT_EQ(sim.flowLog().size(), 2u);
  EXPECT_TRUE(sim.flowLog()[0].held);
  EXPECT_FALSE(sim.flowLog()[1].held);
  EXPECT_GE(sim.flowLog()[1].at - sim.flowLog()[0].at, 150ms);
  // Three bytes of "UP" and CR, then ten of data. The loop starts at index 3 because the command
  // itself came before the hold.
  ASSERT_EQ(sim.received().size(), 13u);
  for (std::size_t i = 3; i < 13; ++i) EXPECT_GE(sim.receivedAt(i), sim.flowLog()[1].at) << i;
  EXPECT_TRUE(sim.log().back().outputFlow);
}

// With the driver, the instrument runs while only the event loop does.
TEST(SimDriverTest, RunsInsideTheEventLoopUntilHangUp) {
  Instrument sim(profileFor(19));
  SimDriver driver(sim);
  Line line(sim, 38400);
  // Waits without pumpUntil, which would run the instrument itself and hide a driver that does
  // nothing. The condition is polled every millisecond for at most two seconds, and its final
  // value is returned, so a timeout shows up as false.
  auto waitFor = [&](const std::function<bool()>& done) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (done()) loop.quit();
    });
    poll.start(1);
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
  };
  line.send("IS\r");
  // Seven bytes are the acknowledge followed by "8192" and CR.
  EXPECT_TRUE(waitFor([&] { return GenComInBufferCount(&line.port()) >= 7; }));

  sim.hangUpNow();
  EXPECT_TRUE(sim.hungUp());
  // The instrument reports the hang-up at once, but the port has to notice it, so the port is
  // triggered on each poll until the device event appears.
  EXPECT_TRUE(waitFor([&] {
    GenComTrigger(&line.port());
    return line.port().Event == COMM_EVENT_DEVICE;
  }));
}

}  // namespace
