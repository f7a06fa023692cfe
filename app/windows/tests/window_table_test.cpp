// The window table: the choice of a window for a document (new, overwritten,
// the oldest reused), the entry a document starts with, and the accessors.
#include <gtest/gtest.h>

#include <functional>

#include "windows/tests/table_fixture.h"

namespace zk::test {
namespace {

// The tests tell message boxes apart by their help id. This one is the question a full kind asks.
constexpr int32_t kQuestionOverwriteOldest = 13230;
// The warning for a table without a free entry. A document that asks for a window meets the
// question of its full kind first.
constexpr int32_t kWarningTableFull = 13200;

// Counts the requests with this id and passes over other boxes, so an unrelated message does not
// disturb a case.
int questionsOf(const ScriptedMessageBox& box, int32_t id) {
  int count = 0;
  for (const MsgBoxRequest& r : box.requests()) count += r.helpId == id ? 1 : 0;
  return count;
}

// Adds to the table fixture the two things the rules for reuse depend on: a full kind, and a known
// oldest window.
class SlotRules : public TableTest {
 public:
  // All 25 waveform windows, each a second younger than the one before.
  void fillWaveforms() {
    // In an empty table this gives windows 1 to 25, with window 1 the oldest.
    for (int i = 0; i < WindowKindCapacity(kKindWaveform); ++i) {
      open(kKindWaveform);
      // In milliseconds. Advancing after the last window too makes the next document younger than
      // all of these.
      clock.advance(1000);
    }
  }
  // Created dates count in days, so 1.0 is a whole day, far more than the 25 seconds that
  // fillWaveforms spreads its windows over. The entry must exist: the pointer is used unchecked.
  static void makeOldest(int16_t n) { WindowSlotEntry(n)->created -= 1.0; }
};

// Unless a case says otherwise: a document from source 0 with no trace
// offsets and no records, no preferred window, a new window asked for, Yes to
// the question, and no question asked.
struct SlotCase {
  // Shown with a failing check, as the cases share one loop.
  const char* name;
  // Opens the windows the document meets.
  std::function<void(SlotRules&)> before;
  // Without a default, so every case names it. The cases use designated initializers, which must
  // follow the order of these fields; a new field has to be placed with that in mind.
  int16_t kind;
  int16_t source = 0;
  std::vector<int16_t> offsets = {};
  bool hasRecords = false;
  int16_t preferred = 0;
  bool preferredOnly = false;
  bool overwrite = false;
  int16_t answer = kMsgYes;  // to the question whether to overwrite the oldest
  // The window expected, with 0 for none.
  int16_t window;
  // What the overwrite flag must hold after the call. It can differ from the flag passed in, since
  // a request to overwrite may find no match.
  bool overwritten = false;
  // How many times the question to overwrite the oldest window may come up.
  int questions = 0;
};

// A waveform window of two traces from sources 2 and 3 in window 1.
void TwoTracesFromSources2And3(SlotRules& t) {
  // Expects an empty table, so that the window opened is number 1. Source 2 with offsets 0 and 1
  // names the sources 2 and 3, the same two the kind reports for the traces.
  t.open(kKindWaveform, 2, {0, 1});
  t.kinds.waveform->window(1).traceSources = {2, 3};
}

TEST_F(SlotRules, ChoiceOfTheWindow) {
  // In the case with all windows open, the setup windows come after 25 + 15 + 24 = 64 others, so
  // the oldest of that kind is window 65.
  const SlotCase cases[] = {
      {.name = "a new document takes the lowest free entry",
       .before =
           [](SlotRules& t) {
             // Windows 1 and 2 are opened and 1 is freed, so the gap at 1 is filled before 3 is
             // used.
             t.open(kKindWaveform);
             t.open(kKindScreen);
             WindowSlotFree(1);
           },
       .kind = kKindSetup,
       .window = 1},
      {.name = "a full kind asks once and Yes reuses its oldest window",
       .before =
           [](SlotRules& t) {
             t.fillWaveforms();
             // Window 1 would be the oldest by opening order; moving window 7 back a day shows
             // that the date decides.
             makeOldest(7);
           },
       .kind = kKindWaveform,
       .window = 7,
       .questions = 1},
      {.name = "equal created dates: the lower number counts as older",
       .before =
           [](SlotRules& t) {
             t.fillWaveforms();
             // Windows 9 and 4 get the same date, a day before window 1. The tie goes to 4.
             WindowSlotEntry(9)->created = WindowSlotEntry(4)->created = WindowSlotEntry(1)->created - 1.0;
           },
       .kind = kKindWaveform,
       .window = 4,
       .questions = 1},
      {.name = "No to the question keeps every window",
       .before = [](SlotRules& t) { t.fillWaveforms(); },
       .kind = kKindWaveform,
       .answer = kMsgNo,
       .window = 0,
       .questions = 1},
      {.name = "the spectrum kind is full at 15 windows",
       .before =
           [](SlotRules& t) {
             // The kind is full although the table still has free entries. Window 1 was opened
             // first, and should the dates be equal, the lower number counts as older.
             for (int i = 0; i < 15; ++i) t.open(kKindSpectrum);
             t.open(kKindWaveform);
           },
       .kind = kKindSpectrum,
       .window = 1,
       .questions = 1},
      {.name = "with all 88 windows open the question comes, never the full-table warning",
       .before = [](SlotRules& t) { t.fillAllKinds(); },
       .kind = kKindSetup,
       .window = 65,
       .questions = 1},
      {.name = "overwrite: a matching preferred window wins over a lower-numbered match",
       .before =
           [](SlotRules& t) {
             // Both windows match source 3, and without a preference the lower one would be taken.
             t.open(kKindScreen, 3);
             t.open(kKindScreen, 3);
           },
       .kind = kKindScreen,
       .source = 3,
       .preferred = 2,
       .overwrite = true,
       .window = 2,
       .overwritten = true},
      {.name = "overwrite: a preferred window that does not match gives the lowest match",
       .before =
           [](SlotRules& t) {
             // Window 1 is preferred but comes from source 5. Windows 2 and 3 both match, and 2 is
             // the lower.
             t.open(kKindScreen, 5);
             t.open(kKindScreen, 3);
             t.open(kKindScreen, 3);
           },
       .kind = kKindScreen,
       .source = 3,
       .preferred = 1,
       .overwrite = true,
       .window = 2,
       .overwritten = true},
      {.name =
           "overwrite of the preferred window only: when it does not match, a new window, not another match",
       .before =
           [](SlotRules& t) {
             // Window 2 would match, but the request allows the preferred window alone, so the
             // document gets the free entry 3 and the flag comes back false.
             t.open(kKindScreen, 5);
             t.open(kKindScreen, 3);
           },
       .kind = kKindScreen,
       .source = 3,
       .preferred = 1,
       .preferredOnly = true,
       .overwrite = true,
       .window = 3},
      {.name = "overwrite of the preferred window only, which matches",
       .before =
           [](SlotRules& t) {
             t.open(kKindScreen, 3);
             t.open(kKindScreen, 3);
           },
       .kind = kKindScreen,
       .source = 3,
       .preferred = 2,
       .preferredOnly = true,
       .overwrite = true,
       .window = 2,
       .overwritten = true},
      {.name = "overwrite: no match opens a new window",
       .before = [](SlotRules& t) { t.open(kKindScreen, 3); },
       .kind = kKindScreen,
       .source = 4,
       .overwrite = true,
       .window = 2},
      {.name = "overwrite: the window a transfer targets, its kind being full, without a question",
       .before =
           [](SlotRules& t) {
             // The match is looked for before the full kind matters. The scripted answer is No, so
             // had the question come up, the result would be 0 and not 12.
             t.fillWaveforms();
             WindowSlotEntry(12)->source = 6;
             t.kinds.waveform->window(12).traceSources = {6};
           },
       .kind = kKindWaveform,
       .source = 6,
       .offsets = {0},
       .overwrite = true,
       .answer = kMsgNo,
       .window = 12,
       .overwritten = true},
      {.name = "overwrite: a waveform window matches trace by trace",
       .before = TwoTracesFromSources2And3,
       .kind = kKindWaveform,
       .source = 2,
       .offsets = {0, 1},
       .overwrite = true,
       .window = 1,
       .overwritten = true},
      {.name = "overwrite: two traces do not match one source",
       .before = TwoTracesFromSources2And3,
       .kind = kKindWaveform,
       .source = 2,
       .offsets = {0},
       .overwrite = true,
       .window = 2},
      {.name = "overwrite: two traces do not match three sources",
       .before = TwoTracesFromSources2And3,
       .kind = kKindWaveform,
       .source = 2,
       .offsets = {0, 1, 2},
       .overwrite = true,
       .window = 2},
      {.name = "overwrite: a trace from another source does not match",
       .before =
           [](SlotRules& t) {
             // The first trace agrees, but the second comes from source 4 where the request names
             // 2 + 1 = 3. One differing trace is enough to refuse the match.
             t.open(kKindWaveform, 2, {0, 1});
             t.kinds.waveform->window(1).traceSources = {2, 4};
           },
       .kind = kKindWaveform,
       .source = 2,
       .offsets = {0, 1},
       .overwrite = true,
       .window = 2},
      {.name = "overwrite: a window of another instrument does not match",
       .before =
           [](SlotRules& t) {
             // The window keeps the model it was opened under, so changing the model afterwards
             // makes the same source a different instrument.
             t.open(kKindScreen, 3);
             t.model = InstrumentModel::kM41;
           },
       .kind = kKindScreen,
       .source = 3,
       .overwrite = true,
       .window = 2},
      {.name = "overwrite: a window with records does not match a document without",
       .before =
           [](SlotRules& t) {
             // Kind and source agree; the records alone keep the window from being overwritten.
             t.open(kKindScreen, 3);
             t.kinds.screen->setRecords(1, -4, 0, 0);
           },
       .kind = kKindScreen,
       .source = 3,
       .overwrite = true,
       .window = 2},
      {.name = "a code that is no kind gets no window and no question",
       .before = [](SlotRules&) {},
       .kind = 3,
       .window = 0},
  };
  for (const SlotCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The table, the remembered answer, the kinds and the model outlive a case. A remembered Yes,
    // for example, would let the next full kind reuse a window with no question, and its count
    // would be 0. The reset comes before the case's own set-up, which may change the model.
    WindowTableInit();
    MsgAskOnceReset();
    kinds.reset();
    model = InstrumentModel::kP59C;
    ScriptedMessageBox box({c.answer});
    c.before(*this);
    // Goes in as the wish to overwrite and comes out as what was done, so each case needs a fresh
    // copy.
    bool overwrite = c.overwrite;
    const DocumentRequest request{c.kind, c.source, c.offsets, c.hasRecords, c.preferred, c.preferredOnly};
    EXPECT_EQ(WindowSlotCreate(request, overwrite, WindowGeometryDefault(c.kind)), c.window);
    EXPECT_EQ(overwrite, c.overwritten);
    EXPECT_EQ(questionsOf(box, kQuestionOverwriteOldest), c.questions);
    EXPECT_EQ(questionsOf(box, kWarningTableFull), 0);
  }
}

TEST_F(SlotRules, ATransferAsksOnceAndReusesTheNextOldestWithoutAsking) {
  fillWaveforms();
  ScriptedMessageBox box({kMsgYes});
  // Window 1 is the oldest. Taking the new document gives it a new date, which makes window 2 the
  // oldest for the next request.
  EXPECT_EQ(open(kKindWaveform), 1);
  clock.advance(1000);
  EXPECT_EQ(open(kKindWaveform), 2);
  EXPECT_EQ(questionsOf(box, kQuestionOverwriteOldest), 1);
  EXPECT_EQ(WindowKindIndex(2), 2) << "a reused window keeps its kind index";

  // A remembered No refuses without asking until a command resets it.
  MsgAskOnceReset();
  ScriptedMessageBox no({kMsgNo});
  EXPECT_EQ(open(kKindWaveform), 0);
  // The first No is remembered, so this request is refused without a second question.
  EXPECT_EQ(open(kKindWaveform), 0);
  EXPECT_EQ(questionsOf(no, kQuestionOverwriteOldest), 1);
}

TEST_F(SlotRules, WindowsClosedWhileTheQuestionWaitsAreSeenAfterIt) {
  // The question runs the event loop; what closes meanwhile counts.
  const struct {
    const char* name;
    // Run while the question is open, before the answer is given.
    std::function<void()> meanwhile;
    int16_t window;
  } cases[] = {
      {"a closed window of the kind makes room for a new one", [] { WindowSlotFree(9); }, 9},
      {"the oldest took a new document meanwhile: the next oldest is reused",
       [] { WindowSlotEntry(1)->created += 1.0; }, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WindowTableInit();
    MsgAskOnceReset();
    fillWaveforms();
    ScopedHooks<MsgBoxHooks> boxes{msgBoxHooks()};
    boxes->answer = [&c](const MsgBoxRequest&) {
      // Changes the table first and then answers Yes. A choice made before the question would be
      // out of date by now: the first case must give the freed window 9 and not the oldest, the
      // second window 2 and not window 1.
      c.meanwhile();
      return kMsgYes;
    };
    EXPECT_EQ(open(kKindWaveform), c.window);
    EXPECT_EQ(WindowKindOf(c.window), kKindWaveform);
  }
}

TEST_F(TableTest, ADocumentStartsWithAFreshEntry) {
  const int16_t n = open(kKindScreen, 4);
  ASSERT_EQ(n, 1);
  // From here on every value is moved away from its fresh state, so that what the next document
  // resets and what it keeps can both be seen.
  WindowShownSet(true, n);
  WindowModifiedSet(true, n);
  WindowLayoutPendingSet(true, n);
  WindowDescrShownStore(true, n);
  WindowDescrLineCountStore(2, n);
  WindowDescrLineStore(QStringLiteral("first"), n, 1);
  WindowDescrLineStore(QStringLiteral("zweite Zeile \u00e4"), n, 2);
  WindowTitleTemplateStore(QStringLiteral("My screen"), n);
  WindowLink(n, open(kKindWaveform));
  WindowSlotEntry(n)->savedStamp = 2.0;
  clock.advance(62000);
  // The serial belongs to the document and not to the number, so it tells two documents in the
  // same window apart.
  const uint32_t serial = WindowSerial(n);

  // Overwritten: a new document in the same window, title and description kept.
  const WindowGeometry g = WindowGeometryMake(10, 20, 300, 200, 0, 0, 336, 256);
  // Same kind, source and instrument and no records on either side, so the request matches the
  // window and overwrites it.
  bool overwrite = true;
  EXPECT_EQ(WindowSlotCreate({kKindScreen, 4, {}, false, 0}, overwrite, g), n);
  EXPECT_TRUE(overwrite);
  EXPECT_NE(WindowSerial(n), serial);
  EXPECT_FALSE(WindowShownGet(n));
  EXPECT_FALSE(WindowIsModified(n));
  EXPECT_FALSE(WindowLayoutPendingGet(n));
  EXPECT_EQ(WindowSlotEntry(n)->savedStamp, 0.0);
  // The link belonged to the old document, so it ends with it.
  EXPECT_EQ(WindowLinkedGet(n), 0);
  // The clock starts at 3:04:05 on day 46024, which is 11045 seconds into the day. With the 62
  // seconds advanced above, the date is 11107 / 86400 past the day's start.
  EXPECT_EQ(WindowCreatedGet(n), 46024.0 + (3 * 3600 + 4 * 60 + 5 + 62) / 86400.0);
  EXPECT_EQ(WindowInstrumentGet(n), static_cast<int16_t>(InstrumentModel::kP59C));
  EXPECT_EQ(WindowGeometryStored(n).left, 10);
  EXPECT_EQ(WindowGeometryStored(n).baseGraphWidth, 336);
  EXPECT_EQ(WindowLastGet(), n);
  EXPECT_EQ(WindowLoadingGet(), n);
  EXPECT_EQ(WindowTitleTemplate(n), "My screen");
  EXPECT_TRUE(WindowDescrShown(n));
  EXPECT_EQ(WindowDescrLineCount(n), 2);
  EXPECT_EQ(WindowDescrLine(n, 2), QStringLiteral("zweite Zeile \u00e4"));

  // Reused as new: the default title and an empty, hidden description.
  for (int i = 0; i < 23; ++i) open(kKindScreen);
  ScriptedMessageBox yes({kMsgYes});
  overwrite = false;
  // The clock has not been advanced since the overwrite, so the dates are equal and the lowest
  // number is reused, which is window 1 again.
  EXPECT_EQ(WindowSlotCreate({kKindScreen, 7, {}, false, 0}, overwrite, g), n);
  EXPECT_FALSE(overwrite);
  EXPECT_EQ(WindowSourceGet(n), 7);
  EXPECT_EQ(WindowTitleTemplate(n), "<Kind> - <Date> - <Time>");
  EXPECT_FALSE(WindowDescrShown(n));
  EXPECT_EQ(WindowDescrLineCount(n), 0);
  // The text of the line is gone too, not just the count of lines.
  EXPECT_EQ(WindowDescrLine(n, 2), QString());
}

TEST_F(TableTest, ClaimingWithEveryEntryUsedWarnsAndGivesNothing) {
  fillAllKinds();
  EXPECT_EQ(WindowCountOfKind(0), kWindowCount);
  ScriptedMessageBox box;
  // Claimed directly, because a request through WindowSlotCreate would meet the question of the
  // full kind before it got this far.
  EXPECT_EQ(WindowSlotClaim(kKindWaveform, 1), 0);
  ASSERT_EQ(box.requests().size(), 1u);
  EXPECT_EQ(box.requests()[0].helpId, kWarningTableFull);
  EXPECT_EQ(box.requests()[0].style, kMsgStyleWarning);
}

TEST_F(TableTest, KindsCapacitiesAndCounts) {
  const struct {
    int16_t kind;
    int16_t capacity;
  } kinds[] = {
      {kKindWaveform, 25}, {kKindSpectrum, 15}, {kKindScreen, 24}, {kKindSetup, 24}, {0, 0}, {3, 0}, {16, 0}};
  // The four capacities add up to 25 + 15 + 24 + 24 = 88, the size of the table. Codes that are no
  // kind have room for 0 windows.
  for (const auto& k : kinds) EXPECT_EQ(WindowKindCapacity(k.kind), k.capacity) << k.kind;

  const int16_t a = open(kKindSpectrum);
  const int16_t b = open(kKindSetup);
  const int16_t c = open(kKindSpectrum);
  // Frees kind index 1, while the other spectrum window keeps index 2: indexes are not moved up to
  // close a gap.
  WindowSlotFree(a);
  EXPECT_EQ(WindowCountOfKind(kKindSpectrum), 1);
  EXPECT_EQ(WindowCountOfKind(0), 2);
  EXPECT_EQ(WindowFreeKindIndex(kKindSpectrum), 1);
  EXPECT_EQ(FmKindIndexUsed(2, kKindSpectrum), c);
  EXPECT_EQ(FmKindIndexUsed(1, kKindSpectrum), 0);
  QList<int16_t> walk;
  // Starts from 0 and ends at 0, going up by number and passing over the freed window.
  for (int16_t n = WindowNextUsed(0); n != 0; n = WindowNextUsed(n)) walk << n;
  EXPECT_EQ(walk, (QList<int16_t>{b, c}));
}

TEST_F(TableTest, FreeAndInvalidNumbersAnswerNothingAndTakeNothing) {
  const int16_t n = open(kKindWaveform);
  WindowTitleTemplateStore(QStringLiteral("kept"), n);
  // The entry is free, so its old kind index must not come through: the loop below expects 0 for
  // it.
  WindowSlotEntry(5)->kindIndex = 3;  // a free entry keeps old values
  // Below the range, the number 0, a free entry, and one past the last entry, 88.
  for (const int16_t bad : {int16_t{-1}, int16_t{0}, int16_t{5}, int16_t{89}}) {
    SCOPED_TRACE(bad);
    WindowShownSet(true, bad);
    // For 0 this is no invalid call: it marks all open windows, which is why the check below
    // leaves out 0.
    WindowModifiedSet(true, bad);
    WindowTitleTemplateStore(QStringLiteral("x"), bad);
    WindowDescrLineStore(QStringLiteral("x"), bad, 1);
    WindowInstrumentSet(7, bad);
    // A link to a number without a window must not leave the valid side linked either; this is
    // checked after the loop.
    WindowLink(bad, n);
    EXPECT_FALSE(WindowSlotUsed(bad));
    EXPECT_EQ(WindowKindOf(bad), 0);
    EXPECT_EQ(WindowKindIndex(bad), 0);
    EXPECT_FALSE(WindowShownGet(bad));
    EXPECT_FALSE(WindowIsModified(bad) && bad != 0);
    EXPECT_EQ(WindowTitleTemplate(bad), QString());
    EXPECT_EQ(WindowInstrumentGet(bad), 0);
    EXPECT_EQ(WindowSourceGet(bad), 0);
    EXPECT_FALSE(WindowCursorsShown(bad));
    EXPECT_FALSE(WindowKindHasDataBlock(bad));
  }
  EXPECT_EQ(WindowSlotEntry(0), nullptr);
  EXPECT_EQ(WindowSlotEntry(89), nullptr);
  EXPECT_EQ(WindowTitleTemplate(n), "kept");
  EXPECT_EQ(WindowLinkedGet(n), 0);
  EXPECT_TRUE(WindowIsModified(0)) << "n = 0 marks every window";
  WindowModifiedSet(false, 0);
  EXPECT_FALSE(WindowIsModified(0));
}

TEST_F(TableTest, LinkedWindowsForgetOnlyTheirOwnPartner) {
  const int16_t a = open(kKindScreen);
  const int16_t b = open(kKindWaveform);
  const int16_t c = open(kKindWaveform);
  WindowLink(a, b);
  EXPECT_EQ(WindowLinkedGet(a), b);
  EXPECT_EQ(WindowLinkedGet(b), a);
  WindowLink(b, c);  // a still names b, but b names c now
  // The first window still names the second, but the second has a new partner by now. Unlinking
  // clears the first window's side and must not break the newer pair.
  WindowUnlink(a);
  EXPECT_EQ(WindowLinkedGet(a), 0);
  EXPECT_EQ(WindowLinkedGet(b), c);
  WindowSlotFree(c);
  EXPECT_EQ(WindowLinkedGet(b), 0) << "a closed window unlinks its partner";
}

TEST_F(TableTest, StoredInTheCurrentFile) {
  double stamp = 0;
  ScopedHooks<WindowHooks> hooks{windowHooks()};
  // Holds the stamp by reference, so the test can make another file current by assigning to it.
  // The value 0 means that there is no current file.
  hooks->currentFileStamp = [&stamp] { return stamp; };
  const int16_t a = open(kKindWaveform);
  const int16_t b = open(kKindSetup);
  EXPECT_FALSE(WindowSavedInFile(a)) << "no current file holds any window";
  EXPECT_FALSE(WindowAllSaved());

  // A save stores the windows, then clears their modified flags.
  stamp = 46000.25;
  WindowStoredCountReset();
  for (const int16_t n : {a, b}) {
    WindowModifiedSet(true, n);
    // The stamp is set while the window still counts as modified, and clearing the flag afterwards
    // must keep it.
    WindowSavedStampSet(true, n);
    WindowModifiedSet(false, n);
  }
  EXPECT_TRUE(WindowSavedInFile(a));
  EXPECT_TRUE(WindowAllSaved());

  WindowModifiedSet(true, b);
  EXPECT_FALSE(WindowSavedInFile(b)) << "a change makes the stored copy old";
  EXPECT_FALSE(WindowAllSaved());
  // Clearing the flag alone does not make the window stored again, because the change has made its
  // stamp void.
  WindowModifiedSet(false, b);
  EXPECT_FALSE(WindowAllSaved());

  // A window closed after the save leaves the file holding more than is open.
  WindowSavedStampSet(true, b);
  WindowSlotFree(a);
  // The remaining window is stored, but two windows were saved and one is open, so the file and
  // the screen no longer agree.
  EXPECT_FALSE(WindowAllSaved());
  stamp = 46001.0;  // another file became current
  // The window carries 46000.25 and the current file 46001.0, so what was stored went into a
  // different file.
  EXPECT_FALSE(WindowSavedInFile(b));
}

TEST_F(TableTest, DefaultGeometries) {
  ScopedHooks<WindowHooks> hooks{windowHooks()};
  // The screen's base width follows the connected instrument. Its base height of 256, and both
  // sizes of a setup window, do not come from this hook.
  hooks->connectedScreenWidth = [] { return int32_t{336}; };
  const struct {
    int16_t kind;
    int32_t baseWidth;
    int32_t baseHeight;
  } cases[] = {{kKindWaveform, 0, 0}, {kKindSpectrum, 0, 0}, {kKindScreen, 336, 256}, {kKindSetup, 425, 132}};
  for (const auto& c : cases) {
    const WindowGeometry g = WindowGeometryDefault(c.kind);
    // The value 0x7FFF in left and top stands for no position set.
    EXPECT_EQ(g.left, 0x7FFF);
    EXPECT_EQ(g.top, 0x7FFF);
    EXPECT_EQ(g.width + g.height + g.graphWidth + g.graphHeight, 0);
    EXPECT_EQ(g.baseGraphWidth, c.baseWidth) << c.kind;
    EXPECT_EQ(g.baseGraphHeight, c.baseHeight) << c.kind;
  }
}

}  // namespace
}  // namespace zk::test
