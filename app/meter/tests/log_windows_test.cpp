// The windows that hold the default log's readings, while the program
// runs: which ways of ending a window leave its readings unsaved, so that
// shut-down keeps the log.
#include <gtest/gtest.h>

#include <QSignalBlocker>

#include <ostream>
#include <span>
#include <string>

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
enum class Fate { kStaysOpen, kSaved, kClosedAnsweredNo, kOverwritten, kSavedThenClosed, kUnloadedModified };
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
        // What every writer does once the window is in its file.
        WindowModifiedSet(false, restored);
        return;
      case Fate::kClosedAnsweredNo:
        answer = kMsgNo;
        questions.clear();
        WindowActiveSet(restored);
        WindowCmdClose();
        EXPECT_EQ(questions.size(), 1u) << "the save question";
        EXPECT_FALSE(WindowSlotUsed(restored));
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

INSTANTIATE_TEST_SUITE_P(Fates, RestoredWindowFateTest,
                         ::testing::Values(Case{"StaysOpen", Fate::kStaysOpen, true},
                                           Case{"Saved", Fate::kSaved, false},
                                           Case{"ClosedAnsweredNo", Fate::kClosedAnsweredNo, false},
                                           Case{"Overwritten", Fate::kOverwritten, true},
                                           Case{"SavedThenClosed", Fate::kSavedThenClosed, false},
                                           Case{"UnloadedModified", Fate::kUnloadedModified, true}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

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

}  // namespace
}  // namespace zk::testing
