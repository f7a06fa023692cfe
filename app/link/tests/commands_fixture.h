// The link on a simulated instrument of a given model, for the tests of the
// instrument commands: the model as the identify would have set it, the
// commands' own state put back after each test, and the pauses they take
// recorded (pauses of a second or more are not waited for).
#pragma once

#include <string>
#include <vector>

#include "link/commands/link_run_state.h"
#include "link/tests/link_fixture.h"

namespace zk::testing {

// Faults of one command.
inline sim::Fault refusing(char digit) {
  sim::Fault f;
  f.refuse = digit;
  return f;
}
inline sim::Fault busyInstrument() {
  sim::Fault f;
  f.busy = true;
  return f;
}

class CommandTest : public SimLinkTest {
 protected:
  void SetUp() override {
    SimLinkTest::SetUp();
    hooks_->intervalSlice = [this](int32_t ms) {
      pauses.push_back(ms);
      if (ms < kLongPause) LinkWaitFor(ms);
    };
  }
  void TearDown() override {
    linkRunState() = LinkRunState{};
    SimLinkTest::TearDown();
  }

  // Starts the model's instrument and connects to it at its rate.
  void startModel(int16_t model, bool paced = true, const std::string& firmware = "") {
    start(sim::profileFor(model, firmware));
    sim->setPacing(paced);
    linkState().model = static_cast<InstrumentModel>(model);
  }

  sim::Content& content() { return sim->profile().content; }
  // The pauses of a second or more that were taken.
  std::vector<int32_t> longPauses() const {
    std::vector<int32_t> out;
    for (int32_t ms : pauses) {
      if (ms >= kLongPause) out.push_back(ms);
    }
    return out;
  }
  // Whether the program obeyed XON/XOFF while it sent each command.
  std::vector<std::pair<std::string, bool>> flowByCommand() const {
    std::vector<std::pair<std::string, bool>> out;
    for (const sim::LogEntry& e : sim->log()) out.emplace_back(e.command, e.outputFlow);
    return out;
  }

  static constexpr int32_t kLongPause = 1000;
  std::vector<int32_t> pauses;
};

}  // namespace zk::testing
