// A fixture for the on-screen services: a bare main window with the status
// bar, a small text table, spies on the hooks, and every hook and piece of
// state put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "dialogs/dialog_stack.h"
#include "failure/failure_report.h"
#include "host/main_host.h"
#include "localize/ui_text.h"
#include "msgbox/fm_msg.h"
#include "msgbox/message_box.h"
#include "progress/progress.h"
#include "status/ready_state.h"

namespace zk::testing {

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedStatus_ = statusHooks();
    savedDialog_ = dialogHooks();
    savedMsg_ = msgBoxHooks();
    savedFailure_ = failureHooks();
    savedText_ = uiTextSource();
    savedProgress_ = progressHooks();

    failureHooks().systemBox = [this](const QString&, const QString& text) { systemBoxes.push_back(text); };
    statusHooks().menuUpdateState = [this] { ++menuRefreshes; };
    statusHooks().windowAppIsActive = [this] { return appActive; };
    uiTextSource().textOr = [this](int32_t id, const QString& def) {
      const auto it = texts.find(id);
      return it == texts.end() ? def : it->second;
    };
    uiTextSource().textArgs = [this](int32_t id, const QString& a1, const QString& a2) {
      const auto it = texts.find(id);
      if (it == texts.end()) return QString();
      QString t = it->second;
      for (const QString& a : {a1, a2}) {
        const auto at = t.indexOf(QStringLiteral("%s"));
        if (at >= 0) t.replace(at, 2, a);
      }
      return t;
    };
    uiTextSource().ctrlSize = [this](int32_t id, std::array<int32_t, 4>& v) {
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
    statusHooks() = savedStatus_;
    dialogHooks() = savedDialog_;
    msgBoxHooks() = savedMsg_;
    failureHooks() = savedFailure_;
    uiTextSource() = savedText_;
    progressHooks() = savedProgress_;
    DialogStackReset();
  }

  // Runs `act` on the topmost dialog once it is on screen (and the stack is
  // `depth` deep when given). Gives up after three seconds, closing the
  // dialog, so a fault cannot hang the run.
  static void onTopDialog(std::function<void(QWidget*)> act, int depth = 0) {
    auto* timer = new QTimer;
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

  static FmMsg* asBox(QWidget* w) { return dynamic_cast<FmMsg*>(w); }

  std::unique_ptr<StatusHostWindow> host;
  std::map<int32_t, QString> texts;
  std::map<int32_t, std::vector<int32_t>> geometry;
  std::vector<QString> systemBoxes;
  int menuRefreshes = 0;
  bool appActive = true;

 private:
  StatusHooks savedStatus_;
  DialogHooks savedDialog_;
  MsgBoxHooks savedMsg_;
  FailureHooks savedFailure_;
  UiTextSource savedText_;
  ProgressHooks savedProgress_;
};

}  // namespace zk::testing
