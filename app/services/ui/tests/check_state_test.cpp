/*
 * Sets a check box on and off through the helpers and reads each value back.
 */
#include "services/ui/controls/check_state.h"

#include <gtest/gtest.h>

#include <QCheckBox>

namespace {

TEST(ProgramHelpers, CheckBoxValue) {
  QCheckBox box;
  zk::GeneralSetCheck(box, true);
  EXPECT_TRUE(zk::GeneralGetCheck(box));
  zk::GeneralSetCheck(box, false);
  EXPECT_FALSE(zk::GeneralGetCheck(box));
}

}  // namespace
