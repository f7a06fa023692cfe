#include "services/core/instrument/instrument_model.h"

#include <gtest/gtest.h>

namespace {

using zk::InstrumentModel;
using zk::ModelFamily;

TEST(InstrumentModel, EachCodeBelongsToItsFamily) {
  const struct {
    int16_t code;
    ModelFamily family;
  } cases[] = {
      {7, ModelFamily::kM4x},   {8, ModelFamily::kM4x},    {10, ModelFamily::kM4x},
      {16, ModelFamily::kP5x},  {19, ModelFamily::kP5x},   {25, ModelFamily::kP5x},
      {26, ModelFamily::kR3x},  {27, ModelFamily::kR3x},   {-1, ModelFamily::kOlder},
      {9, ModelFamily::kOlder}, {15, ModelFamily::kOlder}, {28, ModelFamily::kOlder},
      {0, ModelFamily::kOlder}, {11, ModelFamily::kOlder},
  };
  for (const auto& c : cases) {
    const auto model = static_cast<InstrumentModel>(c.code);
    EXPECT_EQ(zk::ModelFamilyOf(model), c.family) << c.code;
    EXPECT_EQ(zk::IsP5xOrR3x(model), c.code >= 16 && c.code <= 27) << c.code;
  }
}

}  // namespace
