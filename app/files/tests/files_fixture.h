// Document windows for the file tests: waveform windows with the file face
// on an MDI area of the test's own, records built in code as the
// instrument's fetch builds them, scripted message boxes and a temporary
// folder; every window closed and the store emptied afterwards.
#pragma once

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <array>
#include <memory>

#include "files/container/current_file.h"
#include "services/core/hooks/scoped_hooks.h"
#include "waveform/data/axis_texts.h"
#include "waveform/data/curve_arrays.h"
#include "waveform/document/window_get.h"
#include "waveform/tests/waveform_fixture.h"
#include "waveform/waveform_file_face.h"
#include "windows/descr/descr_hooks.h"
#include "windows/description/descr_window.h"
#include "windows/lifecycle/window_closing.h"
#include "windows/lifecycle/window_forms.h"
#include "windows/lifecycle/window_host.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/lists/window_list.h"
#include "windows/table/window_hooks.h"
#include "zktest/scripted_message_box.h"

namespace zk::testing {

class FilesTest : public WaveformTest {
 protected:
  void SetUp() override {
    WaveformTest::SetUp();
    KindRegister(std::make_shared<WaveformFilingKind>());
    area.resize(900, 700);
    area.show();
    host_->mdiArea = [this] { return &area; };
    host_->leftButtonDown = [] { return false; };
    host_->mainIsActive = [] { return true; };
    window_->currentFileStamp = ZkfCurrentFileStamp;
    // The layouts place the description band as the program's do.
    DescrInstallBandHooks();
  }
  void TearDown() override {
    closeAll();
    WaveformTest::TearDown();
  }

  void closeAll() {
    for (int16_t n = 1; n <= kWindowCount; ++n) {
      if (WindowSlotUsed(n)) WindowClose(n);
    }
    for (QMdiSubWindow* frame : area.subWindowList()) delete frame;
    for (int16_t n = 1; n <= kWindowCount; ++n) WindowFormForget(n);
    // The frames closed go as the program's event loop lets them go; a
    // test has none running, and would keep them (with their pictures)
    // to its end.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // A shown waveform window with one trace per entry of `traces`, each
  // holding `runs` records of its ramp.
  int16_t waveformWindow(const std::vector<sim::Trace>& traces, int runs = 1,
                         InstrumentModel model = InstrumentModel::kP59C) {
    bool overwrite = false;
    const std::array<int16_t, 1> sources{0};
    const int16_t w = WvWinGet(kWinGetFetch, WindowGeometryDefault(kKindWaveform), overwrite, 0, sources);
    EXPECT_NE(w, 0);
    int16_t source = 0;
    for (const sim::Trace& trace : traces) {
      const int16_t t = source == 0 ? WavWindowActiveTrace(w) : WavTraceNew(w);
      fill(w, t, trace, source++, runs, model);
    }
    EXPECT_TRUE(WindowShow(w));
    return w;
  }

  void fill(int16_t w, int16_t t, const sim::Trace& trace, int16_t source, int runs, InstrumentModel model) {
    WavTraceInit(t, w, false, source);
    for (int i = runs - 1; i >= 0; --i) {
      const int32_t slot = WavTraceNewestSlot(t) - i;
      WvRecord& rec = *WavRecord(slot);
      WavRegInit(rec, t, slot, source);
      const uint32_t block = joinedBlock(trace, ModelFamilyOf(model) == ModelFamily::kM4x);
      EXPECT_EQ(WavRegFromBlock(rec, source, block, model), kRegDone);
      libzkbase::MemFree(block);
    }
    WvTrace& tr = *WavTrace(t);
    tr.firstSlot = static_cast<int16_t>(WavTraceNewestSlot(t) - runs + 1);
    tr.runCount = static_cast<int16_t>(runs);
    tr.shownSlot = static_cast<int16_t>(WavTraceNewestSlot(t));
    WavTraceSetScales(t, *WavRecord(tr.shownSlot));
  }

  std::vector<int16_t> windowsOfKind(int16_t kind) const {
    std::vector<int16_t> out;
    for (int16_t n = 1; n <= kWindowCount; ++n) {
      if (WindowSlotUsed(n) && WindowKindOf(n) == kind) out.push_back(n);
    }
    return out;
  }

  static WindowList listOf(const std::vector<int16_t>& windows) {
    WindowList list;
    for (const int16_t n : windows) list.append(n);
    return list;
  }

  QString pathOf(const QString& name) const { return dir.path() + "/" + name; }

  QMdiArea area;
  test::ScriptedMessageBox box;
  QTemporaryDir dir;
  ScopedHooks<WindowHostHooks> host_{windowHostHooks()};
  ScopedHooks<WindowHooks> window_{windowHooks()};
  ScopedHooks<DescrHooks> descr_{descrHooks()};
};

// What a waveform window shows, for comparing a window with the one read
// back from a file.
struct TraceSnapshot {
  QString title, xTitle, yTitle;
  int32_t colour = 0;
  int16_t runCount = 0;
  int16_t shownRelative = 0;
  double yPerDiv = 0, yCentre = 0, xPerDiv = 0, xLeft = 0;
  std::vector<std::vector<int32_t>> levels;  // per record of the run
  std::vector<int32_t> points;
  std::vector<QString> names, yUnits;
  std::vector<double> yPerLevel, xPerPoint;
  bool operator==(const TraceSnapshot&) const = default;
};

struct WaveformSnapshot {
  QString titleTemplate;
  std::vector<QString> description;
  int32_t colBg = 0, colText = 0, colGrid = 0;
  int activeTracePlace = -1;
  std::vector<TraceSnapshot> traces;
  bool operator==(const WaveformSnapshot&) const = default;
};

inline WaveformSnapshot snapshotOf(int16_t w) {
  WaveformSnapshot s;
  s.titleTemplate = WindowTitleTemplate(w);
  for (int16_t line = 1; line <= WindowDescrLineCount(w); ++line)
    s.description.push_back(WindowDescrLine(w, line));
  const WvWindow& win = *WavWindow(w);
  s.colBg = win.colBg;
  s.colText = win.colText;
  s.colGrid = win.colGrid;
  int place = 0;
  WavForEachTrace(w, [&](int16_t t, const WvTrace& tr) {
    if (t == win.activeTrace) s.activeTracePlace = place;
    ++place;
    TraceSnapshot ts;
    ts.title = WvText(tr.title);
    ts.xTitle = WavScaleXTitle(t);
    ts.yTitle = WavScaleYTitle(t);
    ts.colour = tr.colour;
    ts.runCount = tr.runCount;
    ts.shownRelative = WavTraceShownRelativeNo(t);
    ts.yPerDiv = tr.yPerDiv;
    ts.yCentre = tr.yCentre;
    ts.xPerDiv = tr.xPerDiv;
    ts.xLeft = tr.xLeft;
    for (int32_t slot = WavTraceFirstRecord(t); slot >= 0 && slot <= WavTraceLastRecord(t); ++slot) {
      const WvRecord& rec = *WavRecord(slot);
      ts.levels.push_back(WavCurveRead(rec.curves[0]).levels);
      ts.points.push_back(rec.points);
      ts.names.push_back(WvText(rec.name));
      ts.yUnits.push_back(WvText(rec.yUnit));
      ts.yPerLevel.push_back(rec.yPerLevel);
      ts.xPerPoint.push_back(rec.xPerPoint);
    }
    s.traces.push_back(ts);
  });
  return s;
}

}  // namespace zk::testing
