/*
 * Works out a meter input's decade step, unit, dBm reference and auto-range flag from the raw
 * items of a setup. Input 0 takes its step from the range item that belongs to its function; for
 * another input the step already in the struct is carried through. The unit code read from the
 * input item can then shift that step, so the function branch has to run before the switch. The
 * short overload does the same with the setup held in the shared link run state.
 */
#include "link/commands/meter/meter_range.h"

#include <array>
#include <cmath>

#include "link/commands/link_run_state.h"
#include "link/commands/setup/setup_items.h"
#include "services/core/binding/zkbase_exports.h"

namespace zk {
namespace {

// Setup items of the meter inputs.
constexpr int16_t kItemInputA = 11;
constexpr int16_t kItemFunctionA = 12;
constexpr int16_t kItemRangeA = 14;
constexpr int16_t kItemOhmRangeA = 15;
constexpr int16_t kItemCapRangeA = 16;
constexpr int16_t kItemInputB = 21;
constexpr int16_t kItemFunctionB = 22;
constexpr int16_t kItemAutoRange = 115;
constexpr uint8_t kAutoA = 1;
constexpr uint8_t kAutoB = 2;
// Function byte k: resistance, capacitance.
constexpr uint8_t kFunctionOhm = 3;
constexpr uint8_t kFunctionCapacitance = 5;
constexpr uint8_t kInputLowOhm = 16;
// Dbm references of the second code.
constexpr uint8_t kDbm50 = 15;
constexpr uint8_t kDbm600 = 16;

// An instrument number of three bytes at the item's start.
double numberOf(const ByteArray& item) {
  // Missing bytes read as 0, so the decoder gets three readable bytes even when the item is absent
  // or short.
  const std::array<uint8_t, 3> bytes{GeneralBytesAt(item, 0), GeneralBytesAt(item, 1),
                                     GeneralBytesAt(item, 2)};
  return libzkbase::GenBinStrToSingle(bytes.data());
}

// The first threshold the value lies below gives the step: -2, -1, ... 4.
int16_t stepBelow(double v, double firstThreshold) {
  double threshold = firstThreshold;
  for (int16_t step = -2; step < 4; ++step, threshold *= 10) {
    // The test is strict: a value equal to a threshold takes the next step, and one past all six
    // thresholds gives 4.
    if (v < threshold) return step;
  }
  return 4;
}

}  // namespace

void InstrMeterRangeFromSetup(const ByteArray& setup, int16_t input, MeterRange& range) {
  const uint8_t f = GeneralBytesAt(InstrSetupItem(setup, kItemAutoRange), 0);
  const ByteArray inputItem = InstrSetupItem(setup, input == 0 ? kItemInputA : kItemInputB);
  const ByteArray functionItem = InstrSetupItem(setup, input == 0 ? kItemFunctionA : kItemFunctionB);
  const uint8_t u = GeneralBytesAt(inputItem, 0);
  if (input == 0) {
    const uint8_t k = GeneralBytesAt(functionItem, 2);
    if (k == kFunctionOhm) {
      // A value of 300 is not below 50 (step -2) but is below 500, so the step is -1.
      range.step =
          u == kInputLowOhm ? int16_t{-1} : stepBelow(numberOf(InstrSetupItem(setup, kItemOhmRangeA)), 50);
    } else if (k == kFunctionCapacitance) {
      range.step = stepBelow(numberOf(InstrSetupItem(setup, kItemCapRangeA)) * 1e9, 50);
    } else {
      // With 0.8 in the item, v is about 0.1, which first lies below the threshold 0.5: step 0.
      // With u at 10 the same item gives about 1, below 5: step 1.
      double v = numberOf(InstrSetupItem(setup, kItemRangeA)) / 8;
      if (u == 8) v *= 1000;
      if (u == 9) v *= 100;
      if (u == 10) v *= 10;
      range.step = stepBelow(v, 0.005);
    }
    range.autoRange = (f & kAutoA) != 0;
  } else {
    // The step is not set here, yet the switch below can still add to it, so the caller puts the
    // intended start value into the struct before each call.
    range.autoRange = (f & kAutoB) != 0;
  }
  switch (u) {
    case 1:
    case 2:
      range.unit = 1;
      break;
    case 3:
      range.unit = 2;
      range.step = static_cast<int16_t>(range.step + 1);
      break;
    case 4:
      range.unit = 3;
      range.step = static_cast<int16_t>(range.step + 2);
      break;
    case 5:
      range.unit = 4;
      range.step = static_cast<int16_t>(range.step + 3);
      break;
    default:
      range.unit = u;
      break;
  }
  const uint8_t c = GeneralBytesAt(functionItem, 1);
  range.second = c == kDbm50 ? int16_t{5} : c == kDbm600 ? int16_t{6} : int16_t{-1};
}

void InstrMeterRangeFromSetup(int16_t input, MeterRange& range) {
  InstrMeterRangeFromSetup(linkRunState().actualSetup, input, range);
}

}  // namespace zk
