/*
 * Pins the text form of a status: non-negative numbers get a leading space where negative ones
 * have their minus.
 */
#include <gtest/gtest.h>

#include "main/automation/dde_items.h"

namespace {

using namespace zk;

TEST(DdeItemsTest, StatusTextsKeepASignPlace) {
  EXPECT_EQ(DdeStatusText(0), " 0");
  EXPECT_EQ(DdeStatusText(25), " 25");
  EXPECT_EQ(DdeStatusText(-1), "-1");
}

}  // namespace
