// The serial port over a real pseudo-terminal (the test holds the master
// side) and over the in-memory back end for what a pseudo-terminal cannot do.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "pty.h"
#include "serial/fake_backend.h"
#include "serial/port_map.h"
#include "zkbase.h"

namespace {

using namespace std::chrono_literals;

constexpr int16_t kPort = 9;

// Bytes cross a pseudo-terminal through a kernel worker: wait for them, but
// never long.
bool eventually(const std::function<bool()>& done) {
  // The condition is tried at least once and then about every millisecond for two seconds. It runs
  // many times, so the tests also use it to move data along. The steady clock keeps a change of
  // the system time from stretching or cutting the wait.
  const auto end = std::chrono::steady_clock::now() + 2s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

std::string pattern(std::size_t size, int seed = 0) {
  std::string s(size, '\0');
  // The values repeat only every 251 bytes, a length that does not divide the buffer sizes used
  // here, so lost or shifted bytes show up. Another seed shifts the sequence.
  for (std::size_t i = 0; i < size; ++i) s[i] = char((i * 7 + std::size_t(seed)) % 251);
  return s;
}

// Where two byte strings first differ (npos when equal), so that a failure
// names a position rather than printing kilobytes.
std::size_t firstDifference(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return i;
  }
  // When one string is the start of the other, they differ where the shorter one ends: "abc" and
  // "abcd" give 3.
  return a.size() == b.size() ? std::string::npos : n;
}

// A port record that closes itself, so a test that stops at a failed ASSERT does not leave the
// port open for the next one.
struct Port {
  CommPort rec{};
  explicit Port(int16_t number = kPort, int32_t baud = 19200, int16_t xonXoff = 0) {
    rec.PortNumber = number;
    rec.Baud = baud;
    rec.XonXoff = xonXoff;
    // The tests count on these sizes: 12288 is where gathering input stops, and 512 is the largest
    // output block accepted.
    rec.InSize = 12288;
    rec.OutSize = 512;
    rec.InWanted = 12288;
  }
  ~Port() { GenComClose(&rec); }
  std::string input(int16_t wanted) {
    // The string is as long as the wanted count, so when fewer bytes are held its tail stays zero.
    // Callers that ask for too much must compare just the front.
    std::string out(std::size_t(wanted > 0 ? wanted : 0), '\0');
    rec.InWanted = wanted;
    GenComInput(&rec, out.data());
    return out;
  }
};

// A pseudo-terminal under port number kPort.
class PtyPort : public ::testing::Test {
 protected:
  // The mapping must exist before a test opens the port. A Port local to the test body is closed
  // before TearDown removes the mapping.
  void SetUp() override { ASSERT_EQ(ComPortOverride(kPort, pty.slavePath().c_str()), 0); }
  void TearDown() override { ComPortOverride(kPort, nullptr); }

  std::string readMaster(std::size_t expected) {
    std::string got;
    // The result is ignored on purpose: after a timeout the caller compares whatever arrived and
    // so sees what is missing. The inner loop drains all that is ready, so surplus bytes show up
    // too.
    eventually([&] {
      char buf[4096];
      long n;
      while ((n = pty.read(buf, sizeof buf)) > 0) got.append(buf, std::size_t(n));
      return got.size() >= expected;
    });
    return got;
  }

  zk::sim::Pty pty;
};

TEST_F(PtyPort, BytesTravelBothWaysAndInputIsHandedOutInOrder) {
  Port p;
  GenComOpen(&p.rec);
  // Opened holds -1 for an open port and 0 for a closed one.
  ASSERT_EQ(p.rec.Opened, -1);
  EXPECT_GE(p.rec.Handle, 0);
  EXPECT_EQ(pty.slaveBaud(), 19200);

  GenComOutput(&p.rec, "ID\r", 3);
  EXPECT_EQ(p.rec.OutCount, 0);
  EXPECT_EQ(readMaster(3), "ID\r");

  const std::string sent = "0\rTESSARO P52B;V6.10\r";
  ASSERT_EQ(pty.write(sent.data(), sent.size()), long(sent.size()));
  // Asking for the count is also what gathers bytes from the device into the input buffer, so the
  // test polls the count itself.
  ASSERT_TRUE(eventually([&] { return GenComInBufferCount(&p.rec) == int16_t(sent.size()); }));
  // Fewer wanted than held: the rest stays, in order.
  EXPECT_EQ(p.input(2), "0\r");
  EXPECT_EQ(p.rec.InCount, int16_t(sent.size() - 2));
  EXPECT_EQ(p.input(5), "TESSA");
  // More wanted than held: all of it, nothing left.
  const std::string rest = p.input(100);
  // Of the 21 bytes sent, 2 and then 5 were taken, which leaves 14. The other 86 places of the
  // 100-byte string are filler.
  EXPECT_EQ(rest.substr(0, sent.size() - 7), sent.substr(7));
  EXPECT_EQ(p.rec.InCount, 0);
  EXPECT_EQ(GenComInBufferCount(&p.rec), 0);
}

TEST_F(PtyPort, AFullInputBufferLeavesTheRestInTheDriverUntilThereIsRoom) {
  Port p;
  GenComOpen(&p.rec);
  ASSERT_EQ(p.rec.Opened, -1);
  // This is 712 bytes more than the input buffer's 12288.
  const std::string sent = pattern(13000);
  std::size_t written = 0;
  ASSERT_TRUE(eventually([&] {
    // The master may take only part of the data. Each round offers the rest, while the count call
    // below empties the driver and so makes room for more.
    const long n = pty.write(sent.data() + written, sent.size() - written);
    if (n > 0) written += std::size_t(n);
    return GenComInBufferCount(&p.rec) == 12288 && written == sent.size();
  }));
  // Held bytes wait in the driver, and asking again takes none of them.
  int waiting = 0;
  // FIONREAD asks the driver how many bytes are waiting unread. They may still be on their way,
  // hence the repeated question.
  ASSERT_TRUE(eventually([&] { return ::ioctl(p.rec.Handle, FIONREAD, &waiting) == 0 && waiting > 0; }));
  EXPECT_EQ(GenComInBufferCount(&p.rec), 12288);
  EXPECT_GT(waiting, 0);

  std::string got = p.input(1000);
  // Taking 1000 leaves 11288 in the buffer, and the 712 bytes held back by the driver bring it to
  // 12000.
  ASSERT_TRUE(eventually([&] { return GenComInBufferCount(&p.rec) == 12000; }));
  got += p.input(12000);
  EXPECT_EQ(firstDifference(got, sent), std::string::npos);
}

TEST_F(PtyPort, ABlockThatDoesNotFitIsDroppedWholeWithEvent1010) {
  Port p;
  GenComOpen(&p.rec);
  ASSERT_EQ(p.rec.Opened, -1);
  const std::string big = pattern(600);
  GenComOutput(&p.rec, big.data(), 600);
  EXPECT_EQ(p.rec.Event, COMM_EVENT_OUTPUT_FULL);
  EXPECT_EQ(p.rec.OutCount, 0);

  p.rec.Event = 0;
  // Exactly the size of the output buffer, the largest block that still fits.
  GenComOutput(&p.rec, big.data(), 512);
  EXPECT_EQ(p.rec.Event, 0);
  EXPECT_EQ(readMaster(512), big.substr(0, 512));  // and none of the dropped block
}

TEST_F(PtyPort, WhatThePortDoesNotTakeIsKeptCountedAndRetried) {
  Port p;
  GenComOpen(&p.rec);
  ASSERT_EQ(p.rec.Opened, -1);
  // Nobody reads the master, so the pseudo-terminal fills up.
  std::string queued;
  // The loop ends with the first block that leaves something unsent, or gives up after a million
  // bytes. The changing seed makes neighbouring blocks differ, so a swapped or missing block is
  // noticed.
  for (int i = 0; i < 2000 && p.rec.OutCount == 0; ++i) {
    const std::string block = pattern(500, i);
    GenComOutput(&p.rec, block.data(), 500);
    queued += block;
  }
  ASSERT_GT(p.rec.OutCount, 0) << "the pseudo-terminal never filled up";
  const int16_t pending = p.rec.OutCount;
  // Earlier blocks went out whole, so the remainder can only come from the last block of 500.
  EXPECT_LE(pending, 500);
  // The kernel may have made room meanwhile, but never loses or invents bytes.
  EXPECT_LE(GenComOutBufferCount(&p.rec), pending);

  std::string got;
  // Reading the master makes room and asking for the count retries the pending bytes, so the two
  // must alternate until both sides are done.
  ASSERT_TRUE(eventually([&] {
    char buf[4096];
    long n;
    while ((n = pty.read(buf, sizeof buf)) > 0) got.append(buf, std::size_t(n));
    return GenComOutBufferCount(&p.rec) == 0 && got.size() == queued.size();
  }));
  EXPECT_EQ(firstDifference(got, queued), std::string::npos);
}

TEST_F(PtyPort, TheDescriptorWakesAWaiterWhenBytesArrive) {
  Port p;
  EXPECT_EQ(ComDescriptor(&p.rec), -1);
  GenComOpen(&p.rec);
  ASSERT_EQ(p.rec.Opened, -1);
  const int fd = ComDescriptor(&p.rec);
  ASSERT_GE(fd, 0);
  pollfd in{fd, POLLIN, 0};
  // A timeout of 0 only looks: nothing has been sent yet, so the descriptor must not be readable.
  // Otherwise the wake-up below would prove nothing.
  EXPECT_EQ(::poll(&in, 1, 0), 0);
  ASSERT_EQ(pty.write("x", 1), 1);
  EXPECT_EQ(::poll(&in, 1, 2000), 1);
  EXPECT_EQ(GenComInBufferCount(&p.rec), 1);
  pollfd out{fd, POLLOUT, 0};
  EXPECT_EQ(::poll(&out, 1, 2000), 1);
  GenComClose(&p.rec);
  EXPECT_EQ(ComDescriptor(&p.rec), -1);
}

TEST_F(PtyPort, SettingsChangeRateAndOutputFlowControl) {
  Port p(kPort, 19200, 0);
  GenComOpen(&p.rec);
  ASSERT_EQ(p.rec.Opened, -1);
  EXPECT_EQ(pty.slaveBaud(), 19200);
  EXPECT_FALSE(pty.slaveOutputFlow());

  // 1 on, 0 off, anything else keeps what the device has: each "keep" comes
  // once after on and once after off, so that it shows as neither.
  struct Step {
    int32_t baud;
    int16_t xonXoff;
    bool flowAfter;
  };
  // Each rate differs from the one before, so a settings call that had no effect would be caught
  // in any row.
  const Step steps[] = {{9600, 1, true},    {4800, 2, true},  {57600, 0, false}, {2400, 2, false},
                        {19200, -1, false}, {38400, 1, true}, {1200, -1, true},  {9600, 0, false}};
  for (const Step& s : steps) {
    p.rec.Baud = s.baud;
    p.rec.XonXoff = s.xonXoff;
    GenComSettingsSet(&p.rec);
    EXPECT_EQ(pty.slaveBaud(), s.baud);
    EXPECT_EQ(pty.slaveOutputFlow(), s.flowAfter) << "XonXoff " << s.xonXoff;
  }
}

TEST_F(PtyPort, OpeningWithXonXoff2KeepsTheDevicesFlowControl) {
  {
    // The inner block closes this port before the next one opens. The device keeps the flow
    // control set here, and that is what the second open has to leave alone.
    Port p(kPort, 9600, 1);
    GenComOpen(&p.rec);
    ASSERT_EQ(p.rec.Opened, -1);
  }
  EXPECT_TRUE(pty.slaveOutputFlow());
  Port p(kPort, 9600, 2);
  GenComOpen(&p.rec);
  ASSERT_EQ(p.rec.Opened, -1);
  EXPECT_TRUE(pty.slaveOutputFlow());
}

TEST_F(PtyPort, ReopeningClosesFirstAndStartsEmpty) {
  Port p;
  GenComOpen(&p.rec);
  ASSERT_EQ(p.rec.Opened, -1);
  // Taken while the port is open, so it includes the port's input and output buffers. Reopening
  // must free as many blocks as it allocates, and closing must bring the count down by 2.
  const uint32_t blocks = MemBlockCount();
  ASSERT_EQ(pty.write("abc", 3), 3);
  ASSERT_TRUE(eventually([&] { return GenComInBufferCount(&p.rec) == 3; }));

  p.rec.Baud = 4800;
  GenComOpen(&p.rec);
  ASSERT_EQ(p.rec.Opened, -1);
  // The three bytes gathered before the reopening are gone with the old buffer.
  EXPECT_EQ(p.rec.InCount, 0);
  EXPECT_EQ(p.rec.OutCount, 0);
  EXPECT_EQ(MemBlockCount(), blocks);
  EXPECT_EQ(pty.slaveBaud(), 4800);  // the record's current settings

  // The port is ours alone while open: a second record is turned away.
  Port second;
  GenComOpen(&second.rec);
  EXPECT_EQ(second.rec.Opened, 0);
  // A null argument asks for the error number alone, without the text.
  EXPECT_EQ(ComOpenError(nullptr), EBUSY);

  GenComClose(&p.rec);
  EXPECT_EQ(p.rec.Opened, 0);
  EXPECT_EQ(p.rec.Handle, -1);
  EXPECT_EQ(p.rec.InBuffer, 0u);
  EXPECT_EQ(p.rec.OutBuffer, 0u);
  EXPECT_EQ(MemBlockCount(), blocks - 2);
  // The same record that was refused now opens, so the refusal came from the first port holding
  // the device and not from the record.
  GenComOpen(&second.rec);
  EXPECT_EQ(second.rec.Opened, -1);
}

TEST_F(PtyPort, AVanishedDeviceIsReportedAsADeviceError) {
  Port p;
  GenComOpen(&p.rec);
  ASSERT_EQ(p.rec.Opened, -1);
  // Checked before the hang-up, so that the event seen afterwards can only come from the device
  // going away.
  GenComTrigger(&p.rec);
  EXPECT_EQ(p.rec.Event, 0);  // a live pseudo-terminal reports nothing
  pty.hangUp();
  EXPECT_TRUE(eventually([&] {
    GenComTrigger(&p.rec);
    return p.rec.Event == COMM_EVENT_DEVICE;
  }));
  EXPECT_EQ(GenComInBufferCount(&p.rec), 0);
}

TEST(ComPort, FailedOpensLeaveNothingBehindAndSayWhy) {
  const uint32_t blocks = MemBlockCount();
  struct Case {
    const char* override;
    int16_t inSize;
    int16_t outSize;
    int error;
    const char* text;
  };
  // The text names the device path when opening that device failed, and the port number when no
  // path was known or a buffer size was refused beforehand. The null device opens but is no
  // terminal, hence ENOTTY; with a bad size the same path gives EINVAL.
  const Case cases[] = {
      {"/nonexistent/ttyUSB7", 12288, 512, ENOENT, "/nonexistent/ttyUSB7: No such file or directory"},
      {"/dev/null", 12288, 512, ENOTTY, "/dev/null: Inappropriate ioctl for device"},
      {nullptr, 12288, 512, ENOENT, "COM201: No such file or directory"},
      {"/dev/null", 0, 512, EINVAL, "COM201: Invalid argument"},
      {"/dev/null", 12288, -1, EINVAL, "COM201: Invalid argument"},
  };
  for (const Case& c : cases) {
    // A null override removes the one set by the case before, which leaves port 201 without a
    // device.
    ComPortOverride(201, c.override);
    Port p(201);
    p.rec.InSize = c.inSize;
    p.rec.OutSize = c.outSize;
    p.rec.Handle = 0;  // a descriptor number that must not be mistaken for ours
    GenComOpen(&p.rec);
    EXPECT_EQ(p.rec.Opened, 0) << c.text;
    EXPECT_EQ(p.rec.Handle, -1) << c.text;
    EXPECT_EQ(p.rec.InBuffer, 0u);
    EXPECT_EQ(p.rec.OutBuffer, 0u);
    void* text = nullptr;
    EXPECT_EQ(ComOpenError(&text), c.error) << c.text;
    EXPECT_EQ(zkBstrToStd(text), c.text);
    // The error text is a new system string on each call, and the caller owns it.
    SysStrFree(text);
  }
  ComPortOverride(201, nullptr);
  // Compared once after all cases, so a buffer left behind by any one of them shows.
  EXPECT_EQ(MemBlockCount(), blocks);
}

TEST(ComPort, AClosedRecordDoesNothing) {
  Port p;
  // An arbitrary value: a call that wrote any event, or cleared it, would change it.
  p.rec.Event = 7;
  char out[4] = {'x', 'x', 'x', 'x'};
  GenComInput(&p.rec, out);
  GenComOutput(&p.rec, "ab", 2);
  GenComInFlush(&p.rec);
  GenComOutFlush(&p.rec);
  GenComSettingsSet(&p.rec);
  GenComTrigger(&p.rec);
  GenComClose(&p.rec);
  EXPECT_EQ(GenComInBufferCount(&p.rec), 0);
  EXPECT_EQ(GenComOutBufferCount(&p.rec), 0);
  EXPECT_EQ(p.rec.Event, 7);
  EXPECT_EQ(out[0], 'x');
  GenComOpen(nullptr);
  EXPECT_EQ(GenComInBufferCount(nullptr), 0);
}

// The in-memory back end, for line events and exact write acceptance.
class FakePort : public ::testing::Test {
 protected:
  void SetUp() override {
    // The back end has to be in place before the port opens, as the open goes through it. TearDown
    // undoes the steps in reverse, so the port is closed while its back end is still in use.
    ComBackendUse(&fake);
    ComPortOverride(kPort, "/dev/ttyFAKE0");
    GenComOpen(&p.rec);
    ASSERT_EQ(p.rec.Opened, -1);
  }
  void TearDown() override {
    GenComClose(&p.rec);
    ComPortOverride(kPort, nullptr);
    ComBackendUse(nullptr);
  }
  zk::serial::FakeBackend::Port& dev() { return fake.last(); }

  // Declared before p and therefore destroyed after it, so the close in p's destructor cannot meet
  // a destroyed back end.
  zk::serial::FakeBackend fake;
  Port p;
};

TEST_F(FakePort, LineEventsFollowTheirOrderOfPrecedence) {
  using namespace zk::serial;
  struct Case {
    uint32_t errors;
    int16_t event;
  };
  // Each row sets the flag for the expected event, most of them with flags of lower rank. In every
  // row the lowest event number wins: framing with parity gives 1004, not 1009.
  const Case cases[] = {
      {kFraming | kParity, 1004},
      {kBreak | kFraming | kOverrun | kInputOverflow | kParity | kOutputFull | kDeviceError, 1001},
      {kOverrun | kParity, 1006},
      {kInputOverflow | kDeviceError, 1008},
      {kParity, 1009},
      {kOutputFull | kDeviceError, 1010},
      {kDeviceError, 1011},
  };
  for (const Case& c : cases) {
    // A trigger that finds nothing leaves the field alone, so without this reset an event from the
    // row before could pass for a new one.
    p.rec.Event = 0;
    dev().errors = c.errors;
    GenComTrigger(&p.rec);
    EXPECT_EQ(p.rec.Event, c.event) << std::hex << c.errors;
  }
  // No error, or a driver that cannot tell: the caller's value stays.
  p.rec.Event = 1009;
  GenComTrigger(&p.rec);
  EXPECT_EQ(p.rec.Event, 1009);
  dev().errors = kBreak;
  // The break flag is set but the driver cannot report it. Were it read all the same, the event
  // would become 1001.
  dev().errorsUnknown = true;
  GenComTrigger(&p.rec);
  EXPECT_EQ(p.rec.Event, 1009);
}

TEST_F(FakePort, PartialWritesAreKeptAndRetriedInOrder) {
  // The device takes 100 of the 300 bytes, so 200 stay in the port's output buffer.
  dev().writeRoom = 100;
  const std::string block = pattern(300);
  GenComOutput(&p.rec, block.data(), 300);
  EXPECT_EQ(dev().sent, block.substr(0, 100));
  EXPECT_EQ(GenComOutBufferCount(&p.rec), 200);

  // A failing write keeps everything pending.
  dev().writeRoom = 1000;
  dev().writeFails = true;
  GenComOutput(&p.rec, "tail", 4);
  // The 200 bytes still pending and the 4 new ones; a failed write neither drops them nor raises
  // an event.
  EXPECT_EQ(p.rec.OutCount, 204);
  EXPECT_EQ(p.rec.Event, 0);

  // The poll of the count alone moves the pending bytes on.
  dev().writeFails = false;
  EXPECT_EQ(GenComOutBufferCount(&p.rec), 0);
  // The new bytes had to queue behind the old ones, so the block comes out whole before the tail.
  EXPECT_EQ(dev().sent, block + "tail");
}

// Output the driver still holds counts as not sent, so a caller that waits
// for the count to reach 0 never has a purge drop it; the purges themselves
// never wait.
TEST_F(FakePort, DriverQueuedOutputCountsUntilItLeavesAndPurgesDoNotWait) {
  dev().queueWrites = true;
  dev().writeRoom = 4;
  GenComOutput(&p.rec, "PC 9600\r", 8);
  // OutCount covers the port's own buffer alone. GenComOutBufferCount adds what the driver still
  // holds, so 4 here and 4 there make 8.
  EXPECT_EQ(p.rec.OutCount, 4);
  EXPECT_EQ(GenComOutBufferCount(&p.rec), 8);
  dev().writeRoom = 100;
  EXPECT_EQ(GenComOutBufferCount(&p.rec), 8);  // all in the driver now
  EXPECT_EQ(p.rec.OutCount, 0);
  // Stands for the line sending 5 of the 8 bytes; the count follows the driver's queue down to 0.
  dev().queued = 3;
  EXPECT_EQ(GenComOutBufferCount(&p.rec), 3);
  dev().queued = 0;
  EXPECT_EQ(GenComOutBufferCount(&p.rec), 0);

  GenComOutFlush(&p.rec);
  p.rec.Baud = 9600;
  p.rec.XonXoff = 1;
  GenComSettingsSet(&p.rec);
  // The first entry comes from opening the port and the second from GenComOutFlush. The last three
  // are GenComSettingsSet, which empties both directions before it changes the rate.
  EXPECT_EQ(dev().calls, (std::vector<std::string>{"setUp", "purge out", "purge in", "purge out", "change"}));
  // The queue was already empty when the purges ran, so they had nothing to lose.
  EXPECT_EQ(dev().dropped, 0u);
  EXPECT_EQ(dev().sent, "PC 9600\r");
  EXPECT_EQ(dev().baud, 9600);
  EXPECT_TRUE(dev().outputFlow);

  // A caller that does not wait loses what is still queued.
  GenComOutput(&p.rec, "ID\r", 3);
  GenComOutFlush(&p.rec);
  EXPECT_EQ(dev().dropped, 3u);
  EXPECT_EQ(GenComOutBufferCount(&p.rec), 0);

  EXPECT_EQ(ComDescriptor(&p.rec), -1);
  // Until now the fake device had no descriptor to offer, which the export reports as -1 even
  // though the port is open.
  dev().descriptor = 42;
  EXPECT_EQ(ComDescriptor(&p.rec), 42);
  EXPECT_EQ(ComDescriptor(nullptr), -1);
}

TEST_F(FakePort, NegativeCountsAreRefused) {
  dev().incoming = {'a', 'b', 'c'};
  char out[8] = {};
  p.rec.InWanted = -1;
  GenComInput(&p.rec, out);
  // The waiting bytes were gathered into the buffer, but a negative wanted count takes none of
  // them out.
  EXPECT_EQ(p.rec.InCount, 3);
  EXPECT_EQ(out[0], 0);

  GenComOutput(&p.rec, "xyz", -3);
  GenComOutput(&p.rec, nullptr, 3);
  EXPECT_EQ(p.rec.OutCount, 0);
  EXPECT_EQ(dev().sent, "");
  EXPECT_EQ(p.rec.Event, 0);
}

TEST_F(FakePort, AReadFailureEndsGatheringAndKeepsWhatWasRead) {
  dev().incoming = {'a', 'b'};
  EXPECT_EQ(GenComInBufferCount(&p.rec), 2);
  dev().incoming = {'c'};
  dev().readFails = true;
  // The two bytes gathered earlier still count; the new one could not be read and is not included.
  EXPECT_EQ(GenComInBufferCount(&p.rec), 2);
  GenComInFlush(&p.rec);
  EXPECT_EQ(p.rec.InCount, 0);
}

TEST(ComPort, AFailedBufferAllocationClosesTheDeviceAndFreesTheOtherBuffer) {
  zk::serial::FakeBackend fake;
  ComBackendUse(&fake);
  ComPortOverride(kPort, "/dev/ttyFAKE1");
  const uint32_t blocks = MemBlockCount();
  // Opening allocates two buffers. Failing the first leaves just the device to close; failing the
  // second also leaves a buffer to free.
  for (int32_t failing : {1, 2}) {
    Port p;
    MemFailInject(failing, 0);
    GenComOpen(&p.rec);
    // Switches the injection off, so that a countdown not used up cannot hit a later allocation.
    MemFailInject(0, 0);
    EXPECT_EQ(p.rec.Opened, 0) << failing;
    EXPECT_EQ(p.rec.Handle, -1);
    EXPECT_EQ(p.rec.InBuffer, 0u);
    EXPECT_EQ(p.rec.OutBuffer, 0u);
    EXPECT_EQ(fake.openCount(), 0);
    EXPECT_EQ(MemBlockCount(), blocks);
    EXPECT_EQ(ComOpenError(nullptr), ENOMEM);
  }
  ComPortOverride(kPort, nullptr);
  ComBackendUse(nullptr);
}

TEST_F(FakePort, ABufferThatCannotBeLockedMovesNothing) {
  dev().incoming = {'a', 'b', 'c'};
  // The first lock from now on fails, and that is the one gathering needs. The bytes stay with the
  // device, so the next call finds all three.
  MemFailInject(0, 1);
  EXPECT_EQ(GenComInBufferCount(&p.rec), 0);  // gathering stops, nothing lost
  EXPECT_EQ(GenComInBufferCount(&p.rec), 3);
  char out[3] = {};
  MemFailInject(0, 2);  // the gathering lock passes, the copy's lock fails
  p.rec.InWanted = 3;
  GenComInput(&p.rec, out);
  EXPECT_EQ(p.rec.InCount, 3);
  EXPECT_EQ(out[0], 0);

  MemFailInject(0, 1);
  GenComOutput(&p.rec, "xyz", 3);  // dropped without an event
  EXPECT_EQ(p.rec.OutCount, 0);
  EXPECT_EQ(p.rec.Event, 0);
  MemFailInject(0, 0);
  GenComOutput(&p.rec, "xyz", 3);
  EXPECT_EQ(dev().sent, "xyz");
}

TEST(ComPortNumbers, DeniedDeviceSaysSo) {
  zk::serial::FakeBackend fake;
  // Makes the fake turn down this one path with the given error, so no real device or permission
  // is involved.
  fake.refuse("/dev/ttyUSB3", EACCES);
  ComBackendUse(&fake);
  ComPortOverride(12, "/dev/ttyUSB3");
  Port p(12);
  GenComOpen(&p.rec);
  EXPECT_EQ(p.rec.Opened, 0);
  void* text = nullptr;
  EXPECT_EQ(ComOpenError(&text), EACCES);
  EXPECT_EQ(zkBstrToStd(text), "/dev/ttyUSB3: Permission denied");
  SysStrFree(text);
  ComPortOverride(12, nullptr);
  ComBackendUse(nullptr);
}

TEST(ComPortNumbers, DevicesAreNumberedStablyByFamilyAndUnit) {
  namespace fs = std::filesystem;
  // The process number in the name keeps test programs running side by side out of each other's
  // folders.
  const fs::path root = fs::temp_directory_path() / ("zk-tty-" + std::to_string(::getpid()));
  const auto device = [&](const std::string& name, const char* uartType = nullptr) {
    fs::create_directories(root / name / "device");
    // Only devices given a type get this file; a type of 0 marks a port with nothing behind it,
    // and the map must skip it.
    if (uartType) std::ofstream(root / name / "type") << uartType << "\n";
  };
  device("ttyACM0");
  device("ttyUSB10");
  device("ttyUSB2");
  device("ttyS1", "4");
  device("ttyS0", "0");  // no hardware behind it
  device("ttyS12", "4");
  fs::create_directories(root / "tty1");  // a console, not a serial device
  // It looks like a serial device but has no unit number, so it gets no port either.
  fs::create_directories(root / "ttyUSBx" / "device");

  zk::serial::PortMap map(root.string(), "/dev");
  // Families come in the order ttyS, ttyUSB, ttyACM, and units are ordered as numbers: ttyUSB2
  // stands before ttyUSB10, which plain text order would reverse.
  const std::vector<std::string> expected = {"/dev/ttyS1", "/dev/ttyS12", "/dev/ttyUSB2", "/dev/ttyUSB10",
                                             "/dev/ttyACM0"};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(map.pathFor(int(i) + 1), expected[i]);
  EXPECT_EQ(map.pathFor(6), "");

  // The settings point a number elsewhere; the environment wins over both.
  EXPECT_TRUE(map.setOverride(2, "/dev/pts/4"));
  EXPECT_TRUE(map.setOverride(40, "/dev/pts/5"));
  // Port numbers run from 1 to 255, so the values just outside are refused.
  EXPECT_FALSE(map.setOverride(0, "/dev/pts/6"));
  EXPECT_FALSE(map.setOverride(256, "/dev/pts/6"));
  ::setenv("ZK_COM3", "/dev/pts/9", 1);
  EXPECT_EQ(map.pathFor(2), "/dev/pts/4");
  EXPECT_EQ(map.pathFor(3), "/dev/pts/9");
  std::vector<std::string> listed;
  for (const zk::serial::PortEntry& e : map.list()) listed.push_back(std::to_string(e.number) + "=" + e.path);
  // An override replaces the path of its number and moves no other: ports 4 and 5 keep their
  // devices although 2 and 3 point elsewhere. Port 40 is listed though no device was found for it.
  EXPECT_EQ(listed, (std::vector<std::string>{"1=/dev/ttyS1", "2=/dev/pts/4", "3=/dev/pts/9",
                                              "4=/dev/ttyUSB10", "5=/dev/ttyACM0", "40=/dev/pts/5"}));
  ::unsetenv("ZK_COM3");
  // An empty path takes the override away, and the device found for that number returns.
  EXPECT_TRUE(map.setOverride(2, ""));
  EXPECT_EQ(map.pathFor(2), "/dev/ttyS12");
  fs::remove_all(root);
}

// Every port the list shows opens the path it shows: the environment is
// read one way for both.
TEST(ComPortNumbers, ListAndOpenReadTheEnvironmentAlike) {
  struct Variable {
    const char* name;
    const char* value;
  };
  const Variable variables[] = {
      {"ZK_COM007", "/dev/pts/7"},                                 // leading zeros: port 7
      {"ZK_COM08", "/dev/pts/80"}, {"ZK_COM8", "/dev/pts/8"},      // the plain spelling wins
      {"ZK_COM9", "/dev/pts/9"},   {"ZK_COM0009", "/dev/pts/90"},  // in either order
      {"ZK_COM0", "/dev/pts/0"},   {"ZK_COM256", "/dev/pts/1"},    // no such port
      {"ZK_COM+5", "/dev/pts/2"},  {"ZK_COM5x", "/dev/pts/3"},     // not a number
      {"ZK_COM", "/dev/pts/4"},    {"ZK_COM6", ""},                // no number, no path
  };
  for (const Variable& v : variables) ::setenv(v.name, v.value, 1);
  // With no such folder the map finds no devices, so whatever it lists comes from the environment.
  const std::filesystem::path none = std::filesystem::temp_directory_path() / "zk-no-such-tty-folder";
  zk::serial::PortMap map(none.string(), "/dev");
  std::vector<std::string> listed;
  for (const zk::serial::PortEntry& e : map.list()) {
    listed.push_back(std::to_string(e.number) + "=" + e.path);
    EXPECT_EQ(map.pathFor(e.number), e.path) << "COM" << e.number;
  }
  // Of all the variables three ports remain. For 8 and 9 the spelling without zeros wins, whether
  // it was set after the other one or before it.
  EXPECT_EQ(listed, (std::vector<std::string>{"7=/dev/pts/7", "8=/dev/pts/8", "9=/dev/pts/9"}));
  // The refused spellings must not open a port either, for instance by reading "5x" as 5.
  for (int number : {0, 1, 2, 3, 4, 5, 6, 256}) EXPECT_EQ(map.pathFor(number), "") << "COM" << number;
  for (const Variable& v : variables) ::unsetenv(v.name);
}

TEST(ComPortNumbers, TheExportsListOverridesAndEnvironment) {
  ASSERT_EQ(ComPortOverride(250, "/dev/pts/77"), 0);
  ::setenv("ZK_COM251", "/dev/pts/78", 1);
  EXPECT_EQ(ComPortOverride(0, "/dev/pts/1"), -1);
  std::vector<std::string> found;
  int16_t number = 0;
  // The index counts list entries, not port numbers, and a nonzero result marks the end. A null
  // path asks for the number alone, so the loop condition creates no string to free.
  for (int16_t i = 0; ComPortList(i, &number, nullptr) == 0; ++i) {
    void* path = nullptr;
    ComPortList(i, &number, &path);
    // The machine running the test may have ports of its own, so only the high numbers set up here
    // are compared.
    if (number >= 250) found.push_back(std::to_string(number) + "=" + zkBstrToStd(path));
    SysStrFree(path);
  }
  EXPECT_EQ(found, (std::vector<std::string>{"250=/dev/pts/77", "251=/dev/pts/78"}));
  ::unsetenv("ZK_COM251");
  ComPortOverride(250, nullptr);
  EXPECT_EQ(ComPortList(-1, &number, nullptr), -1);
}

}  // namespace

namespace {

// One call of the trace provider. For an event, bytes is empty and count carries the event code
// instead of a length.
struct Traced {
  int16_t port;
  int16_t kind;
  std::string bytes;
  int32_t count;
};
// The provider is a plain function with no argument for the test's own data, so the records have
// to go to a global.
std::vector<Traced> g_traced;

void collectTrace(int16_t port, int16_t kind, const void* bytes, int32_t count) {
  // Copied at once, so the record does not depend on how long the caller's buffer lives. A null
  // pointer is not read, whatever the count says.
  const std::string copy = bytes ? std::string(static_cast<const char*>(bytes), std::size_t(count)) : "";
  g_traced.push_back({port, kind, copy, count});
}

// The trace sees what really crossed the line: the part of a block the port
// took, the bytes read, and each event; without a provider nothing is traced.
TEST_F(FakePort, TheLineTraceSeesTheBytesAsTheyCrossAndEveryEvent) {
  g_traced.clear();
  ZkSetComTraceProvider(collectTrace);
  // The port takes "QM" at first. The count call further down sends the rest, so the trace must
  // show two sent records and not the block as it was handed over.
  dev().writeRoom = 2;
  GenComOutput(&p.rec, "QMA\r", 4);
  dev().writeRoom = 100;
  GenComOutBufferCount(&p.rec);
  for (unsigned char c : std::string("0\r")) dev().incoming.push_back(c);
  EXPECT_EQ(GenComInBufferCount(&p.rec), 2);
  dev().errors = zk::serial::kFraming;
  GenComTrigger(&p.rec);
  ZkSetComTraceProvider(nullptr);
  // Sent after the provider was removed, so it must not add a fifth record.
  GenComOutput(&p.rec, "X", 1);

  const struct {
    int16_t kind;
    const char* bytes;
    int32_t count;
  } expected[] = {{ZK_TRACE_SENT, "QM", 2},
                  {ZK_TRACE_SENT, "A\r", 2},
                  {ZK_TRACE_RECEIVED, "0\r", 2},
                  {ZK_TRACE_EVENT, "", COMM_EVENT_FRAMING}};
  // Has to be fatal: the loop below indexes expected by the number of records traced.
  ASSERT_EQ(g_traced.size(), std::size(expected));
  for (std::size_t i = 0; i < g_traced.size(); ++i) {
    EXPECT_EQ(g_traced[i].port, kPort) << i;
    EXPECT_EQ(g_traced[i].kind, expected[i].kind) << i;
    EXPECT_EQ(g_traced[i].bytes, expected[i].bytes) << i;
    EXPECT_EQ(g_traced[i].count, expected[i].count) << i;
  }
}

}  // namespace
