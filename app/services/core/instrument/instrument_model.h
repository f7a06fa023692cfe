// The instrument models by the 16-bit code of their identity reply, as the
// link keeps it and the documents store it. Codes the identify step never
// yields (older models, found only in files) keep their number and belong to
// no family.
//
// Which family and generation a code belongs to is said here only, in the
// table of instrument_model.cpp; code elsewhere asks ModelFamilyOf and
// ModelGenerationOf rather than comparing codes or ranges of codes.
#pragma once

#include <cstdint>
#include <span>

namespace zk {

enum class InstrumentModel : int16_t {
  kNone = -1,
  kM41 = 7,
  kM42 = 8,
  kM41Firmware2 = 9,  // files only: an M41 with firmware 2.0 or later
  kM43 = 10,
  kP52 = 16,
  kP56 = 17,
  kP59 = 18,
  kP52B = 19,
  kP52C = 20,
  kP56B = 21,
  kP56C = 22,
  kP59B = 23,
  kP59C = 24,
  kP59Tomo = 25,
  kR31C = 26,
  kR32C = 27,
};

enum class ModelFamily {
  kOlder,  // codes outside the three families
  kM4x,    // M41, M42, M43
  kP5x,    // P52 to P59 TOMO
  kR3x,    // R31C, R32C
};

// The generations of the P5x and R3x, which differ in their screens, setups,
// waveform sources and firmware numbers.
enum class ModelGeneration {
  kNone,   // the M4x and the older codes
  kFirst,  // P52, P56, P59
  kNew,    // the B and C variants, the P59 TOMO, the R3x
};

ModelFamily ModelFamilyOf(InstrumentModel model);
ModelGeneration ModelGenerationOf(InstrumentModel model);
// The P5x and R3x families share their screens, replay memory and modes.
bool IsP5xOrR3x(InstrumentModel model);
// Every model the identify step yields, in the table's order: what a test
// or fuzz target that covers every model walks through.
std::span<const InstrumentModel> IdentifiableModels();

}  // namespace zk
