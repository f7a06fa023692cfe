#include "services/core/instrument/instrument_model.h"

#include <gtest/gtest.h>

namespace {

using zk::InstrumentModel;
using zk::ModelFamily;
using zk::ModelGeneration;

TEST(InstrumentModel, EachCodeBelongsToItsFamilyAndGeneration) {
  const struct {
    int16_t code;
    ModelFamily family;
    ModelGeneration generation;
  } cases[] = {
      {7, ModelFamily::kM4x, ModelGeneration::kNone},    {8, ModelFamily::kM4x, ModelGeneration::kNone},
      {10, ModelFamily::kM4x, ModelGeneration::kNone},   {16, ModelFamily::kP5x, ModelGeneration::kFirst},
      {17, ModelFamily::kP5x, ModelGeneration::kFirst},  {18, ModelFamily::kP5x, ModelGeneration::kFirst},
      {19, ModelFamily::kP5x, ModelGeneration::kNew},    {21, ModelFamily::kP5x, ModelGeneration::kNew},
      {24, ModelFamily::kP5x, ModelGeneration::kNew},    {25, ModelFamily::kP5x, ModelGeneration::kNew},
      {26, ModelFamily::kR3x, ModelGeneration::kNew},    {27, ModelFamily::kR3x, ModelGeneration::kNew},
      {-1, ModelFamily::kOlder, ModelGeneration::kNone}, {9, ModelFamily::kOlder, ModelGeneration::kNone},
      {15, ModelFamily::kOlder, ModelGeneration::kNone}, {28, ModelFamily::kOlder, ModelGeneration::kNone},
      {0, ModelFamily::kOlder, ModelGeneration::kNone},  {11, ModelFamily::kOlder, ModelGeneration::kNone},
  };
  for (const auto& c : cases) {
    const auto model = static_cast<InstrumentModel>(c.code);
    EXPECT_EQ(zk::ModelFamilyOf(model), c.family) << c.code;
    EXPECT_EQ(zk::ModelGenerationOf(model), c.generation) << c.code;
    EXPECT_EQ(zk::IsP5xOrR3x(model), c.code >= 16 && c.code <= 27) << c.code;
  }
}

}  // namespace
