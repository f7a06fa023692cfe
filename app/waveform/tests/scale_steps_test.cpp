// The step sequences: decades 1-2-5 and 1-2-4, the twofold sequence of an
// odd division count, time steps up to weeks, the cap between two steps,
// rounding to a step, and values no sequence reaches.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "waveform/data/scale_steps.h"
#include "zktest/program_folder.h"

namespace {

using namespace zk;

class ScaleSteps : public ::testing::Test {
 protected:
  void SetUp() override { zk::test::useProgramFolder(); }
};

struct StepCase {
  const char* what;
  double v;
  double cap;
  int16_t kind;
  int16_t e;
  bool twofold;
  double above;
};

TEST_F(ScaleSteps, StepAboveFollowsItsSequence) {
  // clang-format off
  const StepCase cases[] = {
      {"2 in 1-2-5", 2, 0, 1, 0, false, 5},
      {"5 in 1-2-5", 5, 0, 1, 0, false, 10},
      {"3 in 1-2-5", 3, 0, 1, 0, false, 5},
      {"0.7 in 1-2-5", 0.7, 0, 1, -1, false, 1},
      {"2 in 1-2-4", 2, 0, 2, 0, false, 4},
      {"4 in 1-2-4", 4, 0, 2, 0, false, 10},
      {"twofold 2", 2, 0, 1, 0, true, 10},
      {"twofold 10", 10, 0, 1, 0, true, 20},
      {"twofold 20", 20, 0, 1, 0, true, 50},
      {"twofold 50", 50, 0, 1, 0, true, 100},
      {"time 60", 60, 0, 3, 0, false, 120},
      {"time 345600", 345600, 0, 3, 0, false, 604800},
      {"time one week", 604800, 0, 3, 0, false, 2 * 604800},
      {"time below 1 uses decades", 0.3, 0, 3, -1, false, 0.5},
      {"cap between 0.2 and 0.5", 0.2, 0.25, 1, -2, false, 0.25},
      {"cap below the value caps nothing", 0.2, 0.1, 1, -2, false, 0.5},
      {"below the smallest step", 0.001, 0, 1, -1, false, 0.1},
      {"negative values by magnitude", -2, 0, 1, 0, false, 5},
      {"millivolts", 0.002, 0, 1, -3, false, 0.005},
  };
  // clang-format on
  for (const StepCase& c : cases)
    EXPECT_DOUBLE_EQ(WavScaleStepAbove(c.v, c.cap, c.kind, c.e, c.twofold), c.above) << c.what;
}

TEST_F(ScaleSteps, StepBelowAndRounding) {
  EXPECT_DOUBLE_EQ(WavScaleStepBelow(10, 0, 1, 0, false), 5);
  EXPECT_DOUBLE_EQ(WavScaleStepBelow(86400, 0, 3, 0, false), 28800);
  EXPECT_DOUBLE_EQ(WavScaleStepBelow(0.5, 0, 1, -2, false), 0.2);
  EXPECT_DOUBLE_EQ(WavScaleRoundStep(20, 0, 1, 0, false), 20);
  EXPECT_DOUBLE_EQ(WavScaleRoundStep(21, 0, 1, 0, false), 50);
  EXPECT_DOUBLE_EQ(WavScaleRoundStep(0.004, 0, 2, -3, false), 0.004);
  EXPECT_DOUBLE_EQ(WavScaleRoundStep(7200, 0, 3, 0, false), 7200);
}

// Values from damaged files or a division by a zero scale: every answer is
// finite and comes back at once.
TEST_F(ScaleSteps, ValuesNoSequenceReachesGiveAFiniteStep) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double v : {inf, -inf, nan, 0.0, 1e300, 1e-300}) {
    for (int16_t kind : {1, 2, 3}) {
      for (int16_t e : {int16_t{0}, int16_t{-3}, int16_t{32767}, int16_t{-32767}}) {
        EXPECT_TRUE(std::isfinite(WavScaleStepAbove(v, 0, kind, e, false))) << v << " " << kind << " " << e;
        EXPECT_TRUE(std::isfinite(WavScaleStepBelow(v, 0, kind, e, true))) << v << " " << kind << " " << e;
        EXPECT_TRUE(std::isfinite(WavScaleRoundStep(v, nan, kind, e, false))) << v << " " << kind << " " << e;
      }
    }
  }
}

}  // namespace
