// Document windows on an MDI area of the test's own: the window table from a
// clean start, the test kinds and forms, a mouse button the test holds and
// releases, and counts of the layouts, menu refreshes and captions.
#pragma once

#include <QMdiArea>
#include <QPointer>
#include <QTest>
#include <map>
#include <vector>

#include "services/core/events/program_events.h"
#include "services/core/settings/ini_sections.h"
#include "windows/descr/descr_hooks.h"
#include "windows/lifecycle/window_arrange.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/lifecycle/window_closing.h"
#include "windows/lifecycle/window_forms.h"
#include "windows/lifecycle/window_host.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/lifecycle/window_open.h"
#include "windows/tests/table_fixture.h"
#include "windows/tests/test_form.h"

namespace zk::test {

inline constexpr int kAreaWidth = 640;
inline constexpr int kAreaHeight = 480;

class LifecycleTest : public TableTest {
 public:
  LifecycleTest() {
    area.resize(kAreaWidth, kAreaHeight);
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.show();
    area.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&area));
    host_->mdiArea = [this] { return &area; };
    host_->leftButtonDown = [this] { return buttonHeld; };
    host_->mainIsActive = [this] { return mainActive; };
    host_->fileSaveAsDialog = [this](int16_t n) {
      saveAsCalls.push_back(n);
      if (saveAs) saveAs(n);
    };
    QObject::connect(&programEvents(), &ProgramEvents::lastRecordedWindowClosed, &listener,
                     [this](int16_t recorder) { recordingsClosed.push_back(recorder); });
    descr_->layout = [this](int16_t n) { ++layouts[n]; };
    QObject::connect(&programEvents(), &ProgramEvents::commandStatesChanged, &listener,
                     [this] { ++menuRefreshes; });
    QObject::connect(&programEvents(), &ProgramEvents::captionFactsChanged, &listener,
                     [this] { ++captionRefreshes; });
    WindowDeferredLayoutReset();
    settings::IniWindowFlags().autoTile = false;
  }
  ~LifecycleTest() override { settings::IniWindowFlags() = settings::WindowFlags{}; }

  // A window of the kind opened as every kind opens one; neither fetched
  // nor read from a file, so not modified.
  int16_t openWindow(int16_t kind, const WindowGeometry& geometry, int16_t source = 0) {
    OpenDocument open;
    open.request = {kind, source, {}, false, 0};
    open.geometry = geometry;
    open.markModified = false;
    open.makeForm = [this, kind](WindowId window) {
      auto* form = new TestForm(kind);
      forms[window.value()] = form;
      return form;
    };
    return WindowOpenDocument(open).window.value();
  }
  int16_t openWindow(int16_t kind = kKindWaveform) { return openWindow(kind, WindowGeometryDefault(kind)); }

  QRect frameRect(int16_t n) { return WindowFrame(n) != nullptr ? WindowFrame(n)->geometry() : QRect(); }
  QRect client() const { return area.viewport()->rect(); }

  QMdiArea area;
  bool buttonHeld = false;
  bool mainActive = true;
  // The recorder kinds whose last window closed, as announced.
  std::vector<int16_t> recordingsClosed;
  int menuRefreshes = 0;
  int captionRefreshes = 0;
  std::map<int16_t, int> layouts;
  std::map<int16_t, QPointer<TestForm>> forms;
  std::vector<int16_t> saveAsCalls;
  std::function<void(int16_t)> saveAs;
  // Hears the announcements while the test runs (goes before what it counts).
  QObject listener;

 private:
  ScopedHooks<WindowHostHooks> host_{windowHostHooks()};
  ScopedHooks<DescrHooks> descr_{descrHooks()};
  ScopedHooks<StatusHooks> status_{statusHooks()};
};

}  // namespace zk::test
