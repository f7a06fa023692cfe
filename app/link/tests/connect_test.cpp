// Connecting to the simulated instrument: the identify, the rate search in
// its order, the switch to the rate wanted and back at disconnect, the
// failures of the port, and Cancel.
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "link/connect/connect_text_ids.h"
#include "link/dialogs/fm_com.h"
#include "link/dialogs/fm_connect.h"
#include "link/identity/identity.h"
#include "link/identity/status_word.h"
#include "link/ports/port_failure.h"
#include "link/ports/ports_text_ids.h"
#include "link/tests/connect_fixture.h"
#include "link/wait/line_wait.h"

namespace {

using namespace zk;
using namespace zk::testing;
using namespace std::chrono_literals;
using Wire = std::vector<std::string>;

// The heard commands of one attempt at the instrument's rate.
Wire identifiedAt(int32_t rate) {
  const std::string r = std::to_string(rate) + " ";
  return {r, r, r + "ID", r + "IS"};
}

Wire operator+(Wire a, const Wire& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct SearchCase {
  int16_t model;
  int32_t instrumentRate;
  int32_t wanted;
  Wire before;        // the attempts at rates the instrument does not hear
  int32_t finalRate;  // the rate the link runs at
  std::vector<int32_t> messages;
};

std::string caseName(const SearchCase& c) {
  return "Model" + std::to_string(c.model) + "At" + std::to_string(c.instrumentRate) + "Wanted" +
         std::to_string(c.wanted);
}
void PrintTo(const SearchCase& c, std::ostream* os) { *os << caseName(c); }

class SearchTest : public ConnectTest, public ::testing::WithParamInterface<SearchCase> {};

// The instrument is found wherever it runs, the rates are tried in the
// search's order, the link ends at the rate wanted (or the model's own
// when the model cannot run at it), and the disconnect sets the instrument
// back to the rate it was found at.
TEST_P(SearchTest, FindsTheInstrumentSwitchesAndRestoresAtDisconnect) {
  const SearchCase& c = GetParam();
  sim::Profile profile = sim::profileFor(c.model);
  profile.rate = c.instrumentRate;
  plug(profile);
  answer = kMsgOk;

  int32_t baud = c.wanted;
  InstrConnect(kTestPort, baud, true);
  const LinkState& s = linkState();
  ASSERT_TRUE(s.connected);
  Wire expected = c.before + identifiedAt(c.instrumentRate);
  // Found at the rate wanted (0 wants the fastest), the instrument is not
  // told to switch.
  if ((c.wanted != 0 ? c.wanted : 57600) != c.instrumentRate)
    expected.push_back(std::to_string(c.instrumentRate) + " PC " + std::to_string(c.finalRate));
  EXPECT_EQ(wire(), expected);
  EXPECT_EQ(baud, c.finalRate);
  EXPECT_EQ(s.port.Baud, c.finalRate);
  EXPECT_EQ(sim->rate(), c.finalRate);
  EXPECT_EQ(s.firstContactBaud, c.instrumentRate);
  EXPECT_EQ(s.model, InstrumentModel(c.model));
  EXPECT_EQ(questions, c.messages);

  // The link works at the new rate.
  int32_t status = 0;
  EXPECT_EQ(InstrQueryStatus(status), kLinkOk);
  EXPECT_EQ(status, 0x2000);

  InstrDisconnect(true);
  EXPECT_FALSE(s.connected);
  EXPECT_FALSE(CommPortOpen());
  const Wire all = wire();
  const std::string f = std::to_string(c.finalRate);
  ASSERT_GE(all.size(), 2u);
  EXPECT_EQ(all[all.size() - 2], f + " IS");
  EXPECT_EQ(all.back(), f + " PC " + std::to_string(c.instrumentRate));
  EXPECT_EQ(sim->rate(), c.instrumentRate);
}

const std::string k57 = "57600 ??", k38 = "38400 ??", k19 = "19200 ??", k96 = "9600 ??", k48 = "4800 ??",
                  k24 = "2400 ??", k12 = "1200 ??";

INSTANTIATE_TEST_SUITE_P(
    EveryRate, SearchTest,
    ::testing::Values(
        // Wanted 19200, an M41 at 1200: found on the second try.
        SearchCase{7, 1200, 19200, {k19}, 19200, {}},
        // Wanted 4800, an M43 at 2400: the slowest rate comes last.
        SearchCase{10, 2400, 4800, {"4800 ??", k12, "4800 ??", k38, k19, k96}, 4800, {}},
        // Wanted 9600, a P56 at 4800.
        SearchCase{17, 4800, 9600, {k96, k12, k96, k38, k19}, 9600, {}},
        // Wanted 19200, a P52 at 9600.
        SearchCase{16, 9600, 19200, {k19, k12, k19, k38}, 19200, {}},
        // Wanted 1200, an M42 at 9600: 1200 is not tried a third time.
        SearchCase{8, 9600, 1200, {"1200 ????", k38, k19}, 1200, {}},
        // Found at the rate wanted: no switch.
        SearchCase{8, 19200, 19200, {}, 19200, {}},
        // Wanted 19200, a P59B at 38400.
        SearchCase{23, 38400, 19200, {k19, k12, k19}, 19200, {}},
        // Wanted 0 is the fastest rate, where a new instrument is found.
        SearchCase{20, 57600, 0, {}, 57600, {}},
        // Wanted 57600 for a P52: not a rate it can run at, so its own.
        SearchCase{16, 19200, 57600, {k57, k12, k57, k38}, 19200, {connect_text::kBaudNotAvailable}}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return caseName(info.param); });

// One attempt at the instrument's rate fails, and leaves the port closed,
// when the instrument is not one of ours, is not ready, or tells too old a
// version; the identity reply is read only within its own length.
TEST_F(ConnectTest, AnAttemptFailsWhenTheReplyIsNoInstrumentOrItIsNotReady) {
  struct Case {
    std::optional<std::string> identity;
    int32_t status;
    int16_t result;
    Wire heard;
  };
  const Wire id{"19200 ", "19200 ", "19200 ID"};
  const Wire is = id + Wire{"19200 IS"};
  const Case cases[] = {
      {std::nullopt, 0x2000, kConnectOk, is},
      {std::string("TESSARO P52;V1.00"), 0x2004, kConnectOk, is},
      {std::string("OK"), 0x2000, kConnectNoAnswer, id},
      {std::string(std::size_t(5000), 'X'), 0x2000, kConnectNoAnswer, id},
      {std::string(std::size_t(30), ' ') + "TESSARO P52;V1.00", 0x2000, kConnectNoAnswer, id},
      {std::string("\x01\xfe\x7f TESSARO P52;"), 0x2000, kConnectOk, is},
      {std::nullopt, 0x0004, kConnectNoAnswer, is},
      {std::string("TESSARO P52B;V-1.0"), 0x2000, kConnectFirmwareTooOld, id},
  };
  for (const Case& c : cases) {
    sim::Profile profile = sim::profileFor(16);
    profile.identity = c.identity;
    profile.status = c.status;
    plug(profile);
    sim->setPacing(false);  // the overlong reply need not take seconds
    linkState().firstContactBaud = 0;
    EXPECT_EQ(InstrOpenAndIdentify(kTestPort, 19200), c.result) << c.identity.value_or("");
    EXPECT_EQ(wire(), c.heard) << c.identity.value_or("");
    EXPECT_EQ(linkState().connected, c.result == kConnectOk);
    EXPECT_EQ(CommPortOpen(), c.result == kConnectOk);
    EXPECT_EQ(linkState().firstContactBaud, c.result == kConnectOk ? 19200 : 0);
    if (CommPortOpen()) InstrDisconnect(false);
  }
  EXPECT_TRUE(questions.empty());
}

// When no rate answers the user is told; a firmware too old is told with its
// version; a refused switch is told as such (whatever digit the instrument
// refused it with) and closes the link without a second switch.
TEST_F(ConnectTest, WhatAFailedConnectTells) {
  const int32_t shortTimeout = linkState().shortTimeout;
  linkState().shortTimeout = 200;  // nothing answers here
  sim::Profile silent = sim::profileFor(16);
  plug(silent);
  sim::Fault deaf;
  deaf.silent = true;
  deaf.times = -1;
  sim->setFault("", deaf);
  int32_t baud = 19200;
  InstrConnect(kTestPort, baud, true);
  EXPECT_FALSE(linkState().connected);
  EXPECT_FALSE(CommPortOpen());
  EXPECT_EQ(questions, std::vector<int32_t>{connect_text::kNoInstrument});
  // 19200, 1200, 19200, then the table down to 2400.
  EXPECT_EQ(wire(), (Wire{"19200 ", "19200 ", "1200 ??", "19200 ", "19200 ", "38400 ??", "9600 ??", "4800 ??",
                          "2400 ??"}));
  EXPECT_EQ(linkState().model, kModelAtStart);

  linkState().shortTimeout = shortTimeout;
  questions.clear();
  sim::Profile old = sim::profileFor(21);
  old.identity = "TESSARO P56B;V-1.0";
  plug(old);
  zk::test::ShippedTexts shipped;
  std::vector<QString> texts;
  msgBox_->answer = [&](const MsgBoxRequest& r) {
    questions.push_back(r.helpId);
    texts.push_back(r.text);
    return kMsgOk;
  };
  baud = 38400;
  InstrConnect(kTestPort, baud, true);
  EXPECT_EQ(questions, std::vector<int32_t>{connect_text::kFirmwareTooOld});
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_TRUE(texts[0].contains("V-1.00")) << texts[0].toStdString();
  EXPECT_TRUE(texts[0].contains("V0.00")) << texts[0].toStdString();
  EXPECT_FALSE(linkState().connected);

  questions.clear();
  plug(sim::profileFor(23));  // at 38400
  sim::Fault refuse;
  refuse.refuse = '3';
  sim->setFault("PC", refuse);
  baud = 38400 / 2;
  InstrConnect(kTestPort, baud, true);
  EXPECT_EQ(questions, std::vector<int32_t>{connect_text::kBaudChangeFailed});
  EXPECT_FALSE(linkState().connected);
  EXPECT_FALSE(CommPortOpen());
  EXPECT_EQ(wire().back(), "38400 PC 19200");
  EXPECT_EQ(linkState().connectResult, kConnectSwitchFailed);
}

// Each way a port cannot be used has its own message, names the port and
// its device, and ends the search at once.
TEST_F(ConnectTest, MissingBusyAndForbiddenPortsSayWhy) {
  zk::test::ShippedTexts shipped;
  std::vector<QString> texts;
  msgBox_->answer = [&](const MsgBoxRequest& r) {
    questions.push_back(r.helpId);
    texts.push_back(r.text);
    return kMsgOk;
  };
  const auto connectOnce = [&](int16_t port) {
    questions.clear();
    texts.clear();
    int32_t baud = 19200;
    QElapsedTimer clock;
    clock.start();
    InstrConnect(port, baud, true);
    EXPECT_FALSE(linkState().connected);
    EXPECT_FALSE(CommPortOpen());
    // One message, no rate after the first: the port, not the rate, is wrong.
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_LT(clock.elapsed(), 20000);
  };

  // Missing: a device that is not there, and a number that names none.
  QTemporaryDir dir;
  const QString gone = dir.filePath("ttyUSB7");
  ASSERT_EQ(libzkbase::ComPortOverride(kTestPort, gone.toLocal8Bit().constData()), 0);
  connectOnce(kTestPort);
  EXPECT_EQ(questions, std::vector<int32_t>{ports_text::kPortMissing});
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_TRUE(texts[0].contains(QStringLiteral("COM7 (") + gone + ")")) << texts[0].toStdString();
  connectOnce(256);  // beyond the map: refused, not wrapped to another port
  EXPECT_EQ(questions, std::vector<int32_t>{ports_text::kPortMissing});
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_TRUE(texts[0].contains("COM256")) << texts[0].toStdString();

  // Busy: another program holds the instrument's device for itself.
  plug(sim::profileFor(16));
  const int other = ::open(sim->path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  ::ioctl(other, TIOCEXCL);
  connectOnce(kTestPort);
  EXPECT_EQ(questions, std::vector<int32_t>{ports_text::kPortBusy});
  ::ioctl(other, TIOCNXCL);
  ::close(other);
  EXPECT_TRUE(sim->log().empty());

  // Not permitted: the user lacks the rights on the device (the port layer's
  // back end refuses it, since these tests may run with every right).
  QFile device(dir.filePath("ttyS4"));
  ASSERT_TRUE(device.open(QIODevice::WriteOnly));
  device.close();
  // Open to its group (0660): joining the group helps.
  ASSERT_TRUE(
      device.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup));
  serial::FakeBackend fake;
  fake.refuse(device.fileName().toStdString(), EACCES);
  comBackendUse(&fake);
  ASSERT_EQ(libzkbase::ComPortOverride(kTestPort, device.fileName().toLocal8Bit().constData()), 0);
  connectOnce(kTestPort);
  comBackendUse(nullptr);
  EXPECT_EQ(questions, std::vector<int32_t>{ports_text::kPortNotPermitted});
  struct stat st {};
  ASSERT_EQ(::stat(device.fileName().toLocal8Bit().constData(), &st), 0);
  const group* owner = ::getgrgid(st.st_gid);
  ASSERT_NE(owner, nullptr);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_TRUE(texts[0].contains(device.fileName())) << texts[0].toStdString();
  EXPECT_TRUE(texts[0].contains(QStringLiteral(" ") + owner->gr_name + " ")) << texts[0].toStdString();
  EXPECT_TRUE(texts[0].contains("dialout")) << texts[0].toStdString();

  // Open to its owner only (0600): no group to join, and the message says so
  // rather than naming the owning group.
  ASSERT_TRUE(device.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
  comBackendUse(&fake);
  connectOnce(kTestPort);
  comBackendUse(nullptr);
  EXPECT_EQ(questions, std::vector<int32_t>{ports_text::kPortClosedToGroup});
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_TRUE(texts[0].contains(device.fileName())) << texts[0].toStdString();
  EXPECT_TRUE(texts[0].contains("not open to its group")) << texts[0].toStdString();
}

// Cancel in the connect box ends the search within a short time, without a
// message, and leaves the port closed; closing the box meanwhile is refused.
TEST_F(ConnectTest, CancelStopsTheSearchSoon) {
  // Without Cancel each rate would wait this long for an answer.
  linkState().shortTimeout = 30000;
  plug(sim::profileFor(16));
  sim::Fault deaf;
  deaf.silent = true;
  deaf.times = -1;
  sim->setFault("", deaf);
  QElapsedTimer sinceCancel;
  bool refusedClose = false;
  onDialog<FmConnect>([&](FmConnect* box) {
    // Once the first empty command waits for its answer.
    auto* poll = new QTimer(box);
    QObject::connect(poll, &QTimer::timeout, [&, box, poll] {
      if (sim->log().size() < 2) return;
      poll->stop();
      box->close();
      refusedClose = box->isVisible();
      sinceCancel.start();
      box->BtCancel->click();
    });
    poll->start(5);
  });
  int32_t baud = 19200;
  InstrConnect(kTestPort, baud, true);
  ASSERT_TRUE(sinceCancel.isValid());
  EXPECT_LT(sinceCancel.elapsed(), 5000);
  EXPECT_TRUE(refusedClose);
  EXPECT_TRUE(questions.empty());
  EXPECT_FALSE(linkState().connected);
  EXPECT_FALSE(CommPortOpen());
  EXPECT_EQ(wire(), (Wire{"19200 ", "19200 "}));  // no further rate
}

// A program that leaves its event loops while the search waits (it was told
// to end) ends the search at once instead of spinning in waits that can no
// longer run.
TEST_F(ConnectTest, TheSearchEndsWhenTheProgramLeavesItsEventLoops) {
  linkState().shortTimeout = 30000;
  plug(sim::profileFor(16));
  sim::Fault deaf;
  deaf.silent = true;
  deaf.times = -1;
  sim->setFault("", deaf);
  QElapsedTimer sinceExit;
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [&, poll] {
    if (sim->log().size() < 2) return;
    poll->stop();
    poll->deleteLater();
    sinceExit.start();
    QCoreApplication::exit(0);
  });
  poll->start(5);
  int32_t baud = 19200;
  InstrConnect(kTestPort, baud, true);
  ASSERT_TRUE(sinceExit.isValid());
  EXPECT_LT(sinceExit.elapsed(), 5000);
  EXPECT_TRUE(LinkWaitsEnded());
  EXPECT_FALSE(linkState().connected);
  EXPECT_FALSE(CommPortOpen());
  EXPECT_TRUE(questions.empty());
  EXPECT_EQ(wire(), (Wire{"19200 ", "19200 "}));

  // The test program's loops run again.
  QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  QCoreApplication::exec();
  LinkWaitFor(1);
  EXPECT_FALSE(LinkWaitsEnded());
}

// A disconnect that does not restore (a lost line, a failed switch) sends
// nothing; the start-up connect is silent and falls back to the port dialog.
TEST_F(ConnectTest, DisconnectWithoutRestoreAndConnectOrAsk) {
  plug(sim::profileFor(24));  // at 38400
  int32_t baud = 19200;
  InstrConnect(kTestPort, baud, false);
  ASSERT_TRUE(linkState().connected);
  const std::size_t heard = sim->log().size();
  InstrDisconnect(false);
  EXPECT_FALSE(CommPortOpen());
  EXPECT_EQ(sim->log().size(), heard);
  EXPECT_EQ(sim->rate(), 19200);

  // Connected at the last exit: connects on the configured port and rate.
  int dialogs = 0;
  onDialog<FmCom>([&](FmCom* d) {
    ++dialogs;
    DialogClose(d, kDialogCancelled);
  });
  LinkState& s = linkState();
  s.configuredPort = kTestPort;
  s.configuredBaud = 19200;
  InstrConnectOrAsk(true);
  EXPECT_TRUE(s.connected);
  EXPECT_EQ(s.configuredBaud, 19200);
  EXPECT_EQ(dialogs, 0);
  // The rate to restore is the one of the last identify.
  InstrDisconnect(true);
  EXPECT_EQ(wire().back(), "19200 PC 19200");
  EXPECT_EQ(sim->rate(), 19200);

  // Not connected at the last exit: the port dialog at once, no search.
  const std::size_t before = sim->log().size();
  InstrConnectOrAsk(false);
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(sim->log().size(), before);
  EXPECT_TRUE(questions.empty());
}

}  // namespace
