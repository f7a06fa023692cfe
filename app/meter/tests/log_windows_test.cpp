// The windows that hold the default log's readings, while the program
// runs: which ways of ending a window leave its readings unsaved, so that
// shut-down keeps the log.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QSignalBlocker>
#include <QTemporaryDir>

#include <ostream>
#include <span>
#include <string>

#include "meter/log/log_hold.h"
#include "meter/restore/log_restore.h"
#include "meter/restore/log_windows.h"
#include "meter/tests/logging_fixture.h"
#include "services/core/events/program_events.h"
#include "waveform/document/window_get.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/window_closing.h"
#include "windows/table/window_table.h"

namespace zk::testing {
namespace {

class RestoredWindowsTest : public LoggingTest {
 protected:
  void SetUp() override {
    LoggingTest::SetUp();
    startMeter("11,1,1,1,1,0,12345E-04");
    ASSERT_TRUE(
        LogBytes().header(1, false).byte(16).byte(0).text("DC V").byte(9).level(1).level(2).level(3).writeTo(
            MetRecorderFileName()));
    readingLogState() = ReadingLogState{};
    answer = kMsgYes;
    ASSERT_EQ(ZkrRestoreLog(QString()), -1);
    ASSERT_EQ(waveformWindows().size(), 1u);
    restored = waveformWindows()[0];
  }

  int16_t restored = 0;
};

// What becomes of the restored window before shut-down.
enum class Fate {
  kStaysOpen,
  kSaved,
  kClosedAnsweredNo,
  kOverwritten,
  kSavedThenClosed,
  kUnloadedModified,
  kPictured,
  kPicturedThenClosed,
  kPicturedThenSaved,
  kSavedThenPictured,
  kPicturedChangedThenAnsweredNo,
};
struct Case {
  const char* name;
  Fate fate;
  bool unsaved;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class RestoredWindowFateTest : public RestoredWindowsTest, public ::testing::WithParamInterface<Case> {
 protected:
  void meet(Fate fate) {
    switch (fate) {
      case Fate::kStaysOpen:
        return;
      case Fate::kSaved:
        // What every writer of a file that holds the readings does once the
        // window is in it.
        WindowMarkWritten(restored, true);
        return;
      case Fate::kClosedAnsweredNo:
        closeAnswering(kMsgNo, 1);
        return;
      case Fate::kPictured:
        // What the writers of pictures do.
        WindowMarkWritten(restored, false);
        return;
      case Fate::kPicturedThenClosed:
        WindowMarkWritten(restored, false);
        closeAnswering(kMsgNo, 0);
        return;
      case Fate::kPicturedThenSaved:
        WindowMarkWritten(restored, false);
        WindowMarkWritten(restored, true);
        return;
      case Fate::kSavedThenPictured:
        WindowMarkWritten(restored, true);
        WindowMarkWritten(restored, false);
        return;
      case Fate::kPicturedChangedThenAnsweredNo:
        WindowMarkWritten(restored, false);
        WindowModifiedSet(true, restored);
        closeAnswering(kMsgNo, 1);
        return;
      case Fate::kOverwritten: {
        bool overwrite = true;
        const int16_t source = kFirstReadingKind;
        EXPECT_EQ(WvWinGet(kWinGetFetch, WindowGeometryDefault(kKindWaveform), overwrite, restored,
                           std::span(&source, 1)),
                  restored);
        EXPECT_TRUE(overwrite);
        return;
      }
      case Fate::kSavedThenClosed:
        WindowModifiedSet(false, restored);
        WindowClose(restored);
        return;
      case Fate::kUnloadedModified:
        // The end of every close, reached by the program's own without a
        // person's answer.
        WindowOnUnload(restored);
        EXPECT_FALSE(WindowSlotUsed(restored));
        return;
    }
  }
  // The user closes the window; `asked`: whether a save question comes.
  void closeAnswering(int16_t reply, size_t asked) {
    answer = reply;
    questions.clear();
    WindowActiveSet(restored);
    WindowCmdClose();
    EXPECT_EQ(questions.size(), asked) << "the save question";
    EXPECT_FALSE(WindowSlotUsed(restored));
  }
};

TEST_P(RestoredWindowFateTest, OnlyASaveOrAPersonsNoLeavesNothingUnsaved) {
  meet(GetParam().fate);
  EXPECT_EQ(MetLogReadingsUnsaved(), GetParam().unsaved);
}

// A new logging run writes over the restored log only once nothing needs
// its readings any more; while they stand unsaved it writes a log of its
// own beside it, and shut-down keeps the restored log whole and lets the
// new one, whose run logged nothing, go.
TEST_P(RestoredWindowFateTest, ANewRunWritesBesideALogWhoseReadingsStandUnsaved) {
  const QByteArray restoredBytes = logFile();
  meet(GetParam().fate);
  const QString log = MetLogForNewRun();
  EXPECT_EQ(log, MetRecorderFileName(GetParam().unsaved ? 2 : 1));
  ZkrCreateLog(log, SlotList{}, false);
  ZkrCloseLog();
  EXPECT_EQ(MetLogReadingsUnsaved(MetRecorderFileName()), GetParam().unsaved);
  EXPECT_EQ(MetSettleReadingLogs(), GetParam().unsaved ? QStringList{MetRecorderFileName()} : QStringList{});
  EXPECT_EQ(MetRecorderFilesOnDisk(),
            GetParam().unsaved ? std::vector<QString>{MetRecorderFileName()} : std::vector<QString>{});
  if (GetParam().unsaved) {
    EXPECT_EQ(logFile(), restoredBytes);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fates, RestoredWindowFateTest,
    ::testing::Values(Case{"StaysOpen", Fate::kStaysOpen, true}, Case{"Saved", Fate::kSaved, false},
                      Case{"ClosedAnsweredNo", Fate::kClosedAnsweredNo, false},
                      Case{"Overwritten", Fate::kOverwritten, true},
                      Case{"SavedThenClosed", Fate::kSavedThenClosed, false},
                      Case{"UnloadedModified", Fate::kUnloadedModified, true},
                      Case{"Pictured", Fate::kPictured, true},
                      // No question: nobody chose to drop the readings.
                      Case{"PicturedThenClosed", Fate::kPicturedThenClosed, true},
                      Case{"PicturedThenSaved", Fate::kPicturedThenSaved, false},
                      Case{"SavedThenPictured", Fate::kSavedThenPictured, false},
                      Case{"PicturedChangedThenAnsweredNo", Fate::kPicturedChangedThenAnsweredNo, false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A window is known by its number and serial: one that takes the number of
// a window the log's readings were in is not that window, even where
// nobody heard the one go and the other come.
TEST_F(RestoredWindowsTest, AWindowInTheSlotOfAGoneOneIsNotTakenForIt) {
  int16_t other = 0;
  {
    const QSignalBlocker unheard(&programEvents());
    WindowCloseUnread(restored);
    ASSERT_FALSE(WindowSlotUsed(restored));
    bool overwrite = false;
    const int16_t source = kFirstReadingKind;
    other = WvWinGet(kWinGetFetch, WindowGeometryDefault(kKindWaveform), overwrite, 0, std::span(&source, 1));
  }
  ASSERT_EQ(other, restored) << "the new window takes the free number";
  WindowModifiedSet(true, other);
  EXPECT_FALSE(MetLogReadingsUnsaved());
  WindowCloseUnread(other);
}

// A window that takes the number of a gone one, whose going nobody heard,
// is followed once it holds the log's readings: the entry of the gone
// window does not stand for it.
TEST_F(RestoredWindowsTest, AWindowInTheSlotOfAGoneOneIsFollowedOnceItHoldsTheReadings) {
  {
    const QSignalBlocker unheard(&programEvents());
    WindowCloseUnread(restored);
  }
  ASSERT_EQ(ZkrRestoreLog(MetRecorderFileName()), -1);
  ASSERT_EQ(waveformWindows(), std::vector<int16_t>{restored}) << "the restore takes the free number";
  EXPECT_TRUE(MetLogReadingsUnsaved());
  EXPECT_EQ(MetSettleReadingLogs(), QStringList{MetRecorderFileName()});
}

// A file the user chose is not the log shut-down deletes.
TEST_F(RestoredWindowsTest, WindowsRestoredFromAChosenFileAreNotFollowed) {
  WindowCloseUnread(restored);
  ASSERT_FALSE(MetLogReadingsUnsaved());
  const QString chosen = data.path() + QStringLiteral("/chosen.zkr");
  ASSERT_TRUE(QFile::copy(MetRecorderFileName(), chosen));
  ASSERT_EQ(ZkrRestoreLog(chosen), -1);
  EXPECT_FALSE(MetLogReadingsUnsaved());
}

// A file of the log's own name in another folder is a file the user chose,
// however its folder is named: shut-down leaves it where it is once its
// window is saved, as it leaves any file the user opened.
TEST_F(RestoredWindowsTest, ALogOfTheLogsNameInAnotherFolderIsNotTheDataFoldersLog) {
  WindowCloseUnread(restored);
  const QByteArray log = logFile();
  QTemporaryDir elsewhere;
  const QString inside = data.path() + QStringLiteral("/kept");
  ASSERT_TRUE(QDir().mkpath(inside));
  for (const QString& folder : {elsewhere.path(), inside}) {
    SCOPED_TRACE(folder.toStdString());
    const QString chosen = folder + QStringLiteral("/ZKD.ZKR");
    ASSERT_TRUE(LogBytes().raw(log).writeTo(chosen));
    ASSERT_EQ(ZkrRestoreLog(chosen), -1);
    const std::vector<int16_t> windows = waveformWindows();
    ASSERT_EQ(windows.size(), 1u);
    WindowMarkWritten(windows[0], true);
    WindowClose(windows[0]);
    MetSettleReadingLogs();
    EXPECT_TRUE(QFile::exists(chosen)) << "shut-down deleted the file the user opened";
  }
}

// Every waveform window is in use and the user will not have the oldest
// overwritten: the restore fails, no window holds the log's readings, and
// the log is their only copy. Shut-down keeps it, without a word, for the
// next start, which offers it again.
TEST_F(LoggingTest, ARestoreThatFailsForWantOfAWindowKeepsItsLog) {
  startMeter("11,1,1,1,1,0,12345E-04");
  const QByteArray log = KilledRunsLog();
  ASSERT_TRUE(LogBytes().raw(log).writeTo(MetRecorderFileName()));
  for (int16_t i = 0; i < kWvWindows; ++i) {
    bool overwrite = false;
    const int16_t source = kFirstReadingKind;
    ASSERT_NE(
        WvWinGet(kWinGetFetch, WindowGeometryDefault(kKindWaveform), overwrite, 0, std::span(&source, 1)), 0);
  }
  const std::vector<int16_t> before = waveformWindows();
  MsgAskOnceReset();
  // Yes to the restore, No to overwriting the oldest window.
  msgBox_->answer = [this](const MsgBoxRequest& r) {
    questions.push_back(r.helpId);
    return r.helpId == 13940 ? kMsgYes : kMsgNo;
  };
  EXPECT_EQ(ZkrRestoreLog(QString()), 0);
  EXPECT_EQ(questions, (std::vector<int32_t>{13940, 13230}));
  EXPECT_EQ(waveformWindows(), before);
  EXPECT_TRUE(MetSettleReadingLogs().isEmpty());
  ASSERT_TRUE(QFile::exists(MetRecorderFileName())) << "shut-down deleted readings no window holds";
  EXPECT_EQ(logFile(), log);
  EXPECT_EQ(MetLogsNotOffered(), std::vector<QString>{MetRecorderFileName()});
  for (const int16_t w : before) WindowCloseUnread(w);
}

// Another copy of the program on the same data folder, as its hold of a
// log shows: an advisory lock on the file through an open of its own.
class OtherCopysHold {
 public:
  explicit OtherCopysHold(const QString& path)
      : descriptor_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC)) {}
  ~OtherCopysHold() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  OtherCopysHold(const OtherCopysHold&) = delete;
  OtherCopysHold& operator=(const OtherCopysHold&) = delete;
  // Takes the hold; false while this program holds the log.
  bool take() { return descriptor_ >= 0 && ::flock(descriptor_, LOCK_EX | LOCK_NB) == 0; }

 private:
  int descriptor_;
};

// A log is held by the copy that offers, restored or writes it: no other
// copy can take it meanwhile, nor after, while this one runs.
TEST_F(RestoredWindowsTest, EachLogThisCopyOffersRestoredOrWritesIsHeldAgainstEveryOther) {
  EXPECT_FALSE(OtherCopysHold(MetRecorderFileName()).take()) << "restored";

  const QString left = MetRecorderFileName(2);
  ASSERT_TRUE(LogBytes().header(1, false).writeTo(left));
  ASSERT_EQ(MetLogsNotOffered(), std::vector<QString>{left});
  EXPECT_FALSE(OtherCopysHold(left).take()) << "being offered";
  MetLogOffered(left, true);
  EXPECT_FALSE(OtherCopysHold(left).take()) << "offered";

  // The restored window saved: the first log's name is free for a run,
  // whose new file is held from before it takes the name.
  WindowMarkWritten(restored, true);
  const QString run = MetLogForNewRun();
  ASSERT_EQ(run, MetRecorderFileName());
  ZkrCreateLog(run, SlotList{}, false);
  EXPECT_FALSE(OtherCopysHold(run).take()) << "written";
  ZkrCloseLog();
  EXPECT_FALSE(OtherCopysHold(run).take()) << "written and closed";
}

// Two copies that start a run at once: the name the first chose is held
// from the moment it is chosen, so the second takes another and neither
// replaces the other's log.
TEST_F(LoggingTest, ANewRunsLogNameIsHeldFromTheMomentItIsChosen) {
  const QString run = MetLogForNewRun();
  ASSERT_FALSE(run.isEmpty());
  LogHold second;
  EXPECT_EQ(LogHold::take(run, true, second), LogHold::Outcome::kHeldElsewhere);
}

// A run whose disk stopped taking readings left its log cut; a later run
// that writes a new log at that name writes a whole one, which shut-down
// does not call cut.
TEST_F(LoggingTest, ANewLogAtTheNameOfACutOneIsWhole) {
  const QString run = MetLogForNewRun();
  ASSERT_FALSE(run.isEmpty());
  MetKnownLog(run).cut = true;
  ZkrCreateLog(run, SlotList{}, false);
  EXPECT_FALSE(MetLogCut(run));
  ZkrCloseLog();
}

// A log another copy holds (it offers the log, restored it or writes it)
// is not this copy's: the start-up does not offer it, a run writes beside
// it, a File > Open restores it as any file the user chose, and shut-down
// neither deletes nor names it, however its windows went here.
TEST_F(LoggingTest, ALogAnotherCopyHoldsIsNeitherOfferedWrittenOverNorDeleted) {
  startMeter("11,1,1,1,1,0,12345E-04");
  const QByteArray log = KilledRunsLog();
  ASSERT_TRUE(LogBytes().raw(log).writeTo(MetRecorderFileName()));
  OtherCopysHold other(MetRecorderFileName());
  ASSERT_TRUE(other.take());

  answer = kMsgYes;
  EXPECT_EQ(ZkrRestoreLog(QString()), 0);
  EXPECT_TRUE(questions.empty()) << "offered";
  EXPECT_TRUE(MetLogsNotOffered().empty());
  EXPECT_EQ(MetLogForNewRun(), MetRecorderFileName(2));

  ASSERT_EQ(ZkrRestoreLog(MetRecorderFileName()), -1);
  const std::vector<int16_t> windows = waveformWindows();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_FALSE(MetLogReadingsUnsaved()) << "followed as this copy's log";
  WindowMarkWritten(windows[0], true);
  WindowClose(windows[0]);
  EXPECT_TRUE(MetLogsNotOffered().empty());
  MetSettleReadingLogs();
  EXPECT_EQ(logFile(), log);
}

// A log whose file went from the disk (a copy that did not hold it deleted
// it) is not said to be kept.
TEST_F(RestoredWindowsTest, ALogGoneFromTheDiskIsNotSaidToBeKept) {
  ASSERT_TRUE(MetLogReadingsUnsaved());
  ASSERT_TRUE(QFile::remove(MetRecorderFileName()));
  EXPECT_TRUE(MetSettleReadingLogs().isEmpty());
}

}  // namespace
}  // namespace zk::testing
