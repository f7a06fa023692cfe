// A workspace of every kind of window for the round trips through the
// document files: a waveform window of three traces with its cursors placed
// and zoomed in, a spectrum made from one of its traces, screens, a setup
// and a trend window made as the reading logging makes one; what a fresh
// start resets; and a snapshot of what the open windows show, per kind, to
// compare with what a file gives back.
#pragma once

#include <QFile>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <ostream>
#include <string>

#include "files/container/current_file.h"
#include "files/curve/register_ids.h"
#include "files/dispatch/file_types.h"
#include "files/dispatch/open_by_ext.h"
#include "files/dispatch/save_by_ext.h"
#include "files/sheet/link_keys.h"
#include "files/tests/every_kind_fixture.h"
#include "link/comm/link_state.h"
#include "link/identity/identity.h"
#include "meter/data/logging_state.h"
#include "meter/data/reading_table.h"
#include "meter/data/value_normalize.h"
#include "meter/log/reading_log_writer.h"
#include "meter/logging/log_update.h"
#include "meter/logging/logging_run.h"
#include "meter/trend/log_table.h"
#include "meter/trend/trend_windows.h"
#include "screen/data/screen_records.h"
#include "screen/screen_kind.h"
#include "screen/views/screen_form.h"
#include "services/core/binding/zkbase_exports.h"
#include "services/core/texts/lang.h"
#include "setup/data/setup_record.h"
#include "setup/kind/setup_kind.h"
#include "setup/views/setup_window.h"
#include "spectrum/axes/spectrum_axis_titles.h"
#include "spectrum/axes/spectrum_zoom.h"
#include "spectrum/data/spectrum_defaults.h"
#include "spectrum/data/spectrum_store.h"
#include "spectrum/document/spectrum_window.h"
#include "spectrum/spectrum_file_face.h"
#include "waveform/data/waveform_defaults.h"
#include "waveform/data/zoom.h"
#include "waveform/views/cursors.h"
#include "windows/description/descr_band.h"
#include "windows/description/descr_window.h"
#include "windows/drawing/picture_box.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/form_records.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/switches/view_switches.h"
#include "windows/table/window_geometry.h"

namespace zk::testing {

// A waveform window with what its view adds: the cursors and the link.
struct WaveformView {
  WaveformSnapshot content;
  bool cursorsShown = false;
  std::array<double, 2> cursorX{};
  std::array<int32_t, 2> cursorColour{};
  std::vector<int32_t> recordKinds;     // per record of every trace
  std::vector<QString> titleTemplates;  // X and Y of every trace
  std::vector<int16_t> titleModes;
  std::vector<int16_t> switches;  // grids, tics, scales, blocks
  bool operator==(const WaveformView&) const = default;
};

struct SpectrumSnapshot {
  QString titleTemplate, title, xTitle, yTitle;
  std::vector<QString> description;
  int16_t xTitleMode = 0, yTitleMode = 0, yScale = 0, xScale = 0, barType = 0;
  int32_t colBg = 0, colText = 0, colGrid = 0, barColour = 0;
  int32_t firstBar = 0, lastBar = 0;
  double firstFreq = 0, lastFreq = 0;
  std::array<int32_t, 2> cursorBar{}, cursorColour{};
  std::vector<int16_t> switches;  // grids, vertical Y title, blocks
  int32_t points = 0, lines = 0;
  std::vector<int32_t> levels;  // of the copied source record
  double fundamental = 0;
  // The source trace by its place: waveform window (in window order) and
  // trace of that window; -1 for none.
  int sourceWindow = -1, sourceTrace = -1;
  bool operator==(const SpectrumSnapshot&) const = default;
};

struct ScreenSnapshot {
  int16_t type = 0;
  QString titleTemplate;
  std::vector<QString> description;
  bool descriptionShown = false, wide = false;
  int32_t colBg = 0, colTx = 0;
  QByteArray hpgl;
  int16_t pageCount = 0, currentRelative = 0;
  std::vector<QByteArray> pages;
  QImage picture;
  bool operator==(const ScreenSnapshot&) const = default;
};

struct SetupSnapshot {
  QString titleTemplate, name;
  std::vector<QString> description;
  int16_t memory = 0;
  double date = 0;
  int32_t backColor = 0, textColor = 0;
  ByteArray setupBlock;
  bool hasName = false, dataBlockShown = false, descriptionShown = false;
  bool operator==(const SetupSnapshot&) const = default;
};

// Where a window lies and how large it is, as the user sees its frame: its
// state, the frame's rectangle and the one a restore gives it, and the
// graph size it asks for (a picture's own size). A minimized frame is left
// out: the area lines those up in the order they were minimized.
struct Placement {
  int16_t state = 0;
  QRect frame, normal;
  QSize baseGraph;
  bool operator==(const Placement&) const = default;
};

inline void PrintTo(const Placement& p, std::ostream* os) {
  const auto rect = [](const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
  };
  *os << "state " << p.state << ", frame " << rect(p.frame) << ", normal " << rect(p.normal) << ", base "
      << p.baseGraph.width() << "x" << p.baseGraph.height();
}

// Every window of the list by kind, in window order, and the links between
// them by place in that order.
struct WorkspaceSnapshot {
  std::vector<WaveformView> waveforms;
  std::vector<SpectrumSnapshot> spectra;
  std::vector<ScreenSnapshot> screens;
  std::vector<SetupSnapshot> setups;
  std::vector<std::pair<int, int>> links;
  std::vector<Placement> placements;  // per window
  bool operator==(const WorkspaceSnapshot&) const = default;
};

// Window n saved alone as `path` through the types' writer; false unless
// the save went through under that very name.
inline bool saveAs(const QString& path, int16_t n, int16_t types) {
  QString target = path;
  WindowList list;
  list.append(n);
  return FileSaveByExt(target, types, list, false) && target == path;
}

inline std::vector<QString> descriptionOf(int16_t n) {
  std::vector<QString> lines;
  for (int16_t line = 1; line <= WindowDescrLineCount(n); ++line) lines.push_back(WindowDescrLine(n, line));
  return lines;
}

inline QByteArray blockBytes(uint32_t block, int32_t length) {
  const void* p = libzkbase::MemLock(block);
  QByteArray bytes = p ? QByteArray(static_cast<const char*>(p), length) : QByteArray();
  libzkbase::MemUnlock(block);
  return bytes;
}

inline WaveformView waveformViewOf(int16_t w) {
  WaveformView v;
  v.content = snapshotOf(w);
  v.cursorsShown = WindowCursorsShown(w);
  for (std::size_t c = 0; c < 2; ++c) {
    v.cursorX[c] = WavWindow(w)->cursors[c].x;
    v.cursorColour[c] = WavWindow(w)->cursors[c].colour;
  }
  WavForEachTrace(w, [&](int16_t t, const WvTrace& tr) {
    for (int32_t slot = WavTraceFirstRecord(t); slot >= 0 && slot <= WavTraceLastRecord(t); ++slot)
      v.recordKinds.push_back(WavRecord(slot)->sourceKind);
    v.titleTemplates.push_back(WvText(tr.xTitle));
    v.titleTemplates.push_back(WvText(tr.yTitle));
    v.titleModes.insert(v.titleModes.end(), {tr.xTitleMode, tr.yTitleMode, tr.vertYLabel});
  });
  const WvWindow& win = *WavWindow(w);
  v.switches = {win.showXGrid,
                win.showYGrid,
                win.showXTics,
                win.showYTics,
                win.allYScales,
                win.singleCurve,
                static_cast<int16_t>(WindowDataBlockShown(w)),
                static_cast<int16_t>(WindowDescrShown(w))};
  return v;
}

inline ScreenSnapshot screenOf(int16_t n) {
  const ScreenRecord& r = *ScrRecordOf(n);
  ScreenSnapshot s;
  s.type = r.type;
  s.titleTemplate = WindowTitleTemplate(n);
  s.description = descriptionOf(n);
  s.descriptionShown = WindowDescrShown(n);
  s.wide = ScrIsWide(n);
  s.colBg = r.colBg;
  s.colTx = r.colTx;
  if (r.type == SCR_TYPE_HPGL) s.hpgl = blockBytes(r.hpglText, r.hpglLength);
  if (r.type == SCR_TYPE_SCREEN) {
    s.pageCount = r.pageCount;
    s.currentRelative = static_cast<int16_t>(r.currentPage - r.firstPage);
    for (int16_t p = r.firstPage; p < r.firstPage + r.pageCount; ++p)
      s.pages.push_back(blockBytes(r.pages[p].pixels, r.pages[p].width * r.pages[p].height));
  }
  if (r.type == SCR_TYPE_PICTURE)
    s.picture = ScrFormOf(n)->PbDefGraph->picture().convertToFormat(QImage::Format_RGB32);
  return s;
}

inline SetupSnapshot setupOf(int16_t n) {
  const SetupRecord& r = SetRecord(n);
  SetupSnapshot s;
  s.titleTemplate = WindowTitleTemplate(n);
  s.name = r.name;
  s.description = descriptionOf(n);
  s.memory = r.memory;
  s.date = r.date;
  s.backColor = r.backColor;
  s.textColor = r.textColor;
  s.setupBlock = r.setupBlock;
  s.hasName = r.hasName;
  s.dataBlockShown = WindowDataBlockShown(n);
  s.descriptionShown = WindowDescrShown(n);
  return s;
}

// The place of trace `id` among the waveform windows of `waveforms`:
// {-1, -1} for no trace, {-2, -2} for one of a window not among them.
inline std::pair<int, int> tracePlace(int16_t id, const std::vector<int16_t>& waveforms) {
  if (id <= 0) return {-1, -1};
  for (std::size_t i = 0; i < waveforms.size(); ++i) {
    int place = 0;
    int found = -1;
    WavForEachTrace(waveforms[i], [&](int16_t t, const WvTrace&) {
      if (t == id) found = place;
      ++place;
    });
    if (found >= 0) return {static_cast<int>(i), found};
  }
  return {-2, -2};
}

inline SpectrumSnapshot spectrumSnapshotOf(int16_t n, const std::vector<int16_t>& waveforms) {
  using namespace spectrum;
  const SpSettings& settings = *SpSettingsOf(n);
  const SpData& data = *SpDataOf(n);
  const SpView& view = *SpViewOf(n);
  SpectrumSnapshot s;
  s.titleTemplate = WindowTitleTemplate(n);
  s.title = WvText(settings.title);
  s.xTitle = WvText(settings.xTitleTemplate);
  s.yTitle = WvText(settings.yTitleTemplate);
  s.description = descriptionOf(n);
  s.xTitleMode = settings.xTitleMode;
  s.yTitleMode = settings.yTitleMode;
  s.yScale = settings.yScale;
  s.xScale = settings.xScale;
  s.barType = settings.barType;
  s.colBg = view.colBg;
  s.colText = view.colText;
  s.colGrid = view.colGrid;
  s.barColour = settings.barColour;
  s.firstBar = settings.firstBar;
  s.lastBar = settings.lastBar;
  s.firstFreq = settings.firstFreq;
  s.lastFreq = settings.lastFreq;
  for (std::size_t c = 0; c < 2; ++c) {
    s.cursorBar[c] = view.cursor[c].bar;
    s.cursorColour[c] = view.cursor[c].colour;
  }
  s.switches = {view.showXGrid, view.showYGrid, settings.vertYLabel,
                static_cast<int16_t>(WindowDataBlockShown(n)), static_cast<int16_t>(WindowDescrShown(n))};
  s.points = data.record.points;
  s.lines = data.lines;
  s.levels = WavCurveRead(data.record.curves[0]).levels;
  s.fundamental = data.fundamental;
  std::tie(s.sourceWindow, s.sourceTrace) = tracePlace(settings.sourceTrace, waveforms);
  return s;
}

inline Placement placementOf(int16_t n) {
  const WindowGeometry g = WindowGeometryGet(n);
  const QMdiSubWindow* frame = WindowFrame(n);
  const int16_t state = WindowStateGet(n);
  const bool seen = frame != nullptr && state != kStateMinimized;
  return {state, seen ? frame->geometry() : QRect(), WindowNormalRect(n),
          QSize(g.baseGraphWidth, g.baseGraphHeight)};
}

// The windows by kind, then by number: a load may give the kinds other
// numbers than they had.
inline WorkspaceSnapshot workspaceOf(std::vector<int16_t> windows) {
  std::stable_sort(windows.begin(), windows.end(),
                   [](int16_t a, int16_t b) { return WindowKindOf(a) < WindowKindOf(b); });
  WorkspaceSnapshot s;
  std::vector<int16_t> waveforms;
  for (const int16_t n : windows) {
    if (WindowKindOf(n) == kKindWaveform) waveforms.push_back(n);
  }
  for (const int16_t n : windows) {
    switch (WindowKindOf(n)) {
      case kKindWaveform:
        s.waveforms.push_back(waveformViewOf(n));
        break;
      case kKindSpectrum:
        s.spectra.push_back(spectrumSnapshotOf(n, waveforms));
        break;
      case kKindScreen:
        s.screens.push_back(screenOf(n));
        break;
      case kKindSetup:
        s.setups.push_back(setupOf(n));
        break;
      default:
        break;
    }
  }
  for (const int16_t n : windows) s.placements.push_back(placementOf(n));
  for (std::size_t i = 0; i < windows.size(); ++i) {
    for (std::size_t j = i + 1; j < windows.size(); ++j) {
      if (WindowLinkedGet(windows[i]) == windows[j])
        s.links.emplace_back(static_cast<int>(i), static_cast<int>(j));
    }
  }
  return s;
}

class WorkspaceTest : public EveryKindTest {
 protected:
  void SetUp() override {
    EveryKindTest::SetUp();
    linkState().model = InstrumentModel::kP59C;
    instrument_->modelCode = [] { return linkState().model; };
    instrument_->modelName = InstrModelName;
    resetMeter();
  }
  void TearDown() override {
    closeAll();
    resetMeter();
    linkState() = LinkState{};
    EveryKindTest::TearDown();
  }
  static void resetMeter() {
    meterState() = MeterState{};
    loggingState() = LoggingState{};
    logTable().fill(LogEntry{});
  }

  // Every window closed and what a new start of the program resets: the
  // window table, the stores of the kinds, the defaults, the current file
  // and the tables a container load fills.
  void freshStart() {
    closeAll();
    WindowTableInit();
    WavStoreReset();
    spectrum::SpStoreReset();
    WavResetDefaults();
    // Those of a fresh settings file, bar range included: a start reads it
    // from the file, and a zoom (which makes its range the default) must
    // not shrink the next workspace's spectrum.
    spectrum::spectrumDefaults() = spectrum::SpDefaults{};
    screenDefaults() = ScreenDefaults{};
    ZkfSetCurrentFile(QString());
    ZkfClearLinkKeys();
    ZkfClearIdMap();
    resetMeter();
  }

  std::vector<int16_t> openWindows() const {
    std::vector<int16_t> out;
    for (int16_t n = 1; n <= kWindowCount; ++n) {
      if (WindowSlotUsed(n)) out.push_back(n);
    }
    return out;
  }

  // The lines the window's band shows, read from its visible boxes.
  static QStringList bandOf(int16_t n) {
    QStringList shown;
    DescrBand* band = DescrBand::of(n);
    for (int i = 0; band != nullptr && i < kDescrLines; ++i) {
      if (band->box(i)->isVisible()) shown << band->box(i)->text();
    }
    return shown;
  }

  void describe(int16_t n, const std::vector<QString>& lines) {
    int16_t line = 0;
    for (const QString& text : lines) WindowDescrLineStore(text, n, ++line);
    WindowDescrLineCountStore(line, n);
    DescrLoadLines(n);
    WindowDescrSet(true, n);
  }

  // Three traces, the second active, the cursors shown on points of it and
  // the view zoomed in once.
  int16_t cursorWindow() {
    const int16_t w = waveformWindow({rampTrace(400), rampTrace(1000, 10), rampTrace(200)});
    const int16_t second = WavTrace(WavWindow(w)->firstTrace)->nextTrace;
    WavSetActiveTrace(second);
    WavTrace(second)->colour = 0x2080FF;
    WindowTitleTemplateStore("Bench <Date>", w);
    describe(w, {"three traces", "second active"});
    WindowCursorsSet(true, w);
    for (std::size_t c = 0; c < 2; ++c) {
      double x = 0;
      EXPECT_TRUE(WavSnapCursor(c == 0 ? 1e-4 : 4e-4, w, false, x));
      WavWindow(w)->cursors[c].x = x;
      WavWindow(w)->cursors[c].colour = c == 0 ? 0x0000FF : 0x00FF00;
    }
    WavScaleZoomStep(w, true);
    EXPECT_TRUE(WavScaleIsZoomed(w));
    WavScaleSetYTitle("Probe (%s)", second, false);
    WavScaleSetXTitle("Time (%s)", second, false);
    WvWindow& win = *WavWindow(w);
    win.showXGrid = kWvTrue;
    win.showYTics = kWvFalse;
    win.allYScales = kWvTrue;
    WindowDataBlockShownStore(false, w);
    return w;
  }

  // A spectrum of the active trace of w, zoomed in, with its cursors placed,
  // a title and a description.
  int16_t spectrumOfActive(int16_t w) {
    const int16_t s = spectrumOf(w);
    if (s == 0) return 0;
    SpSettings& settings = *spectrum::SpSettingsOf(s);
    settings.barColour = 0x123456;
    spectrum::FftScaleSetYTitle("Level (%s)", settings, false);
    spectrum::FftScaleSetVertYLabel(true, s, false);
    SpView& view = *spectrum::SpViewOf(s);
    view.showXGrid = kWvTrue;
    view.cursor[0].bar = 3;
    view.cursor[1].bar = 5;
    view.cursor[1].colour = 0x00AA00;
    spectrum::FftScaleZoom(s, true);
    EXPECT_TRUE(spectrum::FftScaleIsZoomed(s));
    spectrum::FftPrepareTitles(settings, *spectrum::SpDataOf(s));
    WindowTitleTemplateStore("Spectrum of <Date>", s);
    describe(s, {"harmonics"});
    return s;
  }

  // A picture window (from a BMP a waveform window was saved as), an HPGL
  // drawing and a narrow P5x screen of three pages, the second shown, each
  // with a title or a description of its own.
  // A window not made is 0 in its place.
  std::vector<int16_t> screens(int16_t pictureOf) {
    const int16_t picture = pictureScreen(pictureOf);
    if (picture != 0) describe(picture, {"picture line"});
    const int16_t hpgl = hpglScreen();
    if (hpgl != 0) {
      WindowTitleTemplateStore("Plot <Date>", hpgl);
      WindowUpdateCaption(hpgl);
    }
    return {picture, hpgl, p5xScreen(false)};
  }

  int16_t describedPagesScreen() {
    const int16_t holder = waveformWindow({rampTrace(20)});
    const int16_t pages = pagesScreen(holder, 3);
    if (pages == 0) return 0;
    // Kept at the end of the record, as a replay leaves them: a file keeps
    // them from its first page on.
    ScreenRecord& r = *ScrRecordOf(pages);
    for (int16_t p = 2; p >= 0; --p) {
      r.pages[97 + p] = r.pages[p];
      r.pages[p] = ScreenPage{};
    }
    r.firstPage = 97;
    r.currentPage = 98;
    WindowModifiedSet(false, holder);
    WindowClose(holder);
    // The size a fetched screen has.
    const QSize base = WindowBaseGraphSizeDefault(pages);
    WindowBaseGraphSizeSet(base.width(), base.height(), pages);
    WindowSetGraphSizeBase(pages);
    WindowTitleTemplateStore("Screens of <Date>", pages);
    describe(pages, {"three pages", "", "the second shown"});
    WindowRedraw(pages, true);
    return pages;
  }

  // The pages of a first-generation P5x, shown wide or not; new windows
  // keep the default.
  int16_t p5xScreen(bool wide) {
    const int16_t n = describedPagesScreen();
    if (n == 0) return 0;
    WindowInstrumentSet(static_cast<int16_t>(InstrumentModel::kP52), n);
    ScrSetWide(wide ? -1 : 0, n);
    screenDefaults() = ScreenDefaults{};
    const QSize base = WindowBaseGraphSizeDefault(n);
    WindowBaseGraphSizeSet(base.width(), base.height(), n);
    WindowSetGraphSizeBase(n);
    EXPECT_EQ(ScrIsWide(n), wide);
    return n;
  }

  // A setup with colours, a title and a description of its own.
  int16_t describedSetup() {
    const int16_t n = setupWindow();
    if (n == 0) return 0;
    SetupRecord& r = SetRecord(n);
    r.backColor = 0xE0FFE0;
    r.textColor = 0x400000;
    WindowTitleTemplateStore("Setup <Date>", n);
    describe(n, {"bench setup"});
    return n;
  }

  // A trend window of one reading in `unit` as the logging makes it: the
  // window for its first reply, then each other in turn; 0 when none.
  static int16_t trendOfReplies(const QStringList& replies, const QString& unit = QStringLiteral("V")) {
    ReadingRecord& r = MetReading(1);
    r.present = r.selectable = r.valid = r.selected = true;
    r.readingId = 11;
    r.label = "Input A DC";
    r.unitText = unit;
    MetTakeValue(r, replies.value(0));
    const SlotList list{1};
    const int16_t n = MetCreateLogWindow(list, false, 0);
    if (n <= 0) return 0;
    for (qsizetype k = 1; k < replies.size(); ++k) {
      MetTakeValue(r, replies[k]);
      EXPECT_EQ(MetAppendToWindow(list, n), n);
    }
    MetFinishLogging();
    r.logWindow = 0;
    return n;
  }

  // A trend window of two readings as the logging makes it: the window for
  // the chosen readings, `updates` updates, then the end of logging;
  // `logged`, into the reading log as well.
  int16_t trendWindow(bool logged = false, int updates = 6) {
    const std::array<std::pair<const char*, const char*>, 2> quantities{
        {{"Input A DC", "V"}, {"Input B AC", "A"}}};
    SlotList list;
    for (int16_t slot = 1; slot <= 2; ++slot) {
      ReadingRecord& r = MetReading(slot);
      r.present = r.selectable = r.valid = r.selected = true;
      r.readingId = static_cast<int16_t>(slot == 1 ? 11 : 21);
      r.label = quantities[slot - 1].first;
      r.unitText = quantities[slot - 1].second;
      MetTakeValue(r, "+1.000E+00");
      list.push_back(slot);
    }
    const int16_t w = MetCreateLogWindow(list, false, 0);
    EXPECT_GT(w, 0);
    if (w <= 0) return 0;
    if (logged) ZkrCreateLog(MetRecorderFileName(), list, true);
    for (int k = 1; k <= updates; ++k) {
      MetTakeValue(MetReading(1), QString("+1.%1E+00").arg(k * 111 % 1000, 3, 10, QChar('0')));
      MetTakeValue(MetReading(2), QString("+0.%1E+00").arg(900 - k * 50 % 900, 3, 10, QChar('0')));
      EXPECT_EQ(MetAppendToWindow(list, w), w);
      if (logged) {
        EXPECT_TRUE(ZkrCommitLog());
      }
    }
    if (logged) ZkrCloseLog();
    MetFinishLogging();
    for (const int16_t slot : list) MetReading(slot).logWindow = 0;
    return w;
  }

  ScopedHooks<LangInstrumentHooks> instrument_{langInstrumentHooks()};
};

}  // namespace zk::testing
