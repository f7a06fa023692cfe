/*
 * Checks the text of failure reports and the way RunProcedure turns an exception into one. The
 * reports are caught in systemBoxes instead of being shown, and RunProcedure tells by its result
 * whether the body ran through.
 */
#include "services/core/failure/failure_report.h"

#include <new>
#include <stdexcept>

#include "services/core/errors/run_error.h"
#include "services/ui/status/run_procedure.h"
#include "zktest/screen_fixture.h"

namespace zk::testing {
namespace {

using FailureReportTest = ScreenTest;

TEST_F(FailureReportTest, TheReportHoldsItsPartsInOrder) {
  MsgProgramFailure("WvDraw", 6);
  ASSERT_EQ(systemBoxes.size(), 1u);
  EXPECT_EQ(systemBoxes[0], "Program Failure: WvDraw( )\rError = 6\r -> Overflow");
  MsgOutOfMemory();
  EXPECT_EQ(systemBoxes[1], "Insufficient memory.");
}

TEST_F(FailureReportTest, AnExceptionInATopLevelProcedureIsReportedUnderItsName) {
  const struct {
    std::function<void()> body;
    // A RunError keeps its number and text, bad_alloc gives the memory message without a procedure
    // name, and out_of_range, which carries no number, is reported under 51.
    const char* report;
  } cases[] = {
      {[] { throw RunError(53, "File not found"); },
       "Program Failure: SpCalc1( )\rError = 53\r -> File not found"},
      {[] { throw std::bad_alloc(); }, "Insufficient memory."},
      {[] { throw std::out_of_range("index 9"); }, "Program Failure: SpCalc1( )\rError = 51\r -> index 9"},
  };
  for (const auto& c : cases) {
    systemBoxes.clear();
    EXPECT_FALSE(RunProcedure("SpCalc1", c.body));
    ASSERT_EQ(systemBoxes.size(), 1u);
    EXPECT_EQ(systemBoxes[0], c.report);
  }
  systemBoxes.clear();
  EXPECT_TRUE(RunProcedure("SpCalc1", [] {}));
  EXPECT_TRUE(systemBoxes.empty());
}

TEST_F(FailureReportTest, ACommandThatFailsHalfWayLeavesTheProgramReady) {
  StatSetBusy();  // an outer command
  RunProcedure("MenuCommand", [] {
    StatSetBusy();
    StatSetBusy();
    throw RunError(6, "Overflow");
  });
  // The depth is 3 at the throw and falls back to 1, its value on entry, so the outer command's
  // single StatSetReady is enough.
  EXPECT_EQ(StatBusyDepth(), 1);
  EXPECT_FALSE(StatIsReady());
  StatSetReady();
  EXPECT_TRUE(StatIsReady());
}

}  // namespace
}  // namespace zk::testing
