/*
 * Checks how model codes are sorted into families and generations, using a list of expected
 * results written out by hand. A second test compares the list of identifiable models with the
 * codes that have a family, so the two cannot drift apart unnoticed. Codes without a family of
 * their own, negative ones included, count as kOlder with no generation.
 */
#include "services/core/instrument/instrument_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using zk::InstrumentModel;
using zk::ModelFamily;
using zk::ModelGeneration;

TEST(InstrumentModel, EachCodeBelongsToItsFamilyAndGeneration) {
  // The gaps and borders matter here: 9 lies between two kM4x codes and is still kOlder, and 15
  // and 28 lie just outside the range 16 to 27.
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

// What walks every model walks the table: each code with a family, once.
TEST(InstrumentModel, TheIdentifiableModelsAreTheTablesRows) {
  std::vector<int16_t> withFamily;
  // The upper bound leaves room above 27, the highest code with a family in the cases above; a
  // model with a code over 64 needs a larger bound.
  for (int16_t code = -1; code <= 64; ++code) {
    if (zk::ModelFamilyOf(static_cast<InstrumentModel>(code)) != ModelFamily::kOlder)
      withFamily.push_back(code);
  }
  std::vector<int16_t> listed;
  for (const InstrumentModel m : zk::IdentifiableModels()) listed.push_back(static_cast<int16_t>(m));
  // The codes in withFamily are already ascending, so sorting the other list makes the two
  // comparable. Duplicates stay in, so a model listed twice fails.
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, withFamily);
}

}  // namespace
