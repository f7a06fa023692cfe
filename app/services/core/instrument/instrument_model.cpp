/*
 * Answers questions about a model from one table. Family and generation are looked up through
 * factsOf, and the list of identifiable models is copied from the same rows at compile time, so a
 * new row reaches all of them.
 */
#include "services/core/instrument/instrument_model.h"

#include <array>

namespace zk {
namespace {

// One row of kModels. The table's length is written out, so adding a row means raising that number
// too, or the table no longer compiles.
struct ModelFacts {
  InstrumentModel model;
  ModelFamily family;
  ModelGeneration generation;
};

// Every model the identify step yields; a new model is a row here.
// clang-format off
constexpr std::array<ModelFacts, 15> kModels{{
    {InstrumentModel::kM41,     ModelFamily::kM4x, ModelGeneration::kNone},
    {InstrumentModel::kM42,     ModelFamily::kM4x, ModelGeneration::kNone},
    {InstrumentModel::kM43,     ModelFamily::kM4x, ModelGeneration::kNone},
    {InstrumentModel::kP52,     ModelFamily::kP5x, ModelGeneration::kFirst},
    {InstrumentModel::kP56,     ModelFamily::kP5x, ModelGeneration::kFirst},
    {InstrumentModel::kP59,     ModelFamily::kP5x, ModelGeneration::kFirst},
    {InstrumentModel::kP52B,    ModelFamily::kP5x, ModelGeneration::kNew},
    {InstrumentModel::kP52C,    ModelFamily::kP5x, ModelGeneration::kNew},
    {InstrumentModel::kP56B,    ModelFamily::kP5x, ModelGeneration::kNew},
    {InstrumentModel::kP56C,    ModelFamily::kP5x, ModelGeneration::kNew},
    {InstrumentModel::kP59B,    ModelFamily::kP5x, ModelGeneration::kNew},
    {InstrumentModel::kP59C,    ModelFamily::kP5x, ModelGeneration::kNew},
    {InstrumentModel::kP59Tomo, ModelFamily::kP5x, ModelGeneration::kNew},
    {InstrumentModel::kR31C,    ModelFamily::kR3x, ModelGeneration::kNew},
    {InstrumentModel::kR32C,    ModelFamily::kR3x, ModelGeneration::kNew},
}};
// clang-format on

constexpr std::array<InstrumentModel, kModels.size()> kModelCodes = [] {
  // Filled from the rows in their order, so this list cannot drift from the table.
  std::array<InstrumentModel, kModels.size()> codes{};
  for (std::size_t i = 0; i < kModels.size(); ++i) codes[i] = kModels[i].model;
  return codes;
}();

// Gives null for a code without a row, such as kNone or kM41Firmware2; callers must test for it. A
// pointer it does return stays valid for the whole run, as the table is static.
const ModelFacts* factsOf(InstrumentModel model) {
  for (const ModelFacts& f : kModels) {
    if (f.model == model) return &f;
  }
  return nullptr;
}

}  // namespace

// Code 9 gives kOlder although its neighbours 8 and 10 give kM4x, so a range of codes cannot stand
// in for this lookup.
ModelFamily ModelFamilyOf(InstrumentModel model) {
  const ModelFacts* f = factsOf(model);
  return f ? f->family : ModelFamily::kOlder;
}

// kNone comes back both for the M4x rows and for codes without a row; only the family tells these
// apart.
ModelGeneration ModelGenerationOf(InstrumentModel model) {
  const ModelFacts* f = factsOf(model);
  return f ? f->generation : ModelGeneration::kNone;
}

// A code without a row counts as kOlder and so gives false.
bool IsP5xOrR3x(InstrumentModel model) {
  const ModelFamily family = ModelFamilyOf(model);
  return family == ModelFamily::kP5x || family == ModelFamily::kR3x;
}

// The span views the static array without copying it, so callers may keep it.
std::span<const InstrumentModel> IdentifiableModels() { return kModelCodes; }

}  // namespace zk
