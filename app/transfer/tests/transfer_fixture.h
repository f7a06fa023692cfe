// Repeated transfers on a clock the test moves: the transfer state, its
// settings and the recording target start afresh, the link counts as
// connected, the main window's Stop command and run mode are the test's, and
// every pass of the wait for the next update moves the clock on by the time
// the wait asked for. A transfer is run the way the fetch commands run it.
#pragma once

#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "link/tests/connect_fixture.h"
#include "services/core/events/program_events.h"
#include "services/ui/host/main_host.h"
#include "services/ui/progress/progress.h"
#include "transfer/state/rec_target.h"
#include "transfer/state/transfer_hooks.h"
#include "transfer/state/transfer_state.h"
#include "zktest/fake_clock.h"

namespace zk::testing {

class TransferTest : public ConnectTest {
 protected:
  void SetUp() override {
    ConnectTest::SetUp();
    clockAt(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    linkState().connected = true;
    transferState() = TransferState{};
    for (int16_t kind = 0; kind < kTransferKinds; ++kind)
      transferSettingsTable()[static_cast<size_t>(kind)] = TransferDefaults(kind);
    recordingTarget() = RecordingTarget{};
    transfer_->menuStopState = [this] { return stopState; };
    QObject::connect(&programEvents(), &ProgramEvents::stopOffered, &listener, [this](bool offered) {
      stopState = offered ? kTransferStopOffered : kTransferStopIdle;
    });
    transfer_->interactive = [this] { return interactive; };
    hooks_->intervalSlice = [this](int32_t ms) {
      ++passes;
      noteInterval();
      clock_->advance(ms);
      if (onPass) onPass(passes);
    };
    hooks_->sleepMs = [this](int32_t ms) { clock_->advance(ms); };
    StatClearInterval();
    StatClearCounter();
  }
  void TearDown() override {
    transferState() = TransferState{};
    ConnectTest::TearDown();
  }

  void clockAt(const QDateTime& start) {
    clock_.reset();
    clock_.emplace(start);
  }
  void advance(int64_t ms) { clock_->advance(ms); }
  // The Stop command, as the main window takes it: only while offered.
  void pressStop() {
    if (stopState == kTransferStopOffered) stopState = kTransferStopRequested;
  }
  QTime now() const { return ClockNow().time(); }

  // Milliseconds since the first update began.
  struct Run {
    std::vector<int64_t> updateStarts;
    int itemsFetched = 0;
  };

  // The loop of a fetch command: `item(update, item)` fetches one item
  // (both from 1) and may move the clock or press Stop.
  Run run(int16_t kind, int16_t itemsPerUpdate, const std::function<void(int, int)>& item = {}) {
    Run r;
    MultransStart(kind, itemsPerUpdate);
    const QDateTime first = ClockNow();
    int update = 0;
    for (bool more = true; more;) {
      ++update;
      r.updateStarts.push_back(first.msecsTo(ClockNow()));
      counters << panels.panels()->panelText(4);
      stopStates.push_back(stopState);
      for (int i = 1; i <= itemsPerUpdate && more; ++i) {
        if (item) item(update, i);
        ++r.itemsFetched;
        more = MultransIsRunning();
      }
      // The recorders of a recording transfer, which end it when they fail.
      if (more && afterUpdate) more = afterUpdate(update);
      if (more) {
        more = MultransWaitNext();
        noteInterval();
      }
    }
    ProgressStop();
    MultransStop();
    return r;
  }

  // Panel 3 each time the wait looked at it, a value only when it changed.
  void noteInterval() {
    const QString shown = panels.panels()->panelText(3);
    if (!shown.isEmpty() && (intervals.isEmpty() || intervals.back() != shown)) intervals << shown;
  }

  StatusHostWindow panels;
  ScopedHooks<TransferHooks> transfer_{transferHooks()};
  int16_t stopState = kTransferStopIdle;
  // Hears the announcements while the test runs.
  QObject listener;
  bool interactive = true;
  int passes = 0;
  std::function<void(int pass)> onPass;
  std::function<bool(int update)> afterUpdate;
  QStringList intervals;
  QStringList counters;             // panel 4 as each update began
  std::vector<int16_t> stopStates;  // the Stop command as each update began

 private:
  std::optional<zk::test::FakeClock> clock_;
};

}  // namespace zk::testing
