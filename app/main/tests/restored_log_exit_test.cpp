// The reading log at the program's end, through the program's own wiring:
// restored into a window at the next start after a killed run, or written
// by a logging run of this one. How the program ends decides whether the
// log is still there for the start after. Only a save of the windows, or a
// person's No to their save question, lets the log go; an ending that asks
// nobody (a script's Exit, SIGTERM, SIGHUP) keeps it and says so.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "files/container/zkf_save.h"
#include "files/dispatch/files_hooks.h"
#include "files/files_install.h"
#include "files/saveas/file_save_as.h"
#include "main/app_context.h"
#include "main/dde_commands.h"
#include "main/main_hooks.h"
#include "main/startup.h"
#include "main/term_signal.h"
#include "main/tests/main_window_fixture.h"
#include "main/wiring.h"
#include "meter/dialogs/fm_mt_sel.h"
#include "meter/logging/logging_run.h"
#include "meter/restore/log_restore.h"
#include "meter/restore/log_windows.h"
#include "meter/tests/logging_fixture.h"
#include "print/job/print_job.h"
#include "services/core/settings/ini_sections.h"
#include "services/ui/msgbox/message_box.h"
#include "waveform/data/waveform_store.h"
#include "waveform/document/window_get.h"
#include "waveform/waveform_file_face.h"
#include "windows/clipboard/clipboard_hooks.h"
#include "windows/clipboard/window_copy.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/window_closing.h"
#include "windows/lifecycle/window_host.h"
#include "windows/lists/window_list.h"
#include "windows/table/window_hooks.h"
#include "zktest/dialog_driver.h"
#include "zktest/fake_printer.h"
#include "zktest/text_fixture.h"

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
    // The program's hooks first; the fixtures' line, windows and clock over
    // them.
    WireServices();
    LoggingTest::SetUp();
    program.install();
    KindRegister(std::make_shared<WaveformFilingKind>());
    life_->iniSaveAll = [] {};
    life_->instrDisconnect = [](bool) {};
    life_->endProgram = [this] { ended = true; };
    program.open();
    program.main->show();
    startMeter(kTwoReadings);
    // The log of a killed run: one reading, three levels.
    ASSERT_TRUE(
        LogBytes().header(1, false).byte(16).byte(0).text("DC V").byte(9).level(1).level(2).level(3).writeTo(
            MetRecorderFileName()));
  }
  void TearDown() override {
    program.close();
    LoggingTest::TearDown();
    settings::IniResetSections();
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

  // The system's request to end, carried out as the program's main() has
  // it carried out.
  void signalToEnd(int signal) {
    ASSERT_EQ(std::raise(signal), 0);
    QElapsedTimer waited;
    waited.start();
    while (!ended && waited.elapsed() < 10000)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    ASSERT_TRUE(ended) << "the signal ended nothing";
  }

  // Every waveform window saved into one container.
  void saveAll() {
    WindowList list;
    for (const int16_t w : waveformWindows()) list.append(w);
    ASSERT_TRUE(ZkfSave(files.filePath(QStringLiteral("kept.zkf")), list));
  }

  bool logOnDisk() const { return QFile::exists(MetRecorderFileName()); }

  MainWindowOverFetch program;
  ScopedHooks<LifecycleHooks> life_{lifecycleHooks()};
  bool ended = false;
  QTemporaryDir files;
  TermSignalNotifier term{[] { ProjTerminate(); }};
};

// How the program ends: a script's Exit in server mode or SIGTERM, after a
// save of the windows into a container or not, SIGHUP, or the main window's
// close, whose save question is answered.
enum class End { kScriptExit, kSaveThenScriptExit, kSigterm, kSaveThenSigterm, kSighup, kClose };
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

// The ending played on the fixture, and what it leaves.
class EndingTest : public RestoredLogExitTest {
 protected:
  void endAsTold(const Ending& e) {
    switch (e.end) {
      case End::kSaveThenScriptExit:
        saveAll();
        scriptExit();
        return;
      case End::kScriptExit:
        scriptExit();
        return;
      case End::kSaveThenSigterm:
        saveAll();
        signalToEnd(SIGTERM);
        return;
      case End::kSigterm:
        signalToEnd(SIGTERM);
        return;
      case End::kSighup:
        signalToEnd(SIGHUP);
        return;
      case End::kClose:
        answer = e.saveReply;
        questions.clear();
        EXPECT_EQ(program.main->windowHandle()->close(), e.ends);
        EXPECT_EQ(questions.size(), 1u) << "the save question";
        return;
    }
  }

  // Ends as the case says; then the log is there or not, and standard
  // error says so once, or says nothing of it.
  void endAndCheck(const Ending& e) {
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
};

class RestoredLogEndingTest : public EndingTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(RestoredLogEndingTest, OnlyASaveOrAPersonsNoLetsTheLogGo) {
  const Ending& e = GetParam();
  offerRestore(e.restoreReply);
  ASSERT_EQ(waveformWindows().size(), e.restoreReply == kMsgYes ? 1u : 0u);
  endAndCheck(e);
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
        Ending{"RestoreDeclinedThenScriptExit",     kMsgNo,  End::kScriptExit,         kMsgNone,  true,  false, false},
        Ending{"Sigterm",                           kMsgYes, End::kSigterm,            kMsgNone,  true,  true,  true},
        Ending{"Sighup",                            kMsgYes, End::kSighup,             kMsgNone,  true,  true,  true},
        Ending{"SavedIntoAContainerThenSigterm",    kMsgYes, End::kSaveThenSigterm,    kMsgNone,  true,  false, false}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });
// clang-format on

// How the restored window's readings were saved or copied before the end:
// Save As of one type, a container holding it among other windows, Copy
// Data, Copy Graphics or a print.
enum class Way { kSaveAs, kContainerWithAnother, kCopyData, kCopyGraphics, kPrint };
// How the program ends: a signal, File > Exit or a script's Exit.
enum class Close { kSigterm, kSighup, kSigint, kFileExit, kScriptExit };
struct SavedWay {
  const char* name;
  Way way;
  const char* type;  // of Save As
  Close end;
  bool logKept;
};
void PrintTo(const SavedWay& c, std::ostream* out) { *out << c.name; }

class SavedWayTest : public RestoredLogExitTest, public ::testing::WithParamInterface<SavedWay> {
 protected:
  void SetUp() override {
    RestoredLogExitTest::SetUp();
    // The files' and the clipboard's hooks as the program installs them.
    FilesInstall();
  }
  void saveOrCopy(const SavedWay& c, int16_t w) {
    switch (c.way) {
      case Way::kSaveAs: {
        const QString path = files.filePath(QStringLiteral("trend.") + QLatin1String(c.type));
        filesHooks().saveDialog = [&path](const SaveDialogCall&) { return path; };
        ASSERT_TRUE(FileSaveAsDialog(w));
        ASSERT_TRUE(QFile::exists(path));
        return;
      }
      case Way::kContainerWithAnother: {
        bool overwrite = false;
        const int16_t source = kFirstReadingKind;
        const int16_t other =
            WvWinGet(kWinGetFetch, WindowGeometryDefault(kKindWaveform), overwrite, 0, std::span(&source, 1));
        ASSERT_NE(other, 0);
        WindowList list;
        list.append(other);
        list.append(w);
        ASSERT_TRUE(ZkfSave(files.filePath(QStringLiteral("both.zkf")), list));
        return;
      }
      case Way::kCopyData:
        ClipCmdCopyData(w);
        ASSERT_FALSE(QGuiApplication::clipboard()->text().isEmpty());
        return;
      case Way::kCopyGraphics:
        WindowCopyGraphics(w);
        ASSERT_FALSE(QGuiApplication::clipboard()->image().isNull());
        return;
      case Way::kPrint: {
        test::ScopedFakePrinter printer;
        WindowActiveSet(w);
        PrintCommand(PrintMode::kActive);
        ASSERT_EQ(printer->pages.size(), 1u);
        return;
      }
    }
  }
  void end(Close how) {
    switch (how) {
      case Close::kSigterm:
        return signalToEnd(SIGTERM);
      case Close::kSighup:
        return signalToEnd(SIGHUP);
      case Close::kSigint:
        return signalToEnd(SIGINT);
      case Close::kFileExit:
        // The windows' changes are saved: nothing is asked.
        questions.clear();
        program.main->close();
        EXPECT_TRUE(questions.empty());
        return;
      case Close::kScriptExit:
        return scriptExit();
    }
  }
  ScopedHooks<FilesHooks> files_{filesHooks()};
  ScopedHooks<ClipboardHooks> clipboard_{clipboardHooks()};
  ScopedHooks<WindowHooks> windows_{windowHooks()};
  ScopedHooks<WindowHostHooks> host_{windowHostHooks()};
};

// The window's mark of changes goes with every save, a picture's too;
// only a file that holds the readings lets the log go. Every other end
// keeps it, says so, and the next start offers it.
TEST_P(SavedWayTest, OnlyAFileThatHoldsTheReadingsLetsTheLogGo) {
  const SavedWay& c = GetParam();
  offerRestore(kMsgYes);
  const std::vector<int16_t> windows = waveformWindows();
  ASSERT_EQ(windows.size(), 1u);
  saveOrCopy(c, windows[0]);
  if (HasFatalFailure()) return;
  const QStringList said = standardErrorOf([&] { end(c.end); });
  ASSERT_TRUE(ended);
  EXPECT_EQ(logOnDisk(), c.logKept);
  const QString log = QDir::toNativeSeparators(MetRecorderFileName());
  const QString kept =
      QStringLiteral("The readings were not saved; their reading log %1 is kept for the next start.");
  EXPECT_EQ(said.filter(log).join(u'\n').toStdString(),
            c.logKept ? kept.arg(log).toStdString() : std::string());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Saves, SavedWayTest,
    ::testing::Values(
        //       name                             way                         type   end                  kept
        SavedWay{"BmpThenSigterm",                Way::kSaveAs,               "BMP", Close::kSigterm,     true},
        SavedWay{"PcxThenSigterm",                Way::kSaveAs,               "PCX", Close::kSigterm,     true},
        SavedWay{"CsvThenSigterm",                Way::kSaveAs,               "CSV", Close::kSigterm,     false},
        SavedWay{"TxtThenSigterm",                Way::kSaveAs,               "TXT", Close::kSigterm,     false},
        SavedWay{"ZkfThenSigterm",                Way::kSaveAs,               "ZKF", Close::kSigterm,     false},
        SavedWay{"AContainerOfTwoThenSigterm",    Way::kContainerWithAnother, "",    Close::kSigterm,     false},
        SavedWay{"CopyDataThenSigterm",           Way::kCopyData,             "",    Close::kSigterm,     true},
        SavedWay{"CopyGraphicsThenSigterm",       Way::kCopyGraphics,         "",    Close::kSigterm,     true},
        SavedWay{"PrintThenSigterm",              Way::kPrint,                "",    Close::kSigterm,     true},
        SavedWay{"BmpThenSighup",                 Way::kSaveAs,               "BMP", Close::kSighup,      true},
        SavedWay{"BmpThenSigint",                 Way::kSaveAs,               "BMP", Close::kSigint,      true},
        SavedWay{"BmpThenFileExit",               Way::kSaveAs,               "BMP", Close::kFileExit,    true},
        SavedWay{"BmpThenScriptExit",             Way::kSaveAs,               "BMP", Close::kScriptExit,  true},
        SavedWay{"CsvThenSigint",                 Way::kSaveAs,               "CSV", Close::kSigint,      false},
        SavedWay{"CsvThenFileExit",               Way::kSaveAs,               "CSV", Close::kFileExit,    false},
        SavedWay{"CsvThenScriptExit",             Way::kSaveAs,               "CSV", Close::kScriptExit,  false}),
    [](const ::testing::TestParamInfo<SavedWay>& info) { return std::string(info.param.name); });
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

// The request to end comes while the restore reads a long log: the readings
// are not in their windows yet, so the log stays for the next start.
TEST_F(RestoredLogExitTest, ARequestToEndWhileARestoreReadsKeepsTheLog) {
  LogBytes log;
  log.header(1, false).byte(16).byte(0).text("DC V").byte(9);
  for (int i = 0; i < 200000; ++i) log.level(i % 100);
  ASSERT_TRUE(log.writeTo(MetRecorderFileName()));
  // As start-up leaves it: this copy is the one that runs.
  appContext().soleInstanceConfirmed = true;
  // Answered Yes; the signal is carried out at the first pump of the read.
  const auto scripted = msgBoxHooks().answer;
  msgBoxHooks().answer = [&scripted](const MsgBoxRequest& r) {
    std::raise(SIGTERM);
    return scripted(r);
  };
  QStringList said;
  said = standardErrorOf([&] { offerRestore(kMsgYes); });
  msgBoxHooks().answer = scripted;
  ASSERT_TRUE(ended) << "the read was over before the request to end was carried out";
  EXPECT_TRUE(logOnDisk());
  EXPECT_EQ(said.filter(QDir::toNativeSeparators(MetRecorderFileName())).size(), 1)
      << said.join(u'\n').toStdString();
}

// A logging run of this program, its trend window not saved, ended while
// it logs or after it stopped: the log it wrote is its readings' only copy.
class LoggingRunEndingTest : public EndingTest {
 protected:
  void SetUp() override {
    EndingTest::SetUp();
    // Start-up finds no earlier log and offers nothing.
    ASSERT_TRUE(QFile::remove(MetRecorderFileName()));
    questions.clear();
    lifecycleHooks().zkrRestoreLog(QString());
    EXPECT_TRUE(questions.empty());
    transfer.acqInterval = 1;
    values = "12345E-04,-2500E-03";
    steps = {{"12346E-04,-2400E-03", 0}, {"12347E-04,-2300E-03", 0}, {"12348E-04,-2200E-03", 0}};
  }

  // The first trace of the one trend window, as it stands.
  std::vector<double> logged() {
    const std::vector<int16_t> windows = waveformWindows();
    if (windows.size() != 1) return {};
    return traceValues(WavWindow(windows[0])->firstTrace);
  }
};

struct RunEnding {
  Ending ending;
  bool whileLogging;  // else after the run stopped
};
void PrintTo(const RunEnding& e, std::ostream* out) { *out << e.ending.name; }

class LoggingRunEndsTest : public LoggingRunEndingTest, public ::testing::WithParamInterface<RunEnding> {};

TEST_P(LoggingRunEndsTest, OnlyASaveOrAPersonsNoLetsTheLogGo) {
  const RunEnding& e = GetParam();
  std::vector<double> before;
  auto wait = meter_->waitNext;
  meter_->waitNext = [&] {
    if (!e.whileLogging || updateCount < 2) return wait();
    // The ending comes while the run waits for its next update; the run
    // then ends, as its wait does once the program is on its way out.
    before = logged();
    endAndCheck(e.ending);
    return false;
  };
  zk::test::onDialog<FmMtSel>([](FmMtSel& f) {
    QTest::mouseClick(f.BtAll, Qt::LeftButton);
    QTest::mouseClick(f.BtOk, Qt::LeftButton);
  });
  MetRunLogging();
  if (!e.whileLogging) {
    before = logged();
    endAndCheck(e.ending);
  }
  ASSERT_GE(before.size(), 2u);
  if (!e.ending.ends || !e.ending.logKept) return;

  // The next start offers the log and gives every logged value back.
  for (const int16_t w : waveformWindows()) WindowCloseUnread(w);
  appContext() = AppContext{};
  readingLogState() = ReadingLogState{};
  offerRestore(kMsgYes);
  EXPECT_EQ(logged(), before);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Endings, LoggingRunEndsTest,
    ::testing::Values(
        //                 name                                 restore   end                      save        ends   kept   told   while logging
        RunEnding{Ending{"SigtermWhileItLogs",                  kMsgNone, End::kSigterm,         kMsgNone,   true,  true,  true}, true},
        RunEnding{Ending{"SighupWhileItLogs",                   kMsgNone, End::kSighup,          kMsgNone,   true,  true,  true}, true},
        RunEnding{Ending{"SigtermAfterItStopped",               kMsgNone, End::kSigterm,         kMsgNone,   true,  true,  true}, false},
        RunEnding{Ending{"ServerScriptExitAfterItStopped",      kMsgNone, End::kScriptExit,      kMsgNone,   true,  true,  true}, false},
        RunEnding{Ending{"SavedIntoAContainerThenSigterm",      kMsgNone, End::kSaveThenSigterm, kMsgNone,   true,  false, false}, false},
        RunEnding{Ending{"ClosedSaveQuestionAnsweredNo",        kMsgNone, End::kClose,           kMsgNo,     true,  false, false}, false},
        RunEnding{Ending{"ClosedSaveQuestionAnsweredCancel",    kMsgNone, End::kClose,           kMsgCancel, false, true,  false}, false}),
    [](const ::testing::TestParamInfo<RunEnding>& info) { return std::string(info.param.ending.name); });
// clang-format on

// The disk fills after the first update while the run logs unattended:
// the warning is not waited for and the run logs on into its window. At
// SIGTERM the kept log is said to hold the readings only up to its last
// one, and the next start gives back those.
TEST_F(LoggingRunEndingTest, ALogTheDiskStoppedTakingIsSaidToHoldTheReadingsUpToItsLast) {
  const test::ShippedTexts shipped;
  std::unique_ptr<ScopedFileSizeLimit> full;
  std::vector<double> before;
  QStringList said;
  auto wait = meter_->waitNext;
  meter_->waitNext = [&] {
    if (updateCount == 0) full = std::make_unique<ScopedFileSizeLimit>(static_cast<rlim_t>(logFile().size()));
    if (updateCount < 3) return wait();
    before = logged();
    full.reset();
    said = standardErrorOf([&] { signalToEnd(SIGTERM); });
    return false;
  };
  zk::test::onDialog<FmMtSel>([](FmMtSel& f) {
    QTest::mouseClick(f.BtAll, Qt::LeftButton);
    QTest::mouseClick(f.BtOk, Qt::LeftButton);
  });
  MetRunLogging();
  ASSERT_TRUE(ended);
  EXPECT_EQ(notWaitedFor, std::vector<int32_t>{13970});
  ASSERT_EQ(before.size(), 4u) << "the run logged on into its window";
  const QString log = QDir::toNativeSeparators(MetRecorderFileName());
  EXPECT_EQ(
      said.filter(log).join(u'\n').toStdString(),
      QStringLiteral("The readings were not saved; their reading log %1 is kept for the next start, but it "
                     "holds the readings only up to its last one.")
          .arg(log)
          .toStdString());

  for (const int16_t w : waveformWindows()) WindowCloseUnread(w);
  appContext() = AppContext{};
  readingLogState() = ReadingLogState{};
  // The first update, and the second where the bytes the disk refused,
  // kept in the log's buffer, were committed once it had room again.
  offerRestore(kMsgYes);
  const std::vector<double> restored = logged();
  ASSERT_FALSE(restored.empty());
  EXPECT_LT(restored.size(), 3u);
  EXPECT_EQ(restored,
            std::vector<double>(before.begin(), before.begin() + static_cast<ptrdiff_t>(restored.size())));
}

// Two logging runs of this program into windows of their own (Results
// New), the first stopped before the second starts: while the first run's
// window stands unsaved its log is that run's only copy, and the second
// run's log does not take its place. Every run whose readings went unsaved
// is offered at the next start.
struct TwoRuns {
  const char* name;
  bool firstSaved;       // the first run's window saved into a container before the second run
  bool whileSecondLogs;  // else after the second run stopped
  End end;
  int16_t saveReply;
  bool ends;
  int kept;  // the runs whose logs stay for the next start: the last `kept` of the two
};
void PrintTo(const TwoRuns& c, std::ostream* out) { *out << c.name; }

class TwoRunsEndTest : public LoggingRunEndingTest, public ::testing::WithParamInterface<TwoRuns> {
 protected:
  void logOnce(std::function<bool()> wait) {
    meter_->waitNext = std::move(wait);
    zk::test::onDialog<FmMtSel>([](FmMtSel& f) {
      QTest::mouseClick(f.BtAll, Qt::LeftButton);
      QTest::mouseClick(f.BtOk, Qt::LeftButton);
    });
    MetRunLogging();
  }
  // The first trace of every trend window, by window number.
  std::vector<std::vector<double>> loggedByWindow() {
    std::vector<std::vector<double>> out;
    for (const int16_t w : waveformWindows()) out.push_back(traceValues(WavWindow(w)->firstTrace));
    return out;
  }
  void end(const TwoRuns& c) {
    if (c.end != End::kClose)
      return endAsTold(Ending{c.name, kMsgNone, c.end, c.saveReply, c.ends, false, false});
    // Every window's save question gets the same answer.
    answer = c.saveReply;
    EXPECT_EQ(program.main->windowHandle()->close(), c.ends);
  }
};

TEST_P(TwoRunsEndTest, EveryRunWhoseReadingsWentUnsavedIsOfferedAtTheNextStart) {
  const TwoRuns& c = GetParam();
  auto wait = meter_->waitNext;
  logOnce(wait);
  ASSERT_EQ(waveformWindows().size(), 1u);
  if (c.firstSaved) saveAll();

  values = "22345E-04,-1500E-03";
  steps = {{"22346E-04,-1400E-03", 0}, {"22347E-04,-1300E-03", 0}, {"22348E-04,-1200E-03", 0}};
  updateCount = 0;
  std::vector<std::vector<double>> before;
  QStringList said;
  logOnce([&] {
    if (!c.whileSecondLogs || updateCount < 2) return wait();
    before = loggedByWindow();
    said = standardErrorOf([&] { end(c); });
    return false;
  });
  if (!c.whileSecondLogs) {
    before = loggedByWindow();
    said = standardErrorOf([&] { end(c); });
  }
  ASSERT_EQ(before.size(), 2u);
  ASSERT_NE(before[0], before[1]);
  EXPECT_EQ(ended, c.ends);
  const int onDisk = c.ends ? c.kept : 2;
  EXPECT_EQ(MetRecorderFilesOnDisk().size(), static_cast<size_t>(onDisk));
  EXPECT_EQ(said.filter(QStringLiteral("is kept for the next start")).size(), c.ends ? c.kept : 0)
      << said.join(u'\n').toStdString();
  if (!c.ends) return;

  for (const int16_t w : waveformWindows()) WindowCloseUnread(w);
  appContext() = AppContext{};
  readingLogState() = ReadingLogState{};
  answer = kMsgYes;
  questions.clear();
  lifecycleHooks().zkrRestoreLog(QString());
  EXPECT_EQ(questions, std::vector<int32_t>(static_cast<size_t>(c.kept), kRestoreQuestion));
  const std::vector<std::vector<double>> kept(before.end() - c.kept, before.end());
  EXPECT_EQ(loggedByWindow(), kept);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Endings, TwoRunsEndTest,
    ::testing::Values(
        //     name                                  first saved  while 2nd  end                      save        ends   kept
        TwoRuns{"SigtermAfterTheSecondStopped",      false,       false,     End::kSigterm,         kMsgNone,   true,  2},
        TwoRuns{"SigtermWhileTheSecondLogs",         false,       true,      End::kSigterm,         kMsgNone,   true,  2},
        TwoRuns{"SighupWhileTheSecondLogs",          false,       true,      End::kSighup,          kMsgNone,   true,  2},
        TwoRuns{"ServerScriptExit",                  false,       false,     End::kScriptExit,      kMsgNone,   true,  2},
        TwoRuns{"FirstSavedThenSigterm",             true,        false,     End::kSigterm,         kMsgNone,   true,  1},
        TwoRuns{"BothSavedThenSigterm",              false,       false,     End::kSaveThenSigterm, kMsgNone,   true,  0},
        TwoRuns{"ClosedSaveQuestionsAnsweredNo",     false,       false,     End::kClose,           kMsgNo,     true,  0},
        TwoRuns{"ClosedSaveQuestionAnsweredCancel",  false,       false,     End::kClose,           kMsgCancel, false, 2}),
    [](const ::testing::TestParamInfo<TwoRuns>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace zk::testing
