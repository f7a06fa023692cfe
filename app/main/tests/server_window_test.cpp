// The main window while the program serves other programs: it stays
// minimized without fighting a platform that cannot minimize, and it asks
// nobody anything.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>
#include <vector>

#include "link/comm/line_watch.h"
#include "link/comm/link_hooks.h"
#include "link/comm/link_state.h"
#include "main/app_context.h"
#include "main/main_hooks.h"
#include "main/mf_main.h"
#include "services/core/hooks/scoped_hooks.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/ready_state.h"
#include "zktest/fake_clock.h"
#include "zktest/program_folder.h"
#include "zktest/scripted_message_box.h"

namespace {

using namespace zk;

// Stands in for a platform that cannot minimize a window (or cannot tell):
// the platform's own reports of the window's state are dropped, and every
// request to minimize is answered with a window that is not minimized.
class PlatformRefusingToMinimize : public QObject {
 public:
  explicit PlatformRefusingToMinimize(QWidget* window) : window_(window) {
    // Asking for winId() makes Qt create the native window, without which windowHandle() would be
    // null two lines down.
    window_->winId();
    window_->installEventFilter(this);
    window_->windowHandle()->installEventFilter(this);
  }

  int requests() const { return requests_; }

 protected:
  // The widget and its QWindow both pass through here. A state report for the QWindow is settled
  // on the first branch and never reaches the counter, so one minimize counts once although both
  // objects see it.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::WindowStateChange) return false;
    // Spontaneous events come from the window system and are swallowed; those raised inside the
    // program go through.
    if (watched == window_->windowHandle()) return event->spontaneous();
    if (window_->isMinimized()) {
      ++requests_;
      // The zero timer lets the current event finish before the state changes again. Clearing the
      // flag raises another state change on the widget, but by then isMinimized() is false, so the
      // answer is not counted as a request. With the window as context, the call lapses if the
      // window is destroyed first.
      QTimer::singleShot(0, window_,
                         [w = window_] { w->setWindowState(w->windowState() & ~Qt::WindowMinimized); });
    }
    return false;
  }

 private:
  // Not owned: the fixture's window outlives this object, which each test holds as a local.
  QWidget* window_;
  int requests_ = 0;
};

// One pass may leave work that a handler has just queued, such as the zero timer above. The fixed
// count also ends the run if window and platform keep answering each other, which then shows in
// requests().
void runEvents() {
  for (int i = 0; i < 50; ++i) QCoreApplication::processEvents();
}

class ServerWindowTest : public ::testing::Test {
 protected:
  // The clock, the scripted box and the hooks are members, so they exist before this body builds
  // the window.
  ServerWindowTest() {
    zk::test::useProgramFolder();
    window_ = std::make_unique<MfMain>();
    window_->menuInit();
    while (StatBusyDepth() > 0) StatSetReady();
    StatSetReadyFlag(true);
    appContext().startupDone = 1;
    appContext().runMode = kRunServer;
  }
  ~ServerWindowTest() override {
    // The window goes first, while the context it ran with and the members declared before it
    // still exist.
    window_.reset();
    appContext() = AppContext{};
  }

  test::FakeClock clock_;
  test::ScriptedMessageBox box_;
  ScopedHooks<MainWindowHooks> windows_{mainWindowHooks()};
  std::unique_ptr<MfMain> window_;
};

TEST_F(ServerWindowTest, TheWindowStaysMinimizedWithOneWarningForEachRestore) {
  window_->showMain(true);
  runEvents();
  EXPECT_TRUE(window_->isMinimized());
  EXPECT_TRUE(box_.requests().empty()) << "a minimized window is left alone";

  for (std::size_t restore = 1; restore <= 2; ++restore) {
    SCOPED_TRACE(restore);
    clock_.advance(5000);
    window_->showNormal();
    runEvents();
    EXPECT_TRUE(window_->isMinimized());
    // The count is cumulative: 1 after the first restore, 2 after the second. It is an ASSERT
    // because back() on an empty list is undefined.
    ASSERT_EQ(box_.requests().size(), restore) << "one warning, however many events the restore caused";
    EXPECT_EQ(box_.requests().back().helpId, 12910);
  }

  // The same restore in interactive mode stays up and leaves the count at the loop's 2, so it is
  // the run mode that brings the window down.
  appContext().runMode = kRunInteractive;
  clock_.advance(5000);
  window_->showNormal();
  runEvents();
  EXPECT_FALSE(window_->isMinimized());
  EXPECT_EQ(box_.requests().size(), 2u);
}

TEST_F(ServerWindowTest, APlatformThatCannotMinimizeIsNotAskedAgain) {
  // Installed before the window is first shown, so that the minimize at start is counted too.
  PlatformRefusingToMinimize platform(window_.get());
  // Shown minimized at start: the platform's answer is no restore.
  window_->showMain(true);
  runEvents();
  EXPECT_FALSE(window_->isMinimized());
  EXPECT_EQ(platform.requests(), 1);
  EXPECT_TRUE(box_.requests().empty());

  // Later changes of size do not start asking again.
  clock_.advance(5000);
  window_->resize(window_->width() + 20, window_->height() + 20);
  runEvents();
  EXPECT_EQ(platform.requests(), 1);
  EXPECT_TRUE(box_.requests().empty());
}

TEST_F(ServerWindowTest, AWindowShownNormallyIsAskedDownOnceWithOneWarning) {
  PlatformRefusingToMinimize platform(window_.get());
  // Plain show() makes no request to minimize at start. The single request comes from the server's
  // own rule and brings a warning, unlike the start above with one request and no warning.
  window_->show();
  runEvents();
  EXPECT_EQ(platform.requests(), 1);
  ASSERT_EQ(box_.requests().size(), 1u);
  EXPECT_EQ(box_.requests()[0].helpId, 12910);
}

TEST_F(ServerWindowTest, TheOfferToConnectAgainIsAnsweredNoWithoutWaiting) {
  ScopedHooks<LinkHooks> link{linkHooks()};
  link->projIsReady = [] { return true; };
  int connects = 0;
  link->connect = [&connects](int16_t, int32_t&, bool) { ++connects; };
  ScopedHooks<MsgBoxHooks> boxes{msgBoxHooks()};
  std::vector<int32_t> notWaitedFor;
  // Collects the help ids of boxes that are shown without waiting for an answer.
  boxes->showUnattended = [&notWaitedFor](const MsgBoxRequest& r) { notWaitedFor.push_back(r.helpId); };
  // Whoever is asked says Yes.
  boxes->answer = [](const MsgBoxRequest&) { return kMsgYes; };

  // The mode to run in, then the help ids and the number of connects expected from it.
  struct Case {
    int16_t mode;
    std::vector<int32_t> notWaitedFor;
    int connects;
  };
  for (const Case& c : {Case{.mode = kRunServer, .notWaitedFor = {12810}, .connects = 0},
                        Case{.mode = kRunInteractive, .notWaitedFor = {}, .connects = 1}}) {
    SCOPED_TRACE(c.mode);
    appContext().runMode = c.mode;
    notWaitedFor.clear();
    connects = 0;
    // A lost link and a tips timer due at once bring up the offer without waiting out the timer's
    // usual interval. As the answer hook says Yes, a server that consulted it would connect once;
    // 0 connects together with box 12810 shows that it did not.
    linkState().linkLost = true;
    window_->tipsTimer()->start(0);
    // Real time, not the fake clock, limits the wait to 10 seconds; the check after the loop tells
    // a timeout from a handled loss.
    QElapsedTimer waited;
    waited.start();
    while (linkState().linkLost && waited.elapsed() < 10000) QCoreApplication::processEvents();
    EXPECT_FALSE(linkState().linkLost);
    EXPECT_EQ(notWaitedFor, c.notWaitedFor);
    EXPECT_EQ(connects, c.connects);
    // The unattended state must not outlast the handling of the offer, or later boxes would go
    // unanswered too.
    EXPECT_FALSE(MsgIsUnattended());
  }
}

}  // namespace
