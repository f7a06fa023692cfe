// Connecting to the simulated instrument through the real connect: the
// instrument is plugged in on the test port, the link starts closed, and the
// dialogs that come up are answered by the test.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "link/connect/connection.h"
#include "link/dialogs/connect_commands.h"
#include "link/tests/link_fixture.h"
#include "services/ui/dialogs/dialog_stack.h"

namespace zk::testing {

class ConnectTest : public SimLinkTest {
 protected:
  void SetUp() override {
    SimLinkTest::SetUp();
    hooks_->connect = InstrConnect;
    hooks_->disconnect = InstrDisconnect;
  }
  void TearDown() override {
    DialogStackReset();
    SimLinkTest::TearDown();
  }

  // The instrument on the test port; nothing is opened yet.
  void plug(sim::Profile profile) {
    driver.reset();
    sim = std::make_unique<sim::Instrument>(std::move(profile));
    driver = std::make_unique<sim::SimDriver>(*sim);
    ASSERT_EQ(libzkbase::ComPortOverride(kTestPort, sim->path().c_str()), 0);
  }

  // What the instrument heard, one entry per command: the program's rate and
  // the command; a run of bytes sent at a rate it does not listen at shows
  // as one "?" per byte. An attempt at a wrong rate is two bytes (the
  // wake-up CR and the empty command), at the right rate the empty command
  // twice, "ID" and "IS".
  std::vector<std::string> wire() const {
    std::vector<std::string> out;
    for (const sim::LogEntry& e : sim->log()) {
      out.push_back(std::to_string(e.rate) + " " +
                    (e.understood ? e.command : std::string(e.command.size(), '?')));
    }
    return out;
  }

  // Runs `act` on the topmost dialog once one of type T is on top; gives up
  // (and fails) after `limitMs`.
  template <typename T>
  void onDialog(std::function<void(T*)> act, int limitMs = 60000) {
    auto* timer = new QTimer;
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(timer, &QTimer::timeout, [timer, started, act, limitMs] {
      auto* top = dynamic_cast<T*>(DialogStackTop());
      if (top != nullptr && top->isVisible()) {
        timer->stop();
        timer->deleteLater();
        act(top);
      } else if (started->elapsed() > limitMs) {
        timer->stop();
        timer->deleteLater();
        ADD_FAILURE() << "the dialog did not come up";
      }
    });
    timer->start(5);
  }
};

}  // namespace zk::testing
