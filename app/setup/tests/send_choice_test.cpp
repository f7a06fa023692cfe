// The send dialog's choice without its widgets: one window per memory, the
// active window's first, and only windows of the connected type.
#include <gtest/gtest.h>

#include "setup/dialogs/send_choice.h"

namespace zk {
namespace {

// Windows 11, 12, 13, ... with the targets given; window 13 does not fit.
SetupSendTable tableOf(std::initializer_list<int16_t> targets) {
  // Each row asks to be sent, so a tick missing later was taken away by SendChoice and not by the
  // table.
  SetupSendTable t;
  for (int16_t target : targets) {
    SetupSendRow& row = t.rows[std::size_t(t.count)];
    // Uses the count before it goes up: the first row is window 11, the third window 13.
    row.window = static_cast<int16_t>(11 + t.count);
    row.target = target;
    row.send = true;
    ++t.count;
  }
  return t;
}
// Refuses the third row of a table, whatever its target is.
bool fits(int16_t window) { return window != 13; }

std::vector<bool> ticks(const SendChoice& c) {
  std::vector<bool> out;
  for (int16_t i = 0; i < c.count(); ++i) out.push_back(c.send(i));
  return out;
}

// Rows sharing a target compete for one tick. The active window wins if it fits, otherwise the
// earliest row that fits: with targets 2, 5, 2 and window 13 active, window 11 keeps memory 2.
TEST(SendChoice, OneWindowIsTickedPerTargetTheActiveOneFirst) {
  using V = std::vector<bool>;
  struct Row {
    const char* what;
    std::initializer_list<int16_t> targets;
    int16_t active;
    V ticked;
  };
  const Row rows[] = {
      {"the older of two with one memory", {2, 2}, 0, V{true, false}},
      {"the active one of two", {2, 2}, 12, V{false, true}},
      {"a window that does not fit is never ticked", {4, 5, 2}, 0, V{true, true, false}},
      {"nor when it is the active one", {2, 5, 2}, 13, V{true, true, false}},
      {"targets the model has not go to the active setup", {0, 16, -3}, 0, V{true, false, false}},
  };
  for (const Row& r : rows) {
    const SendChoice c(tableOf(r.targets), 16, r.active, fits);
    EXPECT_EQ(ticks(c), r.ticked) << r.what;
  }
  // A model with 16 memories has targets 0 to 15, so 16 and -3 both become 0. Window 13's target
  // is corrected although it cannot be sent.
  const SendChoice clamped(tableOf({0, 16, -3}), 16, 0, fits);
  EXPECT_EQ(clamped.target(1), 0);
  EXPECT_EQ(clamped.target(2), 0);
}

// Ticking row 1 takes memory 2 from row 0. Giving row 0 memory 5 then ticks it again and unticks
// row 3, while row 1 keeps its tick.
TEST(SendChoice, TickingOrRetargetingUnticksTheOthersWithThatTarget) {
  SendChoice c(tableOf({2, 2, 0, 5}), 16, 0, fits);
  EXPECT_EQ(ticks(c), (std::vector<bool>{true, false, false, true}));
  EXPECT_TRUE(c.setSend(1, true));
  EXPECT_EQ(ticks(c), (std::vector<bool>{false, true, false, true}));
  EXPECT_TRUE(c.setTarget(0, 5)) << "choosing a memory ticks the window";
  EXPECT_EQ(ticks(c), (std::vector<bool>{true, true, false, false}));
  EXPECT_FALSE(c.setSend(2, true)) << "window 13 does not fit";
  // A refused change returns false and leaves the row as it was, with target 0.
  EXPECT_FALSE(c.setTarget(2, 7));
  EXPECT_FALSE(c.send(2));
  EXPECT_EQ(c.target(2), 0);

  SetupSendTable t = tableOf({2, 2, 0, 5});
  c.apply(t);
  // The table's count comes back as the number of rows to send, 2 here, not the 4 rows it was made
  // with.
  EXPECT_EQ(t.count, 2);
  EXPECT_TRUE(t.rows[0].send);
  EXPECT_EQ(t.rows[0].target, 5);
  EXPECT_TRUE(t.rows[1].send);
  EXPECT_FALSE(t.rows[2].send);
  EXPECT_FALSE(t.rows[3].send);
}

}  // namespace
}  // namespace zk
