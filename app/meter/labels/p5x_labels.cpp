#include "meter/labels/p5x_labels.h"

#include <algorithm>
#include <initializer_list>
#include <span>

#include "link/comm/link_state.h"
#include "link/commands/meter/unit_texts.h"
#include "link/commands/status/status_reply.h"
#include "meter/labels/labels_text_ids.h"
#include "services/core/texts/lang.h"

namespace zk {
namespace {

using namespace labels_text;

constexpr int16_t kModeRecorded = 3;
constexpr int16_t kModeLogger = 10;
constexpr int16_t kModeMeterSecond = 12;

// One function of a run of labels: the units it takes, each the next id, and
// how far its readings reach (see meter/data/unit_bounds.h) in any unit, or
// only in the units it takes.
struct FunctionUnits {
  int16_t function;
  std::initializer_list<int16_t> units;
  ReadingReach reach = ReadingReach::kOne;
  bool reachInItsUnitsOnly = false;
};

// Searches a run of consecutive ids from `first`; 0 when the pair is not in it.
TextId idInRun(TextId first, std::span<const FunctionUnits> run, int16_t function, int16_t unit) {
  TextId id = first;
  for (const FunctionUnits& f : run) {
    for (int16_t u : f.units) {
      if (f.function == function && u == unit) return id;
      ++id;
    }
  }
  return 0;
}

// The functions of one input in scope and logger mode, whose labels are a run
// of 33 ids. They name every function whose readings reach further or less
// far than one reading of their unit, in every mode.
constexpr FunctionUnits kInputFunctions[] = {
    {1, {1, 2, 12, 13, 15, 16, 17}},
    {2, {1, 2, 15, 16, 17}},
    {3, {1, 2, 15, 16, 17}},
    {4, {1, 2}, ReadingReach::kTwo},  // peak to peak
    {5, {1, 2}},
    {6, {1, 2}},
    {9, {14}, ReadingReach::kDutyCycle},
    {10, {14}, ReadingReach::kDutyCycle},
    {11, {10}},
    {12, {7}},
    {13, {7}},
    {14, {11}, ReadingReach::kPhase},
    {18, {20}},
    {19, {21}},
    {20, {4}},
    // In volts, function 26 is the PWM reading.
    {26, {0}, ReadingReach::kPowerFactor, true},
};

TextId inputRun(TextId first, int16_t function, int16_t unit) {
  return idInRun(first, kInputFunctions, function, unit);
}

// The main reading of the meter modes: 11 ids, the last two only when
// `withExtras`.
TextId meterRun(TextId first, int16_t function, int16_t unit, bool withExtras) {
  static constexpr FunctionUnits meterFunctions[] = {
      {1, {1, 2, 3, 12, 13}}, {2, {1, 2}}, {3, {1, 2}}, {15, {1}}, {16, {3}}};
  const TextId id = idInRun(first, meterFunctions, function, unit);
  return withExtras || id < first + 9 ? id : TextId{0};
}

TextId scopeInput(int16_t readingId, int16_t function, int16_t unit) {
  if (function == 25 && unit == 1) return kScopeMean;
  if (function == 26 && unit == 1) return kScopePwm;
  if (function == 32 && unit == 1) return readingId == 11 ? kPeakValueA : kPeakValueB;
  return inputRun(readingId == 11 ? kScopeInputA : kScopeInputB, function, unit);
}

// Readings 31, 41, 53, 54, 55 and 61 in scope mode.
TextId scopeMath(int16_t readingId, int16_t function, int16_t unit) {
  constexpr int16_t readings[] = {31, 41, 53, 54, 55, 61};
  if (readingId == 31 && function == 26 && unit == 1) return kScopePwm;
  if (readingId == 61 && unit == 7) {
    if (function == 33) return kScopeRiseTime;
    if (function == 34) return kScopeFallTime;
  }
  if (function != 0) return 0;
  for (int k = 0; k < 6; ++k) {
    if (readings[k] != readingId) continue;
    const TextId first = TextId(kFirstScopeMath + 4 * k);
    switch (unit) {
      case 1:
        return first;
      case 2:
        return first + 1;
      case 4:
        return TextId(kFirstMathPower + k);
      case 12:
        return first + 2;
      case 13:
        return first + 3;
      default:
        return 0;
    }
  }
  return 0;
}

TextId labelInMode(int16_t mode, int16_t readingId, int16_t function, int16_t unit) {
  switch (mode) {
    case kModeScope:
      if (readingId == 11 || readingId == 21) return scopeInput(readingId, function, unit);
      if (readingId == 71) return function == 0 && unit == 7 ? kScopeTime : TextId{0};
      return scopeMath(readingId, function, unit);
    case kModeMeter:
      if (readingId == 11) return meterRun(kMeterMain, function, unit, true);
      if (readingId == 19) return meterRun(kMeterSecond, function, unit, false);
      return 0;
    case kModeRecorded:
      return readingId >= 101 && readingId <= 118 ? TextId(kFirstRecorded + readingId - 101) : TextId{0};
    case kModeLogger:
      if (readingId == 11) return inputRun(kLoggerInputA, function, unit);
      if (readingId == 21) return inputRun(kLoggerInputB, function, unit);
      return 0;
    case kModeMeterSecond:
      return readingId == 11 ? meterRun(kMode12Main, function, unit, true) : TextId{0};
    default:
      return 0;
  }
}

bool isSecondDisplay(int16_t id) {
  return id == 31 || id == 41 || (id >= 53 && id <= 55) || id == 61 || id == 71;
}

// Labels with the common input that take no prefix: the power readings.
bool isPowerLabel(TextId id) {
  const auto in = [id](TextId low, TextId high) { return id >= low && id <= high; };
  return in(17731, 17734) || in(17764, 17767) || in(17844, 17847) || in(17877, 17880);
}

}  // namespace

ReadingReach MetReachP5x(int16_t readingId, int16_t function, int16_t unit) {
  for (const FunctionUnits& f : kInputFunctions) {
    if (f.function != function) continue;
    const bool inItsUnits = std::find(f.units.begin(), f.units.end(), unit) != f.units.end();
    if (f.reach != ReadingReach::kOne && (inItsUnits || !f.reachInItsUnitsOnly)) return f.reach;
  }
  // A-B, A+B and the three formulas of the inputs span two readings.
  if (readingId == 31 || readingId == 41 || (readingId >= 53 && readingId <= 55)) return ReadingReach::kTwo;
  return ReadingReach::kOne;
}

TextId MetLabelIdP5x(int16_t mode, int16_t readingId, int16_t function, int16_t unit) {
  const TextId id = labelInMode(mode, readingId, function, unit);
  // Those readings exist only on the B and C variants, the TOMO and the R3x.
  const InstrumentModel model = linkState().model;
  const bool firstGeneration = ModelGenerationOf(model) == ModelGeneration::kFirst;
  if (firstGeneration &&
      (id == kPeakValueA || id == kPeakValueB || id == kScopeRiseTime || id == kScopeFallTime))
    return 0;
  return id;
}

void MetPrefixP5x(ReadingRecord& r, int16_t mode, TextId labelId, int16_t input, int16_t unit) {
  if (mode == kModeScope || mode == kModeLogger) {
    const TextId first = r.readingId == 11 ? kPrefixInputA : r.readingId == 21 ? kPrefixInputB : TextId{0};
    TextId second = 0;
    if (input == 1) second = kPrefixA;
    if (input == 2) second = kPrefixB;
    if (input == 21) second = kPrefixExternal;
    if (input == 12 && !isPowerLabel(labelId))
      second = isSecondDisplay(r.readingId) ? kPrefixCommonMath : kPrefixCommon;
    if (first != 0 || second != 0) {
      QString prefix = first != 0 ? LangText(first) : QString();
      if (first != 0 && second != 0) prefix += LangText(kPrefixJoin);
      if (second != 0) prefix += LangText(second);
      r.label = prefix + LangText(kPrefixEnd) + r.label;
    }
  }
  r.unitText = InstrUnitText(unit);
  r.shortLabel = r.label;
}

bool MetSelectableP5x(int16_t mode, int16_t id) {
  switch (mode) {
    case kModeScope:
      return id == 11 || id == 21 || isSecondDisplay(id);
    case kModeMeter:
      return id == 11 || id == 19;
    case kModeLogger:
      return id == 11 || id == 21;
    case kModeMeterSecond:
      return id == 11;
    default:
      return false;
  }
}

}  // namespace zk
