// The window manager's close request while a command works the line: the
// main window puts it off, as it does while any command runs; a fetch of
// inputs A and B stops before input B, keeping input A, and a logging run
// ends its update. Once the command has ended, the program closes as if
// asked then, asking about what was read.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>

#include "main/main_hooks.h"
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
constexpr const char* kTwoReadings = "11,1,1,1,1,0,12345E-04,21,1,2,2,1,0,-2500E-03";

// The main window over the fixture of the command's own tests.
template <typename Base>
class CloseWhileBusy : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    program.install();
    life_->iniSaveAll = [this] { ends << "IniSaveAll"; };
    life_->windowAskSave = [this](int16_t w) {
      ends << QStringLiteral("WindowAskSave(%1)").arg(w);
      return true;
    };
    life_->instrDisconnect = [this](bool) { ends << "InstrDisconnect"; };
    life_->endProgram = [this] { ends << "EndProgram"; };
    program.open();
    main = program.main.get();
    main->show();
  }
  void TearDown() override {
    program.close();
    Base::TearDown();
  }

  // The window manager asks the main window to close as soon as `due`
  // holds, from the event loop of whatever waits then.
  void closeWhen(std::function<bool()> due) {
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &poll, [this, due] {
      if (!due()) return;
      poll.stop();
      refusedWhileBusy = !StatIsReady() && !main->windowHandle()->close();
      asked = true;
    });
    poll.start();
  }
  bool heardCommand(const std::string& command) const {
    for (const sim::LogEntry& e : this->sim->log()) {
      if (e.command == command) return true;
    }
    return false;
  }

  MainWindowOverFetch program;
  ScopedHooks<LifecycleHooks> life_{lifecycleHooks()};
  MfMain* main = nullptr;
  QTimer poll;
  bool asked = false;
  bool refusedWhileBusy = false;
  QStringList ends;
};
using CloseDuringFetch = CloseWhileBusy<FetchTest>;
using CloseDuringLogging = CloseWhileBusy<LoggingTest>;

TEST_F(CloseDuringFetch, InputsAAndBStopBeforeInputBAndKeepInputA) {
  startWith(kP59, rampTrace(200));
  closeWhen([this] { return heardCommand("QW10"); });
  // As the program's transfer asks it after each input. A reply the
  // simulator gives at once can end before the poll looks again, so a
  // close that has not come yet comes here, where it lands between the
  // inputs all the same.
  acquisition_->isRunning = [this] {
    if (!asked) {
      poll.stop();
      refusedWhileBusy = !StatIsReady() && !main->windowHandle()->close();
      asked = true;
    }
    return MenuStopState() != kStopRequested;
  };
  questions.clear();
  CommandRun(Cmd::kReadInputsAB);
  std::string said;
  for (const std::string& c : heard()) said += c + " ";
  for (int32_t q : questions) said += "box " + std::to_string(q) + " ";
  ASSERT_TRUE(asked) << said;
  EXPECT_TRUE(refusedWhileBusy);
  EXPECT_FALSE(heardCommand("QW20")) << "input B started after the close";
  const std::vector<int16_t> windows = waveformWindows();
  ASSERT_EQ(windows.size(), 1u);
  std::vector<int16_t> sources;
  WavForEachTrace(windows[0], [&sources](int16_t t, WvTrace&) {
    if (const WvRecord* rec = WavTraceShownRecord(t)) sources.push_back(rec->sourceKind);
  });
  EXPECT_NE(std::find(sources.begin(), sources.end(), 0), sources.end()) << "input A";
  EXPECT_EQ(std::find(sources.begin(), sources.end(), 1), sources.end()) << "input B";
  EXPECT_TRUE(questions.empty()) << "nothing was asked or told";
  EXPECT_TRUE(ends.isEmpty()) << ends.join(", ").toStdString();
  EXPECT_TRUE(main->isVisible());

  // Nobody asks again: the close that came is carried out.
  EXPECT_TRUE(QTest::qWaitFor([this] { return !ends.isEmpty(); }, 3000));
  EXPECT_EQ(ends, (QStringList{"WindowAskSave(0)", "IniSaveAll", "InstrDisconnect", "EndProgram"}));
}

TEST_F(CloseDuringLogging, TheRunGoesOnToItsEnd) {
  startMeter(kTwoReadings);
  values = "12345E-04,-2500E-03";
  steps = {{"12346E-04,-2400E-03", 0}, {"12350E-04,-2300E-03", 0}, {"12351E-04,-2200E-03", 0}};
  closeWhen([this] { return updateCount >= 1; });
  test::onDialog<FmMtSel>([](FmMtSel& f) {
    QTest::mouseClick(f.BtAll, Qt::LeftButton);
    QTest::mouseClick(f.BtOk, Qt::LeftButton);
  });
  questions.clear();
  MetStartLogging();
  ASSERT_TRUE(asked);
  EXPECT_TRUE(refusedWhileBusy);
  EXPECT_TRUE(steps.empty()) << "every update was logged";
  const std::vector<int16_t> windows = waveformWindows();
  ASSERT_EQ(windows.size(), 1u);
  const int16_t t = WavWindow(windows[0])->firstTrace;
  EXPECT_EQ(WavTraceShownRecord(t)->points, 4);
  EXPECT_TRUE(questions.empty()) << "nothing was asked or told";
  EXPECT_TRUE(ends.isEmpty()) << ends.join(", ").toStdString();

  // Nobody asks again: the close that came is carried out.
  EXPECT_TRUE(QTest::qWaitFor([this] { return !ends.isEmpty(); }, 3000));
  EXPECT_EQ(ends, (QStringList{"WindowAskSave(0)", "IniSaveAll", "InstrDisconnect", "EndProgram"}));
}

}  // namespace
}  // namespace zk::testing
