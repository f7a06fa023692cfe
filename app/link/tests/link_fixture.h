// Fixtures of the link tests: the link's state and hooks put back after each
// test, the time-out classes from the tests' settings file, and the port on
// either the simulated instrument (a pseudo-terminal run in this thread's
// event loop) or the in-memory back end of the port layer.
#pragma once

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "instrument.h"
#include "link/comm/comm_layer.h"
#include "link/comm/line_watch.h"
#include "link/comm/link_hooks.h"
#include "link/comm/link_open.h"
#include "link/wait/line_wait.h"
#include "serial/fake_backend.h"
#include "services/core/binding/zkbase_exports.h"
#include "services/core/general/error_text.h"
#include "services/core/hooks/scoped_hooks.h"
#include "services/core/settings/ini_file.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/ready_state.h"
#include "sim_driver.h"
#include "zktest/program_folder.h"
#include "zktest/text_fixture.h"

namespace zk::testing {

inline constexpr int16_t kTestPort = 7;

// The port layer's test aid, bound like every export but kept out of the
// program's own list.
inline ::zk::binding::BoundExport<decltype(&::ComBackendUse)> comBackendUse{::zk::binding::zkbaseFile,
                                                                            "ComBackendUse"};

inline ByteArray bytesOf(const std::string& text) { return ByteArray(text.begin(), text.end()); }
inline std::string textOf(const ByteArray& bytes) { return std::string(bytes.begin(), bytes.end()); }

class LinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zk::test::useProgramFolder();
    resetLink();
    const QString ini = QStringLiteral(ZK_LINK_TEST_SETTINGS);
    LinkState& s = linkState();
    s.shortTimeout = settings::IniReadTimeout(ini, "Instrument", "ShortTimeout", kDefaultShortTimeout);
    s.mediumTimeout = settings::IniReadTimeout(ini, "Instrument", "MediumTimeout", kDefaultMediumTimeout);
    s.longTimeout = settings::IniReadTimeout(ini, "Instrument", "LongTimeout", kDefaultLongTimeout);
    CommInitTables();
    errorText_->commEventTextId = [] { return CommEventTextId(linkState().pendingEvent); };
    msgBox_->answer = [this](const MsgBoxRequest& r) {
      questions.push_back(r.helpId);
      return answer;
    };
    while (StatBusyDepth() > 0) StatSetReady();
    StatSetReadyFlag(true);
  }
  void TearDown() override { resetLink(); }

  static void resetLink() {
    CommTimerStop();
    if (CommPortOpen()) libzkbase::GenComClose(&linkState().port);
    linkState() = LinkState{};
  }

  // Runs `action` from the event loop after `ms`, as a timer or an
  // automation command would while an exchange waits.
  void later(int ms, std::function<void()> action) { QTimer::singleShot(ms, std::move(action)); }

  zk::test::FixtureTexts texts;
  ScopedHooks<LinkHooks> hooks_{linkHooks()};
  ScopedHooks<MsgBoxHooks> msgBox_{msgBoxHooks()};
  ScopedHooks<ErrorTextHooks> errorText_{errorTextHooks()};
  std::vector<int32_t> questions;  // help ids (= text ids) of the boxes shown
  int16_t answer = kMsgNo;
};

// The link on a simulated instrument.
class SimLinkTest : public LinkTest {
 protected:
  void TearDown() override {
    LinkTest::TearDown();
    libzkbase::ComPortOverride(kTestPort, nullptr);
    driver.reset();
    sim.reset();
  }

  // Starts the instrument and opens the link on it at the instrument's rate
  // (or `baud`).
  void start(sim::Profile profile, int32_t baud = 0) {
    sim = std::make_unique<sim::Instrument>(std::move(profile));
    driver = std::make_unique<sim::SimDriver>(*sim);
    ASSERT_EQ(libzkbase::ComPortOverride(kTestPort, sim->path().c_str()), 0);
    ASSERT_TRUE(CommOpenLink(kTestPort, baud > 0 ? baud : sim->rate()));
  }

  // Lets the instrument finish what it is still sending.
  void settle() {
    WaitWatch watch;
    watch.recheckMs = 5;
    LinkWaitUntil([this] { return !sim->nextDue(); }, watch, 5000);
    CommInFlushAll();
  }

  // The commands the instrument heard, in order.
  std::vector<std::string> heard() const {
    std::vector<std::string> out;
    for (const sim::LogEntry& e : sim->log()) out.push_back(e.command);
    return out;
  }

  std::unique_ptr<sim::Instrument> sim;
  std::unique_ptr<sim::SimDriver> driver;
};

// The link on the port layer's in-memory back end.
class FakeLinkTest : public LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    comBackendUse(&fake);
    ASSERT_EQ(libzkbase::ComPortOverride(kTestPort, "/dev/ttyFAKE7"), 0);
    ASSERT_TRUE(CommOpenLink(kTestPort, 19200));
  }
  void TearDown() override {
    LinkTest::TearDown();
    libzkbase::ComPortOverride(kTestPort, nullptr);
    comBackendUse(nullptr);
  }

  serial::FakeBackend::Port& dev() { return fake.last(); }
  // Bytes from the instrument; the fake has no descriptor, so the link's
  // waits are told.
  void feed(const std::string& bytes) {
    dev().incoming.insert(dev().incoming.end(), bytes.begin(), bytes.end());
    LinkWakeWaits();
  }
  // The instrument's answer to the command about to be sent (an exchange
  // throws away what came before its command).
  void answerNext(const std::string& bytes) {
    later(5, [this, bytes] { feed(bytes); });
  }

  serial::FakeBackend fake;
};

}  // namespace zk::testing
