// The reading log that a killed run left, restored into a window at the next
// start: how the program ends decides whether the log is still there for
// the start after. Only a save of the window, or a person's No to its save
// question, lets the log go; a script's Exit keeps it and says so.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>

#include "files/container/zkf_save.h"
#include "main/app_context.h"
#include "main/dde_commands.h"
#include "main/main_hooks.h"
#include "main/tests/main_window_fixture.h"
#include "meter/restore/log_restore.h"
#include "meter/restore/restored_windows.h"
#include "meter/tests/logging_fixture.h"
#include "waveform/data/waveform_store.h"
#include "waveform/waveform_file_face.h"
#include "windows/lifecycle/window_closing.h"
#include "windows/lists/window_list.h"

namespace zk::testing {
namespace {

constexpr const char* kTwoReadings = "11,1,1,1,1,0,12345E-04,21,1,2,2,1,0,-2500E-03";
constexpr int32_t kRestoreQuestion = 13940;

// What the code under `run` writes on standard error, line by line.
QStringList standardErrorOf(const std::function<void()>& run) {
  std::fflush(stderr);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("stderr.txt"));
  FILE* capture = std::fopen(QFile::encodeName(path).constData(), "w");
  const int saved = ::dup(STDERR_FILENO);
  if (capture == nullptr || saved < 0) {
    ADD_FAILURE() << "standard error cannot be captured";
    if (capture != nullptr) std::fclose(capture);
    if (saved >= 0) ::close(saved);
    return {};
  }
  ::dup2(::fileno(capture), STDERR_FILENO);
  run();
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  std::fclose(capture);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromLocal8Bit(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

class RestoredLogExitTest : public LoggingTest {
 protected:
  void SetUp() override {
    LoggingTest::SetUp();
    program.install();
    KindRegister(std::make_shared<WaveformFilingKind>());
    life_->iniSaveAll = [] {};
    life_->instrDisconnect = [](bool) {};
    life_->endProgram = [this] { ended = true; };
    // As the wiring gives them.
    life_->zkrRestoreLog = ZkrRestoreLog;
    life_->readingLogRestoreFlag = [] { return readingLogState().oldLogHandled; };
    life_->restoredReadingsUnsaved = MetRestoredReadingsUnsaved;
    life_->recorderFileName = MetRecorderFileName;
    program.open();
    program.main->show();
    startMeter(kTwoReadings);
    // The log of a killed run: one reading, three levels.
    ASSERT_TRUE(
        LogBytes().header(1, false).byte(16).byte(0).text("DC V").byte(9).level(1).level(2).level(3).writeTo(
            MetRecorderFileName()));
    readingLogState().oldLogHandled = false;
  }
  void TearDown() override {
    program.close();
    LoggingTest::TearDown();
  }

  // The start-up's offer, answered.
  void offerRestore(int16_t reply) {
    answer = reply;
    questions.clear();
    lifecycleHooks().zkrRestoreLog(QString());
    EXPECT_EQ(questions, std::vector<int32_t>{kRestoreQuestion});
  }

  // A script's Exit to the program in server mode.
  void scriptExit() {
    appContext().runMode = kRunServer;
    ASSERT_TRUE(DdeExecute(QStringLiteral("Exit")).endsProgram);
    DdeFinishExit();
  }

  bool logOnDisk() const { return QFile::exists(MetRecorderFileName()); }

  MainWindowOverFetch program;
  ScopedHooks<LifecycleHooks> life_{lifecycleHooks()};
  bool ended = false;
  QTemporaryDir files;
};

// How the program ends after the restore offer was answered: a script's
// Exit in server mode, after a save of the window into a container or not,
// or the main window's close, whose save question is answered.
enum class End { kScriptExit, kSaveThenScriptExit, kClose };
struct Ending {
  const char* name;
  int16_t restoreReply;
  End end;
  int16_t saveReply;
  bool ends;
  bool logKept;
  bool told;
};
void PrintTo(const Ending& e, std::ostream* out) { *out << e.name; }

class RestoredLogEndingTest : public RestoredLogExitTest, public ::testing::WithParamInterface<Ending> {
 protected:
  void endAsTold(const Ending& e) {
    switch (e.end) {
      case End::kSaveThenScriptExit: {
        WindowList list;
        for (const int16_t w : waveformWindows()) list.append(w);
        ASSERT_TRUE(ZkfSave(files.filePath(QStringLiteral("kept.zkf")), list));
        scriptExit();
        return;
      }
      case End::kScriptExit:
        scriptExit();
        return;
      case End::kClose:
        answer = e.saveReply;
        questions.clear();
        EXPECT_EQ(program.main->windowHandle()->close(), e.ends);
        EXPECT_EQ(questions.size(), 1u) << "the save question";
        return;
    }
  }
};

TEST_P(RestoredLogEndingTest, OnlyASaveOrAPersonsNoLetsTheLogGo) {
  const Ending& e = GetParam();
  offerRestore(e.restoreReply);
  ASSERT_EQ(waveformWindows().size(), e.restoreReply == kMsgYes ? 1u : 0u);
  const QStringList said = standardErrorOf([&] { endAsTold(e); });
  EXPECT_EQ(ended, e.ends);
  EXPECT_EQ(logOnDisk(), e.logKept);
  // The toolkit may have its own say on standard error; the program's line
  // names the log.
  const QStringList aboutLog = said.filter(QDir::toNativeSeparators(MetRecorderFileName()));
  ASSERT_EQ(aboutLog.size(), e.told ? 1 : 0) << said.join(u'\n').toStdString();
  if (e.told) {
    EXPECT_TRUE(aboutLog[0].contains(QStringLiteral("not saved"))) << aboutLog[0].toStdString();
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Endings, RestoredLogEndingTest,
    ::testing::Values(
        //     name                                 restore  end                        save       ends   kept   told
        Ending{"ServerScriptExit",                  kMsgYes, End::kScriptExit,         kMsgNone,  true,  true,  true},
        Ending{"ServerSavedIntoAContainerThenExit", kMsgYes, End::kSaveThenScriptExit, kMsgNone,  true,  false, false},
        Ending{"ClosedSaveQuestionAnsweredNo",      kMsgYes, End::kClose,              kMsgNo,    true,  false, false},
        Ending{"ClosedSaveQuestionAnsweredCancel",  kMsgYes, End::kClose,              kMsgCancel, false, true, false},
        Ending{"RestoreDeclinedThenScriptExit",     kMsgNo,  End::kScriptExit,         kMsgNone,  true,  false, false}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });
// clang-format on

// The log the Exit kept is offered at the next start and gives the
// readings back.
TEST_F(RestoredLogExitTest, TheLogAScriptsExitKeptIsOfferedAgainAtTheNextStart) {
  offerRestore(kMsgYes);
  scriptExit();
  ASSERT_TRUE(logOnDisk());

  for (const int16_t w : waveformWindows()) WindowCloseUnread(w);
  appContext() = AppContext{};
  readingLogState() = ReadingLogState{};
  offerRestore(kMsgYes);
  const std::vector<int16_t> windows = waveformWindows();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(levels(WavWindow(windows[0])->firstTrace), (std::vector<int32_t>{1, 2, 3}));
}

}  // namespace
}  // namespace zk::testing
