// Waveforms fetched from the simulated instrument into windows: input A, B
// and both for one model of each family; the extra trace and the sources'
// colours of every model of the model table by its family; the instrument
// held for the read and set running again; the automation's second request
// refreshing the first one's window without asking anything; repeated
// transfers that overwrite or record; Stop between sources; the additional
// traces of the new generation and a reference on its input's scales; one
// message for the refused sources of a read; the default scales of an M4x
// record; a line lost half-way leaving every window as it was; the X axis a
// later trace shares; more than four sources each in a window of their own;
// the active window refilled by an overwrite; the memory list.
#include <algorithm>

#include "link/comm/line_watch.h"
#include "services/ui/msgbox/message_box.h"
#include "waveform/commands/source_selection.h"
#include "waveform/data/curve_arrays.h"
#include "waveform/tests/fetch_fixture.h"
#include "waveform/tests/waveform_fixture.h"
#include "windows/kinds/document_kind.h"
#include "windows/lifecycle/window_caption.h"

namespace {

using namespace zk;
using namespace zk::testing;
using Strings = std::vector<std::string>;

std::vector<int32_t> shownLevels(int16_t t) { return WavCurveRead(WavTraceShownRecord(t)->curves[0]).levels; }

WvSelection sourcesSelected(std::initializer_list<int16_t> sources) {
  WvSelection s{};
  for (const int16_t source : sources) s[static_cast<size_t>(source)].selected = true;
  return s;
}

// The setup recalls and the reads of input A the instrument heard, in order.
Strings recallsAndReadsOfA(const Strings& heard) {
  Strings out;
  for (const std::string& c : heard) {
    if (c.rfind("RS", 0) == 0 || c == "QW10") out.push_back(c);
  }
  return out;
}

struct Inputs {
  const char* name;
  int16_t model;
  int16_t which;
  Strings heard;
  std::vector<int16_t> sources;
  bool extraTrace = false;  // the instrument shows one
};

void PrintTo(const Inputs& i, std::ostream* os) { *os << i.name; }

class FetchInputs : public FetchTest, public ::testing::WithParamInterface<Inputs> {};

// One window holds what was read, a trace a source, each record as the
// instrument had it; the instrument is held for the read and runs again.
TEST_P(FetchInputs, LandInOneWindowWithTheInstrumentsRecords) {
  const Inputs& p = GetParam();
  const sim::Trace trace = rampTrace(700);
  startWith(p.model, trace);
  if (p.extraTrace) sim::putExtraTrace(content(), p.model);
  const int16_t w = WavCmdReadInputs(p.which);
  ASSERT_NE(w, 0);
  EXPECT_EQ(heard(), p.heard);
  EXPECT_EQ(waveformWindows(), std::vector<int16_t>{w});
  EXPECT_TRUE(WindowShownGet(w));
  EXPECT_TRUE(WindowIsModified(w));
  std::vector<int16_t> sources;
  WavForEachTrace(w, [&](int16_t t, WvTrace&) {
    const WvRecord* rec = WavTraceShownRecord(t);
    ASSERT_NE(rec, nullptr);
    sources.push_back(rec->sourceKind);
    // The extra trace the setup announces (source 9) has a waveform of its own.
    if (rec->sourceKind == 9) return;
    std::vector<int32_t> expected = trace.values;
    if (rec->sourceKind == 1) {
      for (int32_t& v : expected) v = v / 2;
    }
    EXPECT_EQ(shownLevels(t), expected) << rec->sourceKind;
    EXPECT_DOUBLE_EQ(rec->yPerLevel, 0.025);
  });
  EXPECT_EQ(sources, p.sources);
  EXPECT_EQ(StatBusyDepth(), 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Families, FetchInputs, ::testing::Values(
    Inputs{"M42 A", 8, kReadInputA, {"IS", "IS", "HO", "QW10", "AT"}, {0}},
    Inputs{"M42 B", 8, kReadInputB, {"IS", "IS", "HO", "QW20", "AT"}, {1}},
    Inputs{"P56 both", 17, kReadInputsAB, {"IS", "IS", "HO", "QW10", "QS", "QW20", "AT"}, {0, 1}},
    Inputs{"R31C both, extra trace", 26, kReadInputsAB, {"IS", "IS", "HO", "QW10", "QS", "QW30", "QW20", "AT"},
           {0, 9, 1}, true}));
// clang-format on

// Every model of the model table, by its family: a P5x or R3x asks for the
// extra trace after input A and colours each trace by the source it shows,
// so input B keeps B's colour behind the extra trace; an M4x asks nothing
// more and colours its traces by their place.
class FetchEveryModel : public FetchTest, public ::testing::WithParamInterface<InstrumentModel> {};

TEST_P(FetchEveryModel, TheExtraTraceAndTheColoursOfTheSourcesFollowTheFamily) {
  const InstrumentModel model = GetParam();
  const auto code = static_cast<int16_t>(model);
  const bool replayFamily =
      ModelFamilyOf(model) == ModelFamily::kP5x || ModelFamilyOf(model) == ModelFamily::kR3x;
  startWith(code, rampTrace(200));
  sim::putExtraTrace(content(), code);
  const int16_t w = WavCmdReadInputs(kReadInputsAB);
  ASSERT_NE(w, 0);
  const Strings heard = this->heard();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "QS"), replayFamily ? 1 : 0);
  std::vector<int16_t> sources;
  std::vector<int32_t> colours;
  WavForEachTrace(w, [&](int16_t t, WvTrace& tr) {
    sources.push_back(WavTraceShownRecord(t)->sourceKind);
    colours.push_back(tr.colour);
  });
  const WaveformDefaults& d = waveformDefaults();
  if (replayFamily) {
    EXPECT_EQ(sources, (std::vector<int16_t>{0, 9, 1}));
    EXPECT_EQ(colours, (std::vector<int32_t>{d.colWv[0], d.colWvP[0], d.colWv[1]}));
  } else {
    EXPECT_EQ(sources, (std::vector<int16_t>{0, 1}));
    EXPECT_EQ(colours, (std::vector<int32_t>{d.colWv[0], d.colWv[1]}));
  }
}

INSTANTIATE_TEST_SUITE_P(ModelTable, FetchEveryModel,
                         ::testing::ValuesIn(IdentifiableModels().begin(), IdentifiableModels().end()),
                         [](const ::testing::TestParamInfo<InstrumentModel>& info) {
                           return "Code" + std::to_string(static_cast<int>(info.param));
                         });

TEST_F(FetchTest, TheAutomationsSecondRequestRefreshesTheFirstWindowWithoutAQuestion) {
  startWith(18, rampTrace(300));
  sim->setStatus(0x2004);     // running
  const ScriptRefill script;  // as in server mode
  const int16_t first = WavCmdReadInputs(kReadInputsAB, &script);
  ASSERT_NE(first, 0);
  // Whatever follows the window (a spectrum of its trace) keeps following it
  // through the overwrite and hears of the new content.
  Document* document = DocumentKindFor(kKindWaveform)->document(first);
  ASSERT_NE(document, nullptr);
  std::vector<DocumentChange> told;
  // The document outlives the test: the listener goes with the test.
  QObject listener;
  QObject::connect(document, &Document::changed, &listener,
                   [&](WindowId, DocumentChange what) { told.push_back(what); });
  content().waveforms[10].values.assign(300, 7);
  const int16_t second = WavCmdReadInputs(kReadInputsAB, &script);
  EXPECT_EQ(second, first);
  EXPECT_EQ(DocumentKindFor(kKindWaveform)->document(first), document);
  EXPECT_NE(std::find(told.begin(), told.end(), DocumentChange::kContent), told.end());
  EXPECT_EQ(waveformWindows().size(), 1u);
  EXPECT_EQ(shownLevels(WavWindowActiveTrace(first)), std::vector<int32_t>(300, 7));
  EXPECT_TRUE(questions.empty());

  // By hand the user is asked, and No reads nothing.
  answer = kMsgNo;
  EXPECT_EQ(WavCmdReadInputs(kReadInputA), 0);
  EXPECT_EQ(questions, std::vector<int32_t>{14040});
}

// Three updates of a repeated transfer that overwrites: one window, read
// three times; recording hands each update's windows to the recorder.
TEST_F(FetchTest, ARepeatedTransferOverwritesOrRecordsEachUpdate) {
  startWith(24, rampTrace(200));
  int updates = 0;
  acquisition_->selectKind = [](bool) { return WvTransferChoice{kAcqOverwrite, true}; };
  acquisition_->waitNext = [&] { return ++updates < 3; };
  const int16_t w = WvDispWvs(true, [] {
    WvSelection s{};
    s[0].selected = true;
    return s;
  }());
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(waveformWindows(), std::vector<int16_t>{w});
  int qw = 0;
  for (const std::string& c : heard()) qw += c == "QW10";
  EXPECT_EQ(qw, 3);

  std::vector<int16_t> recorded;
  updates = 0;
  acquisition_->selectKind = [](bool) { return WvTransferChoice{kAcqRecord, true}; };
  acquisition_->record = [&](const std::array<int16_t, 32>& windows, const std::array<bool, 32>& selected,
                             bool oneWindow) {
    EXPECT_TRUE(selected[0]);
    EXPECT_TRUE(oneWindow);
    recorded.push_back(windows[0]);
    return true;
  };
  WavCmdReadInputs(kReadInputA);
  EXPECT_EQ(recorded.size(), 3u);
  EXPECT_EQ(waveformWindows().size(), 1u) << "recording overwrites its window";
}

// One window per source: Stop after input A leaves B unread and sets the
// instrument running again.
TEST_F(FetchTest, StopBetweenSourcesLeavesTheInstrumentRunning) {
  startWith(8, rampTrace(200));
  acquisition_->selectKind = [](bool) { return WvTransferChoice{kAcqNewWindow, false}; };
  acquisition_->isRunning = [] { return false; };
  WavCmdReadInputs(kReadInputsAB);
  EXPECT_EQ(heard(), (Strings{"IS", "IS", "HO", "QW10", "AT"}));
  EXPECT_EQ(waveformWindows().size(), 1u);
}

// A new-generation input A announcing its additional trace brings source 4
// into the same window; one announcing its reference brings source 6 with
// input A's display scaling.
TEST_F(FetchTest, AdditionalTracesComeIntoTheSameWindow) {
  sim::Trace a = rampTrace(200);
  a.extra = 4;
  startWith(19, a);
  content().waveforms[12] = rampTrace(100);
  int16_t w = WavCmdReadInputs(kReadInputA);
  EXPECT_EQ(heard(), (Strings{"IS", "IS", "HO", "QW10", "QW12", "AT"}));
  std::vector<int16_t> sources;
  WavForEachTrace(w, [&](int16_t t, WvTrace&) { sources.push_back(WavTraceShownRecord(t)->sourceKind); });
  EXPECT_EQ(sources, (std::vector<int16_t>{0, 4}));

  content().waveforms[10].extra = 8;
  sim::Trace reference = rampTrace(100);
  reference.xPerDiv = {5, -3};
  content().waveforms[13] = reference;
  w = WavCmdReadInputs(kReadInputA);
  const WvTrace* second = WavTrace(WavWindow(w)->firstTrace);
  const WvRecord* ref = WavTraceShownRecord(second->nextTrace);
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(ref->sourceKind, 6);
  EXPECT_DOUBLE_EQ(ref->xPerDiv, WavTraceShownRecord(WavWindow(w)->firstTrace)->xPerDiv);
}

// A new-generation input announcing its reference (flag 8) brings the
// reference of that input (6 after A, 7 after B) into the window, drawn on
// the input's scales: the data block shows the reference with the input's
// Y and X scales, though the reference came with scales of its own.
TEST_F(FetchTest, AReferenceIsShownOnTheScalesOfItsInput) {
  zk::test::ScopedLocale locale{LocaleValues{}};
  const struct {
    const char* what;
    int16_t which;
    int16_t number;
    int16_t referenceNumber;
    int16_t reference;
  } cases[] = {
      {"input A", kReadInputA, 10, 13, 6},
      {"input B", kReadInputB, 20, 23, 7},
  };
  startWith(19, rampTrace(200));
  sim::Trace reference = rampTrace(100);
  reference.yPerDiv = {2, 0};
  reference.xPerDiv = {5, -3};
  reference.yRef = {-4, 0};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    content().waveforms[c.number].extra = 8;
    content().waveforms[c.referenceNumber] = reference;
    const int16_t w = WavCmdReadInputs(c.which);
    ASSERT_NE(w, 0);
    ASSERT_EQ(WavWindowTraceCount(w), 2);
    const int16_t input = WavWindow(w)->firstTrace;
    const int16_t ref = WavTrace(input)->nextTrace;
    EXPECT_EQ(WavTraceShownRecord(ref)->sourceKind, c.reference);
    for (const int row : {kRowYScale, kRowYAtCentre, kRowXScale})
      EXPECT_EQ(dataBlockRow(ref, row).toStdString(), dataBlockRow(input, row).toStdString())
          << "row " << row;
    EXPECT_EQ(dataBlockRow(ref, kRowYScale).toStdString(), "= 500mV/Div");
  }
}

// The instrument refuses both inputs of a read: the user is told of the
// first only, and the read still asks for the second.
TEST_F(FetchTest, OnlyTheFirstRefusedSourceOfAReadIsTold) {
  startWith(17, rampTrace(200));
  sim::Fault refused = refusing('2');
  refused.times = -1;
  sim->setFault("QW", refused);
  QStringList told;
  msgBox_->answer = [&told](const MsgBoxRequest& r) {
    told << r.text;
    return kMsgOk;
  };
  EXPECT_EQ(WavCmdReadInputs(kReadInputsAB), 0);
  EXPECT_EQ(told.join(u'|').toStdString(), "Input A cannot be transferred.");
  const Strings heard = this->heard();
  EXPECT_NE(std::find(heard.begin(), heard.end(), "QW20"), heard.end());
  EXPECT_TRUE(waveformWindows().empty());
}

// The default scales a window shows for what an M42 sends: 25 points a
// division for a live input, 100 for a memory (a trend), both memories
// alike; a record of levels beyond one byte spreads its values over the six
// middle divisions of eight.
TEST_F(FetchTest, TheDefaultScalesOfAnM4xRecordAsTheWindowShowsThem) {
  zk::test::ScopedLocale locale{LocaleValues{}};
  sim::Trace wide = rampTrace(0);
  wide.format = 0x82;  // signed, two bytes a level
  wide.over = 32767;
  wide.under = -32768;
  wide.notMeasured = -32767;
  // Levels -1200 to 1195, 2395 apart: (2395 + 5) / 6 = 400 levels a division.
  for (int i = 0; i < 480; ++i) wide.values.push_back(-1200 + i * 5);
  wide.values.push_back(1195);
  const struct {
    const char* what;
    int16_t source;
    int16_t number;
    sim::Trace trace;
    int row;
    const char* shown;
  } cases[] = {
      {"input A", 0, 10, rampTrace(1000), kRowXScale, "= 50us/Div"},
      {"memory 1", 2, 11, rampTrace(1000), kRowXScale, "= 200us/Div"},
      {"memory 2", 3, 21, rampTrace(1000), kRowXScale, "= 200us/Div"},
      {"input A of two-byte levels", 0, 10, wide, kRowYScale, "= 10V/Div"},
  };
  startWith(8, rampTrace(1000));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    content().waveforms[c.number] = c.trace;
    const int16_t w = WvDispWvs(false, sourcesSelected({c.source}));
    ASSERT_NE(w, 0);
    EXPECT_EQ(dataBlockRow(WavWindow(w)->firstTrace, c.row).toStdString(), c.shown);
  }
}

// The line goes while input B is read: the error is told once, no window
// changes, nothing is left busy.
TEST_F(FetchTest, ALineLostHalfWayLeavesTheWindowsAsTheyWere) {
  startWith(17, rampTrace(300));
  const int16_t w = WavCmdReadInputs(kReadInputsAB);
  ASSERT_NE(w, 0);
  const uint32_t serial = WindowSerial(w);
  const std::vector<int32_t> before = shownLevels(WavWindowActiveTrace(w));
  sim::Profile& profile = sim->profile();
  auto original = profile.handlers["QW"];
  profile.handlers["QW"] = [original](sim::Instrument& inst, const std::string& args) {
    sim::Fault hangUp;
    hangUp.hangUp = true;
    inst.setFault("QW", hangUp);
    return original(inst, args);
  };
  content().waveforms[10].values.assign(300, 5);
  questions.clear();
  EXPECT_EQ(WavCmdReadInputs(kReadInputsAB), 0);
  // The lost line is told once, by the link's offer to connect again.
  for (int tick = 0; tick < 2; ++tick) {
    CommPollLineErrors();
    InstrOfferReconnect();
  }
  EXPECT_LE(questions.size(), 1u);
  EXPECT_EQ(WindowSerial(w), serial);
  EXPECT_EQ(shownLevels(WavWindowActiveTrace(w)), before);
  EXPECT_EQ(waveformWindows().size(), 1u);
  EXPECT_EQ(StatBusyDepth(), 0);
}

// Input B, read after A into the same window, has the coarser X scale and
// starts earlier: both traces show B's X per division and its start.
TEST_F(FetchTest, ALaterTraceSharesTheXAxisWithTheFirst) {
  sim::Trace a = rampTrace(200);
  a.xPerPoint = {2, -6};
  a.xStart = {0, 0};
  startWith(8, a);
  sim::Trace b = rampTrace(200);
  b.xPerPoint = {1, -4};
  b.xStart = {-5, -3};
  content().waveforms[20] = b;
  const int16_t w = WavCmdReadInputs(kReadInputsAB);
  ASSERT_EQ(WavWindowTraceCount(w), 2);
  const int16_t first = WavWindow(w)->firstTrace;
  const int16_t second = WavTrace(first)->nextTrace;
  EXPECT_EQ(dataBlockRow(first, kRowXScale), dataBlockRow(second, kRowXScale));
  EXPECT_EQ(dataBlockRow(first, kRowXAtLeft), dataBlockRow(second, kRowXAtLeft));
  EXPECT_DOUBLE_EQ(WavTrace(first)->xPerDiv, WavTraceShownRecord(second)->xPerDiv);
  EXPECT_DOUBLE_EQ(WavTrace(first)->xLeft, WavTraceShownRecord(second)->xLeft);
  EXPECT_NE(WavTraceShownRecord(first)->xPerDiv, WavTraceShownRecord(second)->xPerDiv);
  EXPECT_LT(WavTraceShownRecord(second)->xLeft, WavTraceShownRecord(first)->xLeft);
}

// Input B starts later and has the finer X scale: the first trace keeps its
// own axis, and B is drawn on it.
TEST_F(FetchTest, ALaterTraceThatStartsLaterTakesTheFirstTracesXAxis) {
  zk::test::ScopedLocale locale{LocaleValues{}};
  sim::Trace a = rampTrace(200);
  a.xPerPoint = {1, -4};
  a.xStart = {-5, -3};
  startWith(8, a);
  sim::Trace b = rampTrace(200);
  b.xPerPoint = {2, -6};
  b.xStart = {0, 0};
  content().waveforms[20] = b;
  const int16_t w = WavCmdReadInputs(kReadInputsAB);
  ASSERT_EQ(WavWindowTraceCount(w), 2);
  const int16_t first = WavWindow(w)->firstTrace;
  const int16_t second = WavTrace(first)->nextTrace;
  for (const int16_t t : {first, second}) {
    EXPECT_EQ(dataBlockRow(t, kRowXScale), QStringLiteral("= 2.5ms/Div")) << "trace " << t;
    EXPECT_EQ(dataBlockRow(t, kRowXAtLeft), QStringLiteral("= -5.000ms")) << "trace " << t;
    EXPECT_DOUBLE_EQ(WavTrace(t)->xPerDiv, WavTraceShownRecord(first)->xPerDiv) << "trace " << t;
    EXPECT_DOUBLE_EQ(WavTrace(t)->xLeft, WavTraceShownRecord(first)->xLeft) << "trace " << t;
  }
  EXPECT_LT(WavTraceShownRecord(second)->xPerDiv, WavTraceShownRecord(first)->xPerDiv);
  EXPECT_GT(WavTraceShownRecord(second)->xLeft, WavTraceShownRecord(first)->xLeft);
}

// Five sources do not fit one window: each gets a new window of its own
// even where the transfer overwrites into one window, and again on the
// next transfer.
TEST_F(FetchTest, MoreThanFourSourcesEachGetAWindowOfTheirOwn) {
  startWith(24, rampTrace(200));
  for (const int16_t number : {11, 21, 12}) content().waveforms[number] = rampTrace(100);
  acquisition_->selectKind = [](bool) { return WvTransferChoice{kAcqOverwrite, true}; };
  const WvSelection five = sourcesSelected({0, 1, 2, 3, 4});
  WvDispWvs(true, five);
  std::vector<int16_t> firstSources;
  for (const int16_t w : waveformWindows())
    firstSources.push_back(WavTraceShownRecord(WavWindow(w)->firstTrace)->sourceKind);
  EXPECT_EQ(firstSources, (std::vector<int16_t>{0, 1, 2, 3, 4}));
  WvDispWvs(true, five);
  EXPECT_EQ(waveformWindows().size(), 10u);
}

// Two windows hold input A; overwriting refills the active one, and the
// other keeps what it showed.
TEST_F(FetchTest, AnOverwriteRefillsTheActiveWindow) {
  startWith(8, rampTrace(200));
  const int16_t older = WavCmdReadInputs(kReadInputA);
  const int16_t active = WavCmdReadInputs(kReadInputA);
  ASSERT_NE(older, active);
  WindowFocus(active);
  WindowActiveSet(active);
  const QString olderMaximum = dataBlockRow(WavWindowActiveTrace(older), kRowMaximum);
  content().waveforms[10].values.assign(200, 7);
  acquisition_->selectKind = [](bool) { return WvTransferChoice{kAcqOverwrite, true}; };
  EXPECT_EQ(WvDispWvs(true, sourcesSelected({0})), active);
  EXPECT_EQ(waveformWindows(), (std::vector<int16_t>{older, active}));
  EXPECT_EQ(shownLevels(WavWindowActiveTrace(active)), std::vector<int32_t>(200, 7));
  EXPECT_NE(dataBlockRow(WavWindowActiveTrace(active), kRowMaximum), olderMaximum);
  EXPECT_EQ(dataBlockRow(WavWindowActiveTrace(older), kRowMaximum), olderMaximum);
}

// Instrument > Waveforms with the memory list: each listed memory is
// recalled and read; the actual setup (memory 0) alone is read twice.
TEST_F(FetchTest, TheMemoryListReadsEachMemoryInTurn) {
  const struct {
    const char* what;
    std::vector<int16_t> list;
    Strings heard;
  } cases[] = {
      {"memory 0 alone", {kRangeMemoryList, 0}, {"RS 0", "QW10", "RS 0", "QW10"}},
      {"memories 0 and 3", {kRangeMemoryList, 0, 3}, {"RS 0", "QW10", "RS 3", "QW10"}},
  };
  startWith(26, rampTrace(200));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto mark = static_cast<std::ptrdiff_t>(heard().size());
    acquisition_->selectSources = [&c](bool) {
      WvSelection& s = wavSources();
      s = WvSelection{};
      s[0].selected = true;
      s[0].rangeOption = kRangeMemoryList;
      std::copy(c.list.begin(), c.list.end(), wavMemoryList().begin());
      return true;
    };
    WavSelectAndRead(false);
    const Strings all = heard();
    EXPECT_EQ(recallsAndReadsOfA(Strings(all.begin() + mark, all.end())), c.heard);
  }
}

}  // namespace
