// A fixture for the on-screen services: a bare main window with the status
// bar, a small text table, spies on the hooks, and every hook and item of
// state put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "services/core/events/program_events.h"
#include "services/core/failure/failure_report.h"
#include "services/core/hooks/scoped_hooks.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/host/main_host.h"
#include "services/ui/localize/ctrl_size.h"
#include "services/ui/msgbox/fm_msg.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/progress/progress.h"
#include "services/ui/status/ready_state.h"
#include "zktest/text_fixture.h"

namespace zk::testing {

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    failureHooks().systemBox = [this](const QString&, const QString& text) { systemBoxes.push_back(text); };
    QObject::connect(&programEvents(), &ProgramEvents::commandStatesChanged, &listener,
                     [this] { ++menuRefreshes; });
    statusHooks().windowAppIsActive = [this] { return appActive; };
    localizeHooks().ctrlSize = [this](TextId id, std::array<int32_t, 4>& v) {
      const auto it = geometry.find(id);
      if (it == geometry.end()) return 0;
      for (size_t i = 0; i < it->second.size() && i < 4; ++i) v[i] = it->second[i];
      return static_cast<int>(it->second.size());
    };

    host = std::make_unique<StatusHostWindow>();
    host->resize(640, 480);
    while (StatBusyDepth() > 0) StatSetReady();
    StatSetReadyFlag(true);
    StatClearMessage();
    MsgAskOnceReset();
    menuRefreshes = 0;
  }

  void TearDown() override {
    host.reset();
    DialogStackReset();
  }

  // Runs `act` on the topmost dialog once it is on screen (and the stack is
  // `depth` deep when given). Gives up after three seconds, closing the
  // dialog, so a fault cannot hang the run.
  void onTopDialog(std::function<void(QWidget*)> act, int depth = 0) {
    auto* timer = new QTimer(host.get());
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act, depth] {
      QWidget* top = DialogStackTop();
      if (top != nullptr && top->isVisible() && (depth == 0 || DialogStackCount() == depth)) {
        timer->stop();
        timer->deleteLater();
        act(top);
      } else if (++*tries > 600) {
        timer->stop();
        timer->deleteLater();
        ADD_FAILURE() << "no dialog came up";
        if (auto* d = dynamic_cast<ZkDialog*>(top)) d->unload();
      }
    });
    timer->start(5);
  }

  void setTexts(const std::map<TextId, QString>& table) {
    for (const auto& [id, text] : table) texts.set(id, text);
  }

  static FmMsg* asBox(QWidget* w) { return dynamic_cast<FmMsg*>(w); }

  std::unique_ptr<StatusHostWindow> host;
  zk::test::FixtureTexts texts;
  std::map<TextId, std::vector<int32_t>> geometry;
  std::vector<QString> systemBoxes;
  int menuRefreshes = 0;
  // Hears the announcements while the test runs.
  QObject listener;
  bool appActive = true;

 private:
  ScopedHooks<StatusHooks> status_{statusHooks()};
  ScopedHooks<DialogHooks> dialog_{dialogHooks()};
  ScopedHooks<MsgBoxHooks> msgBox_{msgBoxHooks()};
  ScopedHooks<FailureHooks> failure_{failureHooks()};
  ScopedHooks<LocalizeHooks> localize_{localizeHooks()};
  ScopedHooks<ProgressHooks> progress_{progressHooks()};
};

}  // namespace zk::testing
