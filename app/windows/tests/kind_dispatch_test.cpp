// The operations passed to the window's kind: neutral answers, colours,
// record stepping with linked windows, and the keys of a graph.
#include "windows/kinds/kind_dispatch.h"

#include <gtest/gtest.h>

#include "services/core/events/program_events.h"
#include "windows/tests/table_fixture.h"

namespace zk::test {
namespace {

// Drives the window functions that take a window number and pass the request to the fake kind
// behind it. A test opens windows, sets what the fake would answer, makes the call, then compares
// the result with the state and the call log of the fake. An empty log proves that a request was
// stopped before it reached a kind. Redrawing also depends on the window having been marked as
// shown, so tests that expect a drawing set that first. The fixture counts the command state
// signals to tell how often the menus would refresh.
class KindDispatch : public TableTest {
 public:
  KindDispatch() {
    QObject::connect(&programEvents(), &ProgramEvents::commandStatesChanged, &listener_,
                     [this] { ++menuRefreshes; });
  }

  int menuRefreshes = 0;

 private:
  // Context object of the connection: Qt drops the connection when it is destroyed, so a later
  // signal cannot run the lambda on a fixture that is gone.
  QObject listener_;
};

TEST_F(KindDispatch, NeutralAnswersForFreeWindowsAndKindsWithoutTheOperation) {
  // A spectrum or setup window has no records, a screen or setup window no
  // graph operations, whatever its kind would answer.
  const int16_t spectrum = open(kKindSpectrum);
  const int16_t setup = open(kKindSetup);
  const int16_t screen = open(kKindScreen);
  // The fakes get records on purpose: a count of 1 and a first record of 0 then show that the kind
  // was not asked, since its own answers would be 4 and -3.
  for (const int16_t n : {spectrum, setup}) kinds.of(WindowKindOf(n)).setRecords(n, -3, 0, -1);
  kinds.screen->window(screen).empty = true;
  for (const int16_t n : {int16_t{0}, int16_t{7}, int16_t{89}, spectrum, setup}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(WindowRecordCount(n), 1);
    EXPECT_EQ(WindowRecordFirst(n), 0);
    EXPECT_EQ(WindowRecordCurrent(n), 0);
    EXPECT_FALSE(WindowHasRecords(n));
    // An open window without records reports no change, whereas a number with no window behind it
    // is out of range.
    EXPECT_EQ(WindowGoRecord(n, kRecordStepPrevious),
              WindowSlotUsed(n) ? kRecordUnchanged : kRecordOutOfRange);
  }
  // Number 0 is left out because it asks WindowIsEmpty about all windows together, and the
  // spectrum window because it does have graph operations.
  for (const int16_t n : {int16_t{7}, int16_t{89}, screen, setup}) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(WindowIsEmpty(n));
    EXPECT_FALSE(WindowCanZoomIn(n));
    EXPECT_FALSE(WindowYTitleVerticalGet(n));
    EXPECT_FALSE(WindowCanScale(n));
    // These two calls return nothing to compare; the empty log at the end of the loops is their
    // check.
    WindowMoveCursorKey(n, 1, 1, false);
    WindowXTitleSet(QStringLiteral("t"), n, true);
  }
  for (const int16_t n : {int16_t{-1}, int16_t{7}, int16_t{89}}) {
    EXPECT_FALSE(WindowRedraw(n, true));
    EXPECT_EQ(WindowColorGet(n, 0), 0);
    EXPECT_EQ(WindowTextColor(n), 0);
    EXPECT_EQ(WindowDateTime(n), 0.0);
    EXPECT_EQ(WindowRecorderKind(n), kRecorderNone);
    EXPECT_EQ(WindowFetchedData(n), FetchedData::kNone);
  }
  EXPECT_EQ(kinds.logs(), QStringList()) << "nothing reached a kind";

  // A kind registered without its operations answers neutrally too.
  const int16_t waveform = open(kKindWaveform);
  ScopedHooks<KindRegistry> none{kindRegistry()};
  kindRegistry().kinds[kKindWaveform].kind.reset();
  // Without this the redraw would be refused for a window not yet shown, and the missing
  // operations would not be tested.
  WindowShownSet(true, waveform);
  EXPECT_FALSE(WindowRedraw(waveform, true));
  EXPECT_EQ(WindowRecordCount(waveform), 1);
}

TEST_F(KindDispatch, DrawingWaitsForTheFirstShow) {
  const int16_t n = open(kKindWaveform);
  EXPECT_FALSE(WindowRedraw(n, true));
  EXPECT_EQ(kinds.waveform->draws, 0);
  WindowShownSet(true, n);
  EXPECT_TRUE(WindowRedraw(n, false));
  // The false passed to WindowRedraw arrives at the kind as a partial drawing.
  EXPECT_EQ(kinds.waveform->log, QStringList{"wv.draw(1,part)"});
}

TEST_F(KindDispatch, ColoursByKind) {
  const int16_t waveform = open(kKindWaveform);
  const int16_t setup = open(kKindSetup);
  // The text colour sits at index 6 for a waveform window and at index 3 for a setup window. The
  // waveform has a different colour at 3, so a lookup with the wrong index would be noticed.
  kinds.waveform->window(waveform).colours = {{0, 0x101010}, {6, 0x00FF00}, {3, 0x0000FF}};
  kinds.setup->window(setup).colours = {{0, 0x202020}, {3, 0xFF0000}};
  EXPECT_EQ(WindowBackColor(waveform), 0x101010);
  EXPECT_EQ(WindowTextColor(waveform), 0x00FF00);
  EXPECT_EQ(WindowTextColor(setup), 0xFF0000);

  // The result 1 means that nothing was changed, 0 that the colour was stored. The colour already
  // in place and kNoColour both end before the kind is called, which saves a needless redraw.
  EXPECT_EQ(WindowColorSet(0x101010, waveform, 0, true), 1) << "the colour it has";
  EXPECT_EQ(WindowColorSet(kNoColour, waveform, 0, true), 1);
  EXPECT_EQ(kinds.logs(), QStringList()) << "nothing stored, nothing redrawn";
  EXPECT_EQ(WindowColorSet(0x303030, waveform, 5, true), 0);
  EXPECT_EQ(WindowColorGet(waveform, 5), 0x303030);
  EXPECT_EQ(kinds.waveform->log, QStringList{"wv.colorSet(1,5,1)"});
}

TEST_F(KindDispatch, QuestionsByKind) {
  const struct {
    const char* name;
    int16_t kind;
    InstrumentModel model;
    bool readings;
    bool picture;
    int16_t recorder;
    FetchedData fetched;
    // True for a waveform window without readings alone. A spectrum window also fetches waveforms,
    // yet must answer false, so this cannot be derived from the fetched data.
    bool waveformNotReadings;
  } cases[] = {
      {"waveform", kKindWaveform, InstrumentModel::kP52, false, false, kRecorderWaveforms,
       FetchedData::kWaveforms, true},
      {"waveform of readings", kKindWaveform, InstrumentModel::kP52, true, false, kRecorderReadings,
       FetchedData::kReadings, false},
      {"setup", kKindSetup, InstrumentModel::kP52, false, false, kRecorderSetups, FetchedData::kNone, false},
      {"spectrum", kKindSpectrum, InstrumentModel::kP52, false, false, kRecorderNone, FetchedData::kWaveforms,
       false},
      {"screen of a first P5x model", kKindScreen, InstrumentModel::kP59, false, false, kRecorderNone,
       FetchedData::kScreens, false},
      {"picture file", kKindScreen, InstrumentModel::kP56, false, true, kRecorderNone, FetchedData::kScreens,
       false},
      {"screen of a later P5x model", kKindScreen, InstrumentModel::kP52B, false, false, kRecorderNone,
       FetchedData::kScreens, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    model = c.model;
    // Windows of earlier rows stay open, so the row's questions go to the number returned here.
    const int16_t n = open(c.kind);
    kinds.of(c.kind).window(n).readings = c.readings;
    kinds.of(c.kind).window(n).picture = c.picture;
    EXPECT_EQ(WindowRecorderKind(n), c.recorder);
    EXPECT_EQ(WindowFetchedData(n), c.fetched);
    EXPECT_EQ(WindowIsWaveformNotReadings(n), c.waveformNotReadings);
  }
}

TEST_F(KindDispatch, EmptinessAndScales) {
  const int16_t a = open(kKindWaveform);
  const int16_t b = open(kKindSpectrum);
  // Number 0 stands for all windows together. With both still filled the answer is false; it turns
  // true below once both are empty.
  EXPECT_FALSE(WindowIsEmpty(0));
  EXPECT_TRUE(WindowCanScale(a));
  EXPECT_TRUE(WindowCanScale(b));
  kinds.waveform->window(a).empty = true;
  kinds.spectrum->window(b).empty = true;
  EXPECT_TRUE(WindowIsEmpty(0)) << "every window is empty";
  EXPECT_FALSE(WindowCanScale(a)) << "an empty waveform window has no scales to set";
  EXPECT_TRUE(WindowCanScale(b)) << "a spectrum window always has";
  // An emptied table counts as empty for number 0, although a single free number answers false.
  WindowTableInit();
  EXPECT_TRUE(WindowIsEmpty(0)) << "no window at all";
}

TEST_F(KindDispatch, RecordSteps) {
  const struct {
    const char* name;
    // Records count back from the newest, 0, to the oldest, here -4. Previous therefore subtracts
    // one: from 0 it leads to -1, and from -4 it has nowhere to go.
    int16_t current;
    int16_t record;
    int16_t result;
    int16_t after;
  } cases[] = {
      {"next from the newest", 0, kRecordStepNext, kRecordOutOfRange, 0},
      {"previous from the newest", 0, kRecordStepPrevious, kRecordShown, -1},
      {"first", -2, kRecordStepFirst, kRecordShown, -4},
      {"last", -2, kRecordStepLast, kRecordShown, 0},
      {"current", -2, kRecordStepCurrent, kRecordUnchanged, -2},
      {"a relative number", 0, -3, kRecordShown, -3},
      {"a number before the oldest", 0, -5, kRecordOutOfRange, 0},
      {"previous from the oldest", -4, kRecordStepPrevious, kRecordOutOfRange, -4},
  };
  const int16_t n = open(kKindWaveform);
  WindowShownSet(true, n);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The draw counter and the log have to start afresh, since each row expects exactly one
    // drawing or none.
    kinds.reset();
    menuRefreshes = 0;
    kinds.waveform->setRecords(n, -4, 0, c.current);
    EXPECT_EQ(WindowGoRecord(n, c.record), c.result);
    EXPECT_EQ(WindowRecordCurrent(n), c.after);
    // Only a step that shows another record may draw, update the spectra and refresh the menus. An
    // unchanged record and one out of range both skip all three and leave the current record as it
    // was.
    const bool shown = c.result == kRecordShown;
    EXPECT_EQ(kinds.waveform->draws, shown ? 1 : 0);
    EXPECT_EQ(kinds.waveform->log.contains("wv.updateSpectra(1)"), shown);
    EXPECT_EQ(menuRefreshes, shown ? 1 : 0);
  }
  // The last case left the oldest record shown.
  EXPECT_FALSE(WindowCanStepRecord(n, true));
  // True asks for an older record, false for a newer one; at -4 only the newer one exists.
  EXPECT_TRUE(WindowCanStepRecord(n, false));
  EXPECT_TRUE(WindowHasRecords(n));
  // Both ends count: from -4 to 0 makes 0 - (-4) + 1 = 5 records.
  EXPECT_EQ(WindowRecordCount(n), 5);
}

TEST_F(KindDispatch, ALinkedWindowFollowsOnceWithoutPassingTheStepBack) {
  const int16_t screen = open(kKindScreen);
  const int16_t waveform = open(kKindWaveform);
  WindowShownSet(true, screen);
  WindowShownSet(true, waveform);
  kinds.screen->setRecords(screen, -4, 0, 0);
  kinds.waveform->setRecords(waveform, -4, 0, 0);
  WindowLink(screen, waveform);

  EXPECT_EQ(WindowGoRecord(screen, kRecordStepPrevious), kRecordShown);
  EXPECT_EQ(WindowRecordCurrent(waveform), -1);
  // Each window shows and draws its record once; a step passed back by the partner would add
  // further entries. Spectra are updated for the waveform window alone.
  EXPECT_EQ(kinds.logs(), (QStringList{"wv.showRecord(2,-1)", "wv.draw(2,full)", "wv.updateSpectra(2)",
                                       "sc.showRecord(1,-1)", "sc.draw(1,full)"}));
  // One refresh serves the whole step, not one for each linked window.
  EXPECT_EQ(menuRefreshes, 1);
  // The guard has to be down again when the call returns, or it would still be set for the next
  // step.
  EXPECT_FALSE(WindowLinkGuardGet());

  // At the end of the records the partner does not move either.
  kinds.clearLogs();
  // Puts the screen window back on its newest record while the waveform stays at -1, so a partner
  // that followed wrongly would show up in its record or its log.
  kinds.screen->setRecords(screen, -4, 0, 0);
  EXPECT_EQ(WindowGoRecord(screen, kRecordStepNext), kRecordOutOfRange);
  EXPECT_EQ(WindowRecordCurrent(waveform), -1);
  EXPECT_EQ(kinds.waveform->log, QStringList());

  // A drawing that fails closes the window, and while that is reported the
  // number takes another document: the step ends there, with no spectra
  // computed for a document nobody stepped.
  kinds.clearLogs();
  bool failed = false;
  kinds.waveform->onDraw = [this, &failed](int16_t n) {
    // Acts on the first drawing alone, so that drawing the replacement would not free the number
    // once more.
    if (failed) return;
    failed = true;
    WindowSlotFree(n);
    EXPECT_EQ(open(kKindWaveform), n);
  };
  // The number is in use again after the drawing, so a test for a used slot would not reveal the
  // change of document. The result is still kRecordShown, but neither the spectra nor the linked
  // screen window may be touched any more.
  EXPECT_EQ(WindowGoRecord(waveform, kRecordStepPrevious), kRecordShown);
  // The handler refers to a local variable of this test and must not outlive it.
  kinds.waveform->onDraw = nullptr;
  EXPECT_FALSE(kinds.waveform->log.contains(QStringLiteral("wv.updateSpectra(%1)").arg(waveform)));
  EXPECT_EQ(kinds.screen->log, QStringList());
}

TEST_F(KindDispatch, GraphKeys) {
  const struct {
    const char* name;
    // With cursors on, Left and Right move a cursor, while Up still steps through the records;
    // with cursors off, Left and Right step as well.
    bool cursors;
    int key;
    Qt::KeyboardModifiers modifiers;
    // The numbers in moveCursor are the window, the cursor, the direction and whether the move is
    // fast.
    const char* call;  // what the kind is asked, empty: nothing
  } cases[] = {
      {"Right moves cursor 1", true, Qt::Key_Right, Qt::NoModifier, "wv.moveCursor(1,1,1,0)"},
      {"Shift+Right moves cursor 2", true, Qt::Key_Right, Qt::ShiftModifier, "wv.moveCursor(1,2,1,0)"},
      {"Ctrl+Left moves cursor 1 fast", true, Qt::Key_Left, Qt::ControlModifier, "wv.moveCursor(1,1,-1,1)"},
      {"Shift+Ctrl+Left moves cursor 2 fast", true, Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier,
       "wv.moveCursor(1,2,-1,1)"},
      {"Alt+Left with cursors does nothing", true, Qt::Key_Left, Qt::AltModifier, ""},
      {"Up with cursors steps back", true, Qt::Key_Up, Qt::NoModifier, "wv.showRecord(1,-3)"},
      {"Right without cursors steps forward", false, Qt::Key_Right, Qt::NoModifier, "wv.showRecord(1,-1)"},
      {"Left steps back", false, Qt::Key_Left, Qt::NoModifier, "wv.showRecord(1,-3)"},
      {"Page Up steps back", false, Qt::Key_PageUp, Qt::NoModifier, "wv.showRecord(1,-3)"},
      {"Page Down steps forward", false, Qt::Key_PageDown, Qt::NoModifier, "wv.showRecord(1,-1)"},
      {"Down steps forward", false, Qt::Key_Down, Qt::NoModifier, "wv.showRecord(1,-1)"},
      {"Home shows the oldest", false, Qt::Key_Home, Qt::NoModifier, "wv.showRecord(1,-4)"},
      {"End shows the newest", false, Qt::Key_End, Qt::NoModifier, "wv.showRecord(1,0)"},
      {"another key does nothing", false, Qt::Key_A, Qt::NoModifier, ""},
  };
  const int16_t n = open(kKindWaveform);
  WindowActiveSet(n);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kinds.reset();
    // Starting in the middle of five records makes each target distinct: back gives -3, forward
    // -1, the oldest -4 and the newest 0.
    kinds.waveform->setRecords(n, -4, 0, -2);
    WindowCursorsValueSet(c.cursors ? kSlotTrue : kSlotFalse, n);
    WindowOnGraphKeyDown(n, c.key, c.modifiers);
    const QString call = QString::fromLatin1(c.call);
    // Only the first call is compared, as a record step may log more after it. For an empty log
    // value(0) yields an empty string, which matches the rows that expect no call.
    EXPECT_EQ(kinds.waveform->log.value(0), call);
  }

  kinds.reset();
  StatSetBusy();
  WindowOnGraphKeyDown(n, Qt::Key_Right, Qt::NoModifier);
  // The busy state is set by a call that names no window, so it has to be ended here before
  // anything else runs.
  StatSetReady();
  EXPECT_EQ(kinds.logs(), QStringList()) << "no key works while a command runs";
}

}  // namespace
}  // namespace zk::test
