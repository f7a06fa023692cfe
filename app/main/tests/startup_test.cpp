// Start-up: the order of its steps, the run modes of the command line, and
// the three early ends.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "files/paths/last_path.h"
#include "main/tests/lifecycle_fixture.h"

namespace {

using namespace zk;
using zk::test::LifecycleTest;
using zk::test::TouchFile;

// Drives start-up through start(), which takes the command line's arguments and gives back the
// status start-up ended with. The steps leave their names in trace in the order they ran, so the
// tests judge start-up by that list and by what appContext() holds afterwards. Where a step has to
// fail, or be watched from the inside, a test puts its own function into lifecycleHooks() before
// it calls start(). A last test checks the title, version and caption texts without start-up.
constexpr int32_t kRestoreQuestion = 13940;

TEST_F(LifecycleTest, InteractiveStartRunsEveryStepInOrder) {
  EXPECT_EQ(start({}), kStartupRunning);
  // The whole list is compared, so a step added, dropped or moved fails here. The order carries
  // rules: the second instance is looked for before the settings are loaded, and the connect comes
  // after the main window is shown.
  const QStringList expected = {"StartupBegun",
                                "LangCheckLibraries",
                                "OtherInstance",
                                "SoleInstanceConfirmed",
                                "MenuInit",
                                "IniLoadAll",
                                "FmLogo",
                                "KeyboardHookInstall",
                                "MenuApplyBars",
                                "Show",
                                "ZkrRestoreLog()",
                                "InstrConnectOrAsk(1)",
                                "StartupFinished(done=1)",
                                "MenuUpdateState(done=1)",
                                "FocusButton1"};
  EXPECT_EQ(trace, expected);
  const AppContext& app = appContext();
  EXPECT_EQ(app.runMode, kRunInteractive);
  EXPECT_EQ(app.appTitle, "Zenkora");
  EXPECT_EQ(app.programFolder, "/opt/zk/");
  EXPECT_EQ(app.helpFilePath, "/opt/zk/help/");
  EXPECT_EQ(app.startupDone, 1);
  EXPECT_TRUE(StatIsReady());
}

TEST_F(LifecycleTest, ServerModeSkipsTheLogoAndTheConnectAndStartsMinimized) {
  EXPECT_EQ(start({"-s"}), kStartupRunning);
  EXPECT_EQ(appContext().runMode, kRunServer);
  EXPECT_FALSE(trace.contains("FmLogo"));
  EXPECT_TRUE(trace.contains("ShowMinimized"));
  EXPECT_FALSE(trace.filter("InstrConnectOrAsk").size());
}

TEST_F(LifecycleTest, TheProgramIsNotStartedUntilTheLastSteps) {
  // The hook notes startupDone at the moment of the connect. The 0 there and the 1 at the menu
  // update prove that the flag is set between the two.
  lifecycleHooks().instrConnectOrAsk = [this](bool) {
    trace << QStringLiteral("connect(done=%1)").arg(appContext().startupDone);
  };
  start({});
  EXPECT_TRUE(trace.contains("connect(done=0)"));
  EXPECT_TRUE(trace.contains("MenuUpdateState(done=1)"));
}

TEST_F(LifecycleTest, TheCommandLineChoosesTheModeAndTheFileToOpen) {
  QTemporaryDir dir;
  // A name the code page cannot hold is the file's name all the same.
  const QString existing = dir.filePath(QStringLiteral("trace one Ωμέγα Данные 日本.cur"));
  // The file has to exist before start() runs: the path in missing is never created, and its case
  // expects nothing to be opened.
  TouchFile(existing);
  const QString missing = dir.filePath("missing.cur");

  struct Case {
    QStringList arguments;
    int16_t mode;
    bool opens;
  };
  // The switch counts as the sole argument, with spaces around it ignored and its case kept: "  -s
  // " is a server, "-S" is not. A path works with or without quotes around it.
  const Case cases[] = {
      {{"-s"}, kRunServer, false},         {{"  -s  "}, kRunServer, false},
      {{"-S"}, kRunInteractive, false},    {{"-s", "file"}, kRunInteractive, false},  // one failing file name
      {{}, kRunInteractive, false},        {{'"' + existing + '"'}, kRunInteractive, true},
      {{existing}, kRunInteractive, true}, {{missing}, kRunInteractive, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join('|').toStdString());
    // The cases share one trace. Without this the open logged for an earlier case would still be
    // found in the last one, which must open nothing.
    trace.clear();
    start(c.arguments);
    EXPECT_EQ(appContext().runMode, c.mode);
    // The expected entry holds the bare path, so the quoted case also proves that the quotes are
    // gone before the loader is called.
    EXPECT_EQ(trace.contains("FileOpenByExt(" + existing + ",1)"), c.opens);
    // A file that opened suppresses the automatic connect; server mode never
    // connects on its own.
    const bool connects = !c.opens && c.mode == kRunInteractive;
    EXPECT_EQ(trace.contains("InstrConnectOrAsk(1)"), connects);
  }
}

TEST_F(LifecycleTest, TheCommandLineFileIsOpenedBetweenBusyAndReady) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.zkf");
  TouchFile(path);
  // Starts at a value no busy depth has, so a loader that was never called cannot pass for one
  // called at depth 0.
  int depth = -1;
  lifecycleHooks().fileOpenByExt = [&depth](QString&, bool) {
    depth = StatBusyDepth();
    return int16_t{3};
  };
  // The text is passed as a variable because the call changes it: the quotes are taken off in
  // place, as the comparison with path shows. The loader's 3 comes back as the result.
  QString text = '"' + path + '"';
  EXPECT_EQ(ProjOpenCommandLineFile(text), 3);
  EXPECT_EQ(text, path);
  EXPECT_EQ(depth, 1);
  EXPECT_EQ(StatBusyDepth(), 0);
  EXPECT_EQ(FileLastPath().folder + FileLastPath().name, path) << "the last path for the next dialog";
}

TEST_F(LifecycleTest, AFailingLoaderLeavesStartUpGoingOn) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.zkf");
  TouchFile(path);
  // The exception must not leave start(). Start-up goes on as if no file had opened, so it
  // connects, and the busy depth raised around the open is back at 0.
  lifecycleHooks().fileOpenByExt = [](QString&, bool) -> int16_t { throw std::runtime_error("broken file"); };
  EXPECT_EQ(start({path}), kStartupRunning);
  EXPECT_TRUE(trace.contains("InstrConnectOrAsk(1)"));
  EXPECT_EQ(StatBusyDepth(), 0);
}

TEST_F(LifecycleTest, StartUpEndsEarlyAtAMissingLibraryASecondInstanceOrAFailedLogo) {
  struct Case {
    const char* name;
    QStringList arguments;
    bool libraries;
    bool otherInstance;
    int16_t logo;
    int exitCode;
    QString last;
  };
  // A second server shows no box: nobody would answer it (the program's
  // own test reads what it writes instead).
  const Case cases[] = {
      {"library", {}, false, false, kDialogAccepted, kExitLibraryMissing, "LangCheckLibraries"},
      {"instance", {}, true, true, kDialogAccepted, kExitOtherInstance, "Msg(Zenkora is already running.)"},
      {"server instance", {"-s"}, true, true, kDialogAccepted, kExitOtherInstance, "OtherInstance"},
      {"logo", {}, true, false, kDialogFailed, kExitLogoFailed, "FmLogo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    trace.clear();
    librariesPresent = c.libraries;
    otherInstance = c.otherInstance;
    logoResult = c.logo;
    EXPECT_EQ(start(c.arguments), c.exitCode);
    EXPECT_EQ(trace.last(), c.last);
    EXPECT_FALSE(trace.contains("Show"));
    EXPECT_EQ(appContext().startupDone, 0);
  }
}

// A server tells start-up's messages on standard error, but the offer to
// restore a reading log waits in its box for an answer, which it gets:
// answered on the server's behalf, the offer would drop the log's readings.
TEST_F(LifecycleTest, AServerWaitsForTheAnswerToTheRestoreOffer) {
  // Begins as no answer, so the test fails if the question returns without one.
  int16_t reply = kMsgNone;
  lifecycleHooks().zkrRestoreLog = [this, &reply](const QString&) {
    trace << "ZkrRestoreLog";
    reply = MsgAskById(kRestoreQuestion);
    return int16_t{0};
  };
  // Set before start(), because the box is answered while start-up is still running.
  answer = kMsgYes;
  EXPECT_EQ(start({"-s"}), kStartupRunning);
  EXPECT_EQ(reply, kMsgYes);
  const qsizetype offer = trace.indexOf("ZkrRestoreLog");
  ASSERT_GE(offer, 0);
  // Guards the index below: with nothing logged after the offer, trace[offer + 1] would read past
  // the end.
  ASSERT_LT(offer + 1, trace.size());
  EXPECT_EQ(trace[offer + 1], "Msg(Restore the readings?)") << "the box, answered";
}

TEST(AppContextTest, SmallAnswers) {
  EXPECT_EQ(ProjProductTitle(), "ZenkoraKelvaro");
  EXPECT_EQ(ProjVersionText(), "4.5");
  // An empty file name gives the bare title, without dash or star, even though the flag is false.
  // With a name, false adds the star and true leaves it out.
  EXPECT_EQ(ProjCaptionText("Zenkora", "", false), "Zenkora");
  EXPECT_EQ(ProjCaptionText("Zenkora", "RUN.ZKF", true), "Zenkora - RUN.ZKF");
  EXPECT_EQ(ProjCaptionText("Zenkora", "RUN.ZKF", false), "Zenkora - RUN.ZKF *");
}

}  // namespace
