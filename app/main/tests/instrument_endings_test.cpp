// The program's endings with the instrument connected, as the program runs
// them (a request to end, File > Exit through the close query, a script's
// Exit, the session bus going away), while a repeated transfer or a logging
// run works the line, between its updates, and idle: the transfer is asked
// to stop, ends its update and sets the instrument running again itself,
// and the shut-down, once the transfer has returned, sets back the rate it
// was found at before the port closes; nobody is asked anything. The
// instrument refuses that rate while a transfer is still under way, so its
// rate afterwards shows the transfer was over first. An instrument that
// stalls holds the ending for the short class only.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cctype>
#include <functional>
#include <ostream>
#include <string>

#include "link/connect/connection.h"
#include "link/wait/line_wait.h"
#include "main/app_context.h"
#include "main/dde_commands.h"
#include "main/end_request.h"
#include "main/main_hooks.h"
#include "main/mf_main.h"
#include "main/startup.h"
#include "main/tests/main_window_fixture.h"
#include "meter/dialogs/fm_mt_sel.h"
#include "meter/logging/logging_run.h"
#include "meter/tests/logging_fixture.h"
#include "services/ui/commands/command_registry.h"
#include "services/ui/status/ready_state.h"
#include "waveform/tests/waveform_fixture.h"
#include "zktest/dialog_driver.h"

namespace zk::testing {
namespace {

constexpr int16_t kP59 = 18;
constexpr int32_t kFirstRate = 9600;
const std::string kRateBack = "PC 9600";
constexpr const char* kTwoReadings = "11,1,1,1,1,0,12345E-04,21,1,2,2,1,0,-2500E-03";

template <typename Base>
class EndingWith : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    program.install();
    life_->iniSaveAll = [] {};
    life_->windowAskSave = [](int16_t) { return true; };
    life_->endProgram = [this] {
      ++ended;
      QCoreApplication::exit(0);
    };
    // As the wiring has it.
    this->msgBox_->programEnding = [] { return appContext().ending; };
    program.open();
    program.main->show();
  }
  void TearDown() override {
    // The test program's own event loops run again.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    LinkWaitFor(1);
    program.close();
    Base::TearDown();
  }

  // The instrument on the line at the program's rate; it was found at the
  // first rate.
  void foundAtTheFirstRate() {
    // The program's own short class: a loaded machine must not make an
    // update that is slow to move look like a stalled instrument.
    linkState().shortTimeout = kDefaultShortTimeout;
    linkState().firstContactBaud = kFirstRate;
    linkState().debts.rate = kFirstRate;
    this->sim->setPacing(true);
  }
  // A request to end (or `end`) from the event loop of whatever waits once
  // `due` holds.
  void endWhen(std::function<bool()> due, void (*end)() = ProjTerminate) {
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, &poll, [this, due, end] {
      if (!due()) return;
      poll.stop();
      end();
    });
    poll.start();
  }
  // The repeated transfer looks at Stop after each input and between
  // updates, as the real one does.
  void transferLooksAtStop() {
    this->acquisition_->isRunning = [] { return MenuStopState() != kStopRequested; };
    this->acquisition_->waitNext = [] { return MenuStopState() != kStopRequested; };
  }
  // The disconnect notes whether it came while the transfer still ran.
  void noteTheDisconnect() {
    life_->instrDisconnect = [this](bool restore) {
      disconnectedInside = StatBusyDepth() > 0 || LinkWaitDepth() > 0;
      InstrDisconnect(restore);
    };
  }
  bool untilEnded(int ms) {
    return QTest::qWaitFor([this] { return ended > 0; }, ms);
  }
  int heardCount(const std::string& command) const {
    int n = 0;
    for (const sim::LogEntry& e : this->sim->log()) n += e.command == command ? 1 : 0;
    return n;
  }
  std::vector<std::string> lastHeard(std::size_t n) const {
    const std::vector<std::string> all = this->heard();
    return {all.end() - static_cast<std::ptrdiff_t>(std::min(n, all.size())), all.end()};
  }
  // The ending left the instrument as it was found and the program ended.
  void expectLeftAsFound() {
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(ProjShutdownDone());
    EXPECT_FALSE(linkState().connected);
    EXPECT_FALSE(CommPortOpen());
    EXPECT_EQ(this->sim->rate(), kFirstRate) << "the instrument was left at the program's rate";
    EXPECT_TRUE(this->questions.empty()) << "a box was shown";
  }

  MainWindowOverFetch program;
  ScopedHooks<LifecycleHooks> life_{lifecycleHooks()};
  QTimer poll;
  int ended = 0;
  bool disconnectedInside = false;
};
using EndingWithWaveforms = EndingWith<FetchTest>;
using EndingWithLogging = EndingWith<LoggingTest>;

// Each update of the repeated transfer holds the instrument for its
// reading and sets it running again afterwards.
TEST_F(EndingWithWaveforms, ARequestToEndInTheMiddleOfAnUpdate) {
  startWith(kP59, rampTrace(1200));
  foundAtTheFirstRate();
  transferLooksAtStop();
  QElapsedTimer secondUpdate;
  endWhen([&] {
    if (heardCount("QW10") < 2) return false;
    if (!secondUpdate.isValid()) secondUpdate.start();
    return secondUpdate.elapsed() > 200;
  });
  CommandRun(Cmd::kReadInputsAB);
  ASSERT_TRUE(untilEnded(5000));
  EXPECT_EQ(lastHeard(3), (std::vector<std::string>{"QS", "AT", kRateBack}))
      << "input A ends whole, input B does not start";
  EXPECT_EQ(heardCount("QW20"), 1);
  EXPECT_EQ(heardCount("HO"), 2);
  EXPECT_EQ(heardCount("AT"), 2) << "each update sets the instrument running itself";
  expectLeftAsFound();
}

TEST_F(EndingWithWaveforms, ARequestToEndBetweenUpdates) {
  startWith(kP59, rampTrace(200));
  foundAtTheFirstRate();
  acquisition_->waitNext = [] {
    ProjTerminate();
    return MenuStopState() != kStopRequested;
  };
  CommandRun(Cmd::kReadInputsAB);
  ASSERT_TRUE(untilEnded(5000));
  EXPECT_EQ(lastHeard(3), (std::vector<std::string>{"QW20", "AT", kRateBack}));
  EXPECT_EQ(heardCount("AT"), 1) << "the update had set it running again";
  expectLeftAsFound();
}

// File > Exit after a transfer: the close query, then shut-down; the
// transfer owes nothing any more.
TEST_F(EndingWithWaveforms, FileExitAfterATransfer) {
  startWith(kP59, rampTrace(200));
  foundAtTheFirstRate();
  CommandRun(Cmd::kReadInputsAB);
  ASSERT_EQ(lastHeard(1), std::vector<std::string>{"AT"});
  EXPECT_TRUE(program.main->windowHandle()->close());
  EXPECT_EQ(lastHeard(2), (std::vector<std::string>{"AT", kRateBack}));
  expectLeftAsFound();
}

// A script's Exit in server mode, once its command has been answered.
TEST_F(EndingWithWaveforms, AScriptsExit) {
  startWith(kP59, rampTrace(200));
  foundAtTheFirstRate();
  appContext().runMode = kRunServer;
  ASSERT_TRUE(DdeExecute(QStringLiteral("Exit")).endsProgram);
  DdeFinishExit();
  EXPECT_EQ(this->heard(), std::vector<std::string>{kRateBack});
  expectLeftAsFound();
}

// Each ending that nobody asks for, while an update waits for its
// waveform: the transfer finishes the input it reads and starts no other,
// sets the instrument running and returns before anything of the shut-down
// runs.
struct UnaskedEnding {
  const char* name;
  bool server;
  void (*end)();
};
constexpr UnaskedEnding kUnaskedEndings[] = {
    {"a request to end", false, ProjTerminate},
    {"a script's Exit", true, DdeFinishExit},
    {"the session bus going away", true, DdeBusGone},
};

void PrintTo(const UnaskedEnding& e, std::ostream* out) { *out << e.name; }

class EndingAnyWay : public EndingWithWaveforms, public ::testing::WithParamInterface<UnaskedEnding> {};

TEST_P(EndingAnyWay, ShutsDownOnceTheTransferHasReturned) {
  startWith(kP59, rampTrace(1200));
  foundAtTheFirstRate();
  appContext().runMode = GetParam().server ? kRunServer : kRunInteractive;
  transferLooksAtStop();
  noteTheDisconnect();
  endWhen([this] { return heardCount("QW10") >= 2; }, GetParam().end);
  CommandRun(Cmd::kReadInputsAB);
  EXPECT_TRUE(linkState().connected) << "the shut-down ran before the transfer returned";
  EXPECT_EQ(ended, 0);
  ASSERT_TRUE(untilEnded(5000));
  EXPECT_FALSE(disconnectedInside) << "the disconnect ran inside the transfer";
  EXPECT_EQ(lastHeard(3), (std::vector<std::string>{"QS", "AT", kRateBack}))
      << "input A ends whole, input B does not start";
  EXPECT_EQ(heardCount("QW20"), 1);
  EXPECT_EQ(heardCount("AT"), 2) << "each update set the instrument running itself";
  expectLeftAsFound();
}

INSTANTIATE_TEST_SUITE_P(Endings, EndingAnyWay, ::testing::ValuesIn(kUnaskedEndings),
                         [](const ::testing::TestParamInfo<UnaskedEnding>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c != 0; ++c) {
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

// An ending, or the main window closed, while input A of Waveform A,B is
// read: input B does not start (here it would stay silent, and be given
// up). A's window stands: a close asks about it as any close does; an
// ending asks nothing.
class EndingInTheFirstInput : public EndingWithWaveforms, public ::testing::WithParamInterface<bool> {};

TEST_P(EndingInTheFirstInput, TheSecondInputDoesNotStart) {
  const bool close = GetParam();
  startWith(kP59, rampTrace(1200));
  foundAtTheFirstRate();
  acquisition_->isRunning = [] { return MenuStopState() != kStopRequested; };
  std::vector<std::size_t> windowsAtTheQuestion;
  life_->windowAskSave = [&](int16_t) {
    windowsAtTheQuestion.push_back(waveformWindows().size());
    return true;
  };
  endWhen(
      [this] {
        if (heardCount("QW10") < 1) return false;
        sim::Fault silent;
        silent.silent = true;
        sim->setFault("QW", silent);
        return true;
      },
      close ? +[] { MfMain::instance()->windowHandle()->close(); } : ProjTerminate);
  CommandRun(Cmd::kReadInputsAB);
  ASSERT_TRUE(untilEnded(30000));
  EXPECT_EQ(heardCount("QW20"), 0) << "input B started after the ending";
  EXPECT_EQ(lastHeard(2), (std::vector<std::string>{"AT", kRateBack}));
  EXPECT_EQ(windowsAtTheQuestion, close ? std::vector<std::size_t>{1} : std::vector<std::size_t>{})
      << "input A's window was not asked about";
  expectLeftAsFound();
}

INSTANTIATE_TEST_SUITE_P(Endings, EndingInTheFirstInput, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "TheMainWindowClosed" : "ARequestToEnd");
                         });

// An instrument that stops in the middle of its waveform: silent for the
// short class, it is given up; the transfer's wait is cancelled, the
// transfer returns, and the shut-down sends the instrument nothing more.
TEST_F(EndingWithWaveforms, AStalledInstrumentHoldsTheEndingForTheShortClassOnly) {
  startWith(kP59, rampTrace(1200));
  foundAtTheFirstRate();
  linkState().shortTimeout = 1000;
  linkState().mediumTimeout = 10000;
  linkState().longTimeout = 10000;
  transferLooksAtStop();
  sim::Fault stall;
  stall.stallAfter = 40;
  stall.stallFor = std::chrono::milliseconds(20000);
  sim->setFault("QW", stall);
  QElapsedTimer sinceTheRequest;
  endWhen([&] {
    if (heardCount("QW10") < 1) return false;
    sinceTheRequest.start();
    return true;
  });
  CommandRun(Cmd::kReadInputsAB);
  ASSERT_TRUE(untilEnded(15000));
  EXPECT_LT(sinceTheRequest.elapsed(), linkState().shortTimeout + 600) << "the ending waited past its bound";
  std::string said;
  for (const std::string& c : heard()) said += c + " ";
  EXPECT_EQ(lastHeard(1), std::vector<std::string>{"QW10"}) << "a silent instrument was sent more: " << said;
  EXPECT_TRUE(ProjShutdownDone());
  EXPECT_FALSE(CommPortOpen());
}

// A request to end while an update's query waits for the instrument's
// answer: the answer is waited for and dropped first.
TEST_F(EndingWithLogging, ARequestToEndDuringAnUpdatesQuery) {
  startMeter(kTwoReadings);
  foundAtTheFirstRate();
  values = "12345E-04,-2500E-03";
  for (int i = 0; i < 5; ++i) steps.push_back({"12346E-04,-2400E-03", 0});
  sim::Fault slow;
  slow.ackDelay = std::chrono::milliseconds(150);
  slow.times = -1;
  int queries = 0;
  endWhen([&] {
    queries = 0;
    for (const std::string& c : heard()) queries += c.starts_with("QM ") ? 1 : 0;
    if (queries == 2) sim->setFault("QM", slow);
    return queries >= 3;
  });
  test::onDialog<FmMtSel>([](FmMtSel& f) {
    QTest::mouseClick(f.BtAll, Qt::LeftButton);
    QTest::mouseClick(f.BtOk, Qt::LeftButton);
  });
  MetStartLogging();
  ASSERT_TRUE(untilEnded(5000));
  const std::vector<std::string> last = lastHeard(2);
  ASSERT_EQ(last.size(), 2u);
  EXPECT_TRUE(last[0].starts_with("QM ")) << last[0];
  EXPECT_EQ(last[1], kRateBack);
  expectLeftAsFound();
}

}  // namespace
}  // namespace zk::testing
