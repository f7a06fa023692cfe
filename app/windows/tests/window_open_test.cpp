// The one protocol every kind opens its windows with: what a fetched and a
// read document become, a failure inside a step, a number that changes hands
// while a step runs the event loop, and a document's announcements reaching
// the caption.
#include <gtest/gtest.h>

#include "services/core/errors/run_error.h"
#include "services/core/failure/failure_report.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/lifecycle/window_closing.h"
#include "windows/lifecycle/window_open.h"
#include "windows/tests/lifecycle_fixture.h"

namespace zk::test {
namespace {

class WindowOpen : public LifecycleTest {
 public:
  // The smallest request that opens a window. The tests add a prepare or fill step, or replace
  // makeForm, to steer one part of the open.
  OpenDocument request(int16_t kind = kKindWaveform) {
    OpenDocument open;
    open.request = {kind, 0, {}, false, 0};
    open.geometry = WindowGeometryDefault(kind);
    // The name under which a failure inside a step is reported; the failure test looks for it at
    // the start of the report.
    open.procedure = QStringLiteral("TestWinGet");
    // The kind is captured by value, because the function is called after request() has returned.
    open.makeForm = [kind](WindowId) { return new TestForm(kind); };
    return open;
  }
};

TEST_F(WindowOpen, AFetchedDocumentIsModifiedAReadOneStored) {
  std::vector<QString> steps;
  OpenDocument fetched = request();
  fetched.prepare = [&](WindowId w, bool) {
    // The window has its number here but no form yet, so a prepare step must not touch the form.
    // The fill step is the first that can.
    steps.push_back(
        QStringLiteral("prepare %1 form=%2").arg(w.value()).arg(WindowForm(w.value()) != nullptr));
    return true;
  };
  fetched.fill = [&](WindowId w) {
    steps.push_back(QStringLiteral("fill %1 form=%2").arg(w.value()).arg(WindowForm(w.value()) != nullptr));
    return true;
  };
  const OpenedWindow a = WindowOpenDocument(fetched);
  ASSERT_FALSE(a.window.isNone());
  EXPECT_EQ(steps, (std::vector<QString>{"prepare 1 form=0", "fill 1 form=1"}));
  EXPECT_TRUE(WindowShownGet(a.window.value()));
  // What was fetched is in no file yet, so the window starts as modified.
  EXPECT_TRUE(WindowIsModified(a.window.value()));
  EXPECT_EQ(WindowActiveGet(), a.window.value());

  ScopedHooks<WindowHooks> file{windowHooks()};
  // A stamp other than 0 stands for a current file. Without one, no window counts as saved in a
  // file.
  file->currentFileStamp = [] { return 46001.25; };
  OpenDocument read = request(kKindScreen);
  read.fromFile = true;
  read.state = kStateMinimized;
  const int16_t b = WindowOpenDocument(read).window.value();
  ASSERT_NE(b, 0);
  EXPECT_FALSE(WindowIsModified(b));
  EXPECT_TRUE(WindowSavedInFile(b));
  EXPECT_TRUE(WindowIsMinimized(b));
}

TEST_F(WindowOpen, ThePrepareStepLearnsWhetherTheWindowIsOverwritten) {
  std::vector<bool> told;
  const auto openScreen = [&](bool overwrite) {
    OpenDocument open = request(kKindScreen);
    // The same source for all three requests, so the second finds the first window as its match.
    open.request.source = 3;
    open.overwrite = overwrite;
    open.prepare = [&](WindowId, bool overwritten) {
      told.push_back(overwritten);
      return true;
    };
    return WindowOpenDocument(open);
  };
  const OpenedWindow first = openScreen(true);
  const OpenedWindow again = openScreen(true);
  const OpenedWindow beside = openScreen(false);
  // The first request asks to overwrite too but finds no match, so its step is told false. The
  // step learns what really happened, not what was asked for.
  EXPECT_EQ(told, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(again.window, first.window);
  EXPECT_TRUE(again.overwritten);
  EXPECT_NE(beside.window, first.window);
}

TEST_F(WindowOpen, AStepThatFailsLeavesNoWindow) {
  ScopedHooks<FailureHooks> failure{failureHooks()};
  QStringList reports;
  failure->systemBox = [&reports](const QString&, const QString& text) { reports << text; };
  ScriptedMessageBox box;

  OpenDocument refused = request();
  // A step that returns false ends the open quietly; the single report expected below comes from
  // the step that throws.
  refused.fill = [](WindowId) { return false; };
  EXPECT_TRUE(WindowOpenDocument(refused).window.isNone());

  OpenDocument broken = request();
  broken.prepare = [](WindowId, bool) -> bool { throw RunError(9, "index out of range"); };
  EXPECT_TRUE(WindowOpenDocument(broken).window.isNone());

  OpenDocument formless = request();
  // A missing form comes after the entry was claimed, so the open has to free that entry again.
  formless.makeForm = [](WindowId) -> DocumentForm* { return nullptr; };
  EXPECT_TRUE(WindowOpenDocument(formless).window.isNone());

  EXPECT_EQ(WindowCountOfKind(0), 0) << "every entry is free again";
  ASSERT_EQ(reports.size(), 1);
  EXPECT_TRUE(reports[0].startsWith("Program Failure: TestWinGet")) << reports[0].toStdString();
}

TEST_F(WindowOpen, ANumberThatChangesHandsDuringAStepEndsTheOpen) {
  // While the document is filled in the event loop runs, and the user closes
  // the new window; another document takes the number before the fill ends.
  OpenDocument open = request();
  int16_t other = 0;
  open.fill = [&](WindowId w) {
    // Closing frees the number, and the window opened next takes it. The number alone then no
    // longer tells which document is meant.
    WindowClose(w.value());
    other = openWindow(kKindWaveform);
    // The step reports success, so the open has to find out by itself that its window is gone.
    return true;
  };
  const int16_t draws = static_cast<int16_t>(kinds.waveform->draws);
  EXPECT_TRUE(WindowOpenDocument(open).window.isNone());
  ASSERT_NE(other, 0);
  // Going on with the open would have marked this window as modified, as it does for a fetched
  // document.
  EXPECT_FALSE(WindowIsModified(other)) << "the other document is left as it is";
  EXPECT_EQ(kinds.waveform->draws, draws + 1) << "only the other document's first drawing";
}

TEST_F(WindowOpen, TheWindowFollowsItsDocumentWhileItHoldsIt) {
  // Made for number 1, which is the number the first window gets in an empty table; the ASSERT
  // below checks this.
  Document first(WindowId(1));
  OpenDocument open = request();
  open.markModified = false;
  open.prepare = [&](WindowId w, bool) {
    // Registered while the window is being prepared, so that the open finds the document and can
    // follow it.
    kinds.waveform->documents[w.value()] = &first;
    return true;
  };
  const int16_t n = WindowOpenDocument(open).window.value();
  ASSERT_EQ(n, 1);
  const int menus = menuRefreshes;
  first.announce(DocumentChange::kView);
  EXPECT_EQ(menuRefreshes, menus + 1);

  // The number goes to another document: the old one speaks to nobody.
  WindowClose(n);
  // The map still points to the old document, and the next window would find it under the same
  // number.
  kinds.waveform->documents.erase(n);
  ASSERT_EQ(openWindow(kKindWaveform), n);
  // Counted after the second window has opened, since opening may refresh the menus as well.
  const int after = menuRefreshes;
  first.announce(DocumentChange::kContent);
  EXPECT_EQ(menuRefreshes, after);
}

}  // namespace
}  // namespace zk::test
