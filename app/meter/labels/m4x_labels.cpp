/*
 * Turns the numeric codes of one reading into its label, unit text, display format, reach and
 * short label. Two compile-time tables, one for each decoder, give the label, format and reach to
 * start from by function code; the unit, the reading number and the input then change them in
 * turn. Some steps replace the label and others add to it, so their order decides the result. The
 * decoders expect readingId to be set beforehand.
 */
#include "meter/labels/m4x_labels.h"

#include <array>

#include "link/comm/link_state.h"
#include "link/commands/meter/unit_texts.h"
#include "meter/data/reading_format.h"
#include "meter/labels/labels_text_ids.h"
#include "services/core/texts/lang.h"

namespace zk {
namespace {

using namespace labels_text;

// A function's label and layout, and how far its readings reach (see
// meter/data/unit_bounds.h): written once, where the function is named.
struct FunctionLabel {
  TextId label = 0;  // 0: the blank label
  int16_t format = 10;
  ReadingReach reach = ReadingReach::kOne;
};

// Codes 0 to 40 index the table directly; entry 0 is left at its defaults, which give the blank
// label.
constexpr int kFunctions = 41;
using FunctionTable = std::array<FunctionLabel, kFunctions>;

// Functions 1 to 15 of both families.
constexpr void commonFunctions(FunctionTable& t) {
  constexpr int16_t formats[] = {268, 11, 10, 14, 270, 270, 10, 10, 4, 4, 2, 5, 5, 271, 9};
  // Assigning a whole entry sets its reach back to kOne, so the reaches below must come after this
  // loop. Function 4, for example, gets the id kFirstFunction + 3 and formats[3], which is 14.
  for (int f = 1; f <= 15; ++f) t[std::size_t(f)] = {TextId(kFirstFunction + f - 1), formats[f - 1]};
  // Peak to peak spans two readings.
  t[4].reach = ReadingReach::kTwo;
  t[9].reach = ReadingReach::kDutyCycle;
  t[14].reach = ReadingReach::kPhase;
}

constexpr FunctionTable m4xFunctions() {
  FunctionTable t{};
  commonFunctions(t);
  for (int f = 37; f <= 39; ++f)
    t[std::size_t(f)] = {TextId(kFirstPowerFunction + f - 37), 8, ReadingReach::kProduct};
  t[40] = {TextId(kFirstPowerFunction + 3), 8, ReadingReach::kPowerFactor};
  return t;
}

constexpr FunctionTable m43Functions() {
  FunctionTable t{};
  commonFunctions(t);
  // Replaces the whole common entry, so the reach has to be given again, and commonFunctions must
  // have run first.
  t[14] = {kPhase, 15, ReadingReach::kPhase};
  t[16] = {kDiode, 270};
  t[17] = {17954, 14};
  t[18] = {17955, 14};
  for (int f = 19; f <= 22; ++f) t[std::size_t(f)] = {TextId(17956 + f - 19), 10};
  t[22].reach = ReadingReach::kDutyCycle;
  t[23] = {17960, 2, ReadingReach::kRatio};
  t[24] = {17961, 11, ReadingReach::kPhase};
  t[25] = {17962, 11, ReadingReach::kPhase};
  t[26] = {17963, 8};
  for (int f = 27; f <= 30; ++f) t[std::size_t(f)] = {TextId(kFirstPowerFunction + f - 27), 8};
  t[30].reach = ReadingReach::kPowerFactor;
  for (int f = 31; f <= 34; ++f) t[std::size_t(f)] = {TextId(17956 + f - 31), 10};
  t[34].reach = ReadingReach::kDutyCycle;
  t[35] = {17964, 5};
  t[36] = {17965, 10};
  for (int f = 37; f <= 40; ++f) t[std::size_t(f)] = {TextId(17966 + f - 37), 10};
  // The relative and delta holds span two readings.
  t[39].reach = ReadingReach::kTwo;
  t[40].reach = ReadingReach::kTwo;
  return t;
}

constexpr FunctionTable kM4xFunctions = m4xFunctions();
constexpr FunctionTable kM43Functions = m43Functions();

const QString kBlankLabel = QStringLiteral("   ");

bool inRange(int16_t v, int16_t low, int16_t high) { return v >= low && v <= high; }

// Readings of the second display, whose input comes with the reading.
bool isSecondDisplay(int16_t id) {
  return id == 31 || id == 41 || inRange(id, 53, 55) || id == 61 || id == 71;
}

bool isHarmonic(int16_t id) { return inRange(id, 81, 92); }

// The frame both families share: the function table, then the unit's label
// and format.
void applyFunction(ReadingRecord& r, const FunctionTable& table, int16_t function) {
  // Start from defaults, so that a code outside 0 to 40, negative ones included, leaves nothing of
  // an earlier reading in these three fields.
  r.label = kBlankLabel;
  r.displayFormat = 10;
  r.reach = ReadingReach::kOne;
  if (function >= 0 && function < kFunctions) {
    const FunctionLabel& f = table[std::size_t(function)];
    if (f.label != 0) r.label = LangText(f.label);
    r.displayFormat = f.format;
    r.reach = f.reach;
  }
}

// Where a reading's number gives it a reach of its own (the second display
// names its readings by number, in the unit of the inputs they come from),
// the first of the two in this order wins over its function's.
int reachRank(ReadingReach reach) {
  // Strongest first. A reach passed in must stand in this list, because the loop below ends only
  // on a match. kOne is last, so it never displaces another.
  constexpr ReadingReach order[] = {
      ReadingReach::kDutyCycle, ReadingReach::kPhase, ReadingReach::kPowerFactor, ReadingReach::kProduct,
      ReadingReach::kRatio,     ReadingReach::kTwo,   ReadingReach::kOne};
  int rank = 0;
  while (order[rank] != reach) ++rank;
  return rank;
}

// The number's own reach replaces the function's only when it ranks strictly earlier. Reading 53
// in volts gives kProduct, rank 3: it replaces kOne, rank 6, but not the kPhase, rank 1, of
// function 14.
void applyReadingReach(ReadingRecord& r, const ReadingCodes& c) {
  const int16_t id = r.readingId;
  const bool voltsOrAmperes = c.unit == 1 || c.unit == 2;
  ReadingReach own = ReadingReach::kOne;
  if (id == 61 && c.function == 0 && voltsOrAmperes) own = ReadingReach::kPowerFactor;
  if (inRange(id, 53, 55) && voltsOrAmperes) own = ReadingReach::kProduct;
  if (id == 41 && voltsOrAmperes) own = ReadingReach::kRatio;
  // A-B, and a value relative to a reference.
  if ((id == 31 && voltsOrAmperes) || (c.flag == 1 && (id == 11 || id == 21))) own = ReadingReach::kTwo;
  if (reachRank(own) < reachRank(r.reach)) r.reach = own;
}

// The unit rules both families share; true when the unit had one.
bool applyCommonUnit(ReadingRecord& r, const ReadingCodes& c) {
  switch (c.unit) {
    case 3:
      r.label = LangText(c.function == 16 ? kDiode : kResistance);
      r.displayFormat = 7;
      return true;
    case 5:
      r.label = LangText(kCapacitance);
      r.displayFormat = 13;
      return true;
    case 12:
    case 13:
      r.label = LangText(kTemperature);
      r.displayFormat = 262;
      return true;
    case 14:
      r.unitText = LangText(kUnitPercent);
      // Adds the percent flag to the function's own format, so applyFunction must have run; format
      // 4 is kept as it is.
      if (r.displayFormat != 4) r.displayFormat = int16_t(r.displayFormat | kFormatPercent);
      return true;
    case 15:
    case 16:
    case 17: {
      const TextId first = c.unit == 15 ? kFirstDbm50 : c.unit == 16 ? kFirstDbm600 : kFirstDbv;
      // Each of these units has three consecutive ids for functions 1 to 3: unit 16 with function
      // 3 gives kFirstDbm600 + 2. Other functions keep the label they had but still take format 1.
      if (inRange(c.function, 1, 3)) r.label = LangText(TextId(first + c.function - 1));
      r.displayFormat = 1;
      return true;
    }
    default:
      return false;
  }
}

// Relative display, the statistics readings and the second display's labels.
void applyReading(ReadingRecord& r, const ReadingCodes& c) {
  const int16_t id = r.readingId;
  if (c.flag == 1 && (id == 11 || id == 21)) {
    // Both flags go on top of the format, so the unit rules, which may set a new one, have to come
    // earlier.
    r.displayFormat = int16_t(r.displayFormat | kFormatSigned | kFormatAgainstSecond);
    r.label += LangText(kRelative);
  }
  // From here on the label is replaced, not extended, so what the function and unit rules wrote is
  // lost for these readings.
  if (id == 13 || id == 23) r.label = LangText(kAverage);
  if (id == 14 || id == 24) r.label = LangText(kMaximum);
  if (id == 15 || id == 25) r.label = LangText(kMinimum);
  if (id > 30 && (c.unit == 1 || c.unit == 2)) {
    if (id == 31) r.label = LangText(kAMinusB);
    if (id == 41) r.label = LangText(kAOverB);
    if (id == 53) r.label = LangText(kPower);
    if (id == 54) r.label = LangText(kApparentPower);
    if (id == 55) r.label = LangText(kReactivePower);
    if (id == 61 && c.function == 0) r.label = LangText(kPowerFactor);
  }
  if (id == 61 && c.unit == 7) {
    if (c.function == 33) r.label = LangText(kRiseTime);
    if (c.function == 34) r.label = LangText(kFallTime);
  }
  if (id == 71 && c.function == 0 && c.unit == 7) r.label = LangText(kTime);
}

// Must follow applyReading, which would otherwise overwrite the prefix. With `harmonics`, readings
// 81, 82, 91 and 92 are prefixed too.
void applyInputPrefix(ReadingRecord& r, const ReadingCodes& c, bool harmonics) {
  const int16_t id = r.readingId;
  TextId prefix = 0;
  if (inRange(id, 11, 15) || (harmonics && (id == 81 || id == 82))) prefix = kInputA;
  if (inRange(id, 21, 25) || (harmonics && (id == 91 || id == 92))) prefix = kInputB;
  if (isSecondDisplay(id)) prefix = c.input == 1 ? kInputA : c.input == 2 ? kInputB : TextId{0};
  if (prefix != 0) r.label.prepend(LangText(prefix));
}

// The short label is what the selection and the scripts name; the full label
// marks the sub reading.
void finishLabels(ReadingRecord& r) {
  r.shortLabel = r.label;
  if (r.readingId == 12 || r.readingId == 22) r.label += QStringLiteral(" Sub");
}

}  // namespace

void MetDecodeM4x(ReadingRecord& r, const ReadingCodes& c) {
  applyFunction(r, kM4xFunctions, c.function);
  r.unitText = InstrUnitText(c.unit);
  // applyCommonUnit stands first in the condition because it must run for each reading; its answer
  // only decides whether the rpm rule is tried.
  if (!applyCommonUnit(r, c) && c.unit == 20 && inRange(c.function, 37, 40)) r.unitText = LangText(kUnitRpm);
  applyReading(r, c);
  applyReadingReach(r, c);
  applyInputPrefix(r, c, false);
  finishLabels(r);
}

void MetDecodeM43(ReadingRecord& r, const ReadingCodes& c) {
  applyFunction(r, kM43Functions, c.function);
  // The order of the prefixes matters: reading 81 with function 2 in unit 1 first gets "V " before
  // the function's label, then the harmonic text before that, and applyInputPrefix later puts
  // input A in front of both. Unit 4 replaces the label of functions 1 to 3 instead.
  if (inRange(c.function, 1, 6)) {
    if (c.unit == 1) r.label.prepend(QStringLiteral("V "));
    if (c.unit == 2) r.label.prepend(QStringLiteral("A "));
    if (inRange(c.function, 1, 3) && c.unit == 4) r.label = LangText(kM43Power);
    if (c.function == 2 && isHarmonic(r.readingId)) r.label.prepend(LangText(kHarmonic));
  }
  r.unitText = InstrUnitText2(c.unit);
  if (!applyCommonUnit(r, c)) {
    switch (c.unit) {
      case 10:
        if (isHarmonic(r.readingId)) {
          r.label = LangText(kHarmonic) + LangText(kFrequency);
          r.displayFormat = 2;
        }
        break;
      case 24:
        r.label = LangText(kKFactor);
        r.displayFormat = 16;
        break;
      case 25:
        r.label = LangText(kThd);
        r.displayFormat = 273;
        break;
      case 26:
      case 27:
      case 28:
        // The label is written anew here, so a harmonic prefix already added for function 2 does
        // not appear twice.
        r.label = LangText(c.unit == 26 ? kPhase : c.unit == 27 ? kThdReading : kThdFull);
        if (c.unit == 26) r.displayFormat = 271;
        if (isHarmonic(r.readingId)) r.label.prepend(LangText(kHarmonic));
        break;
      default:
        break;
    }
  }
  applyReading(r, c);
  applyReadingReach(r, c);
  applyInputPrefix(r, c, true);
  finishLabels(r);
}

bool MetSelectableM4x(int16_t id) {
  if (inRange(id, 11, 15) || inRange(id, 21, 25)) return true;
  const InstrumentModel model = linkState().model;
  return isSecondDisplay(id) && (model == InstrumentModel::kM42 || model == InstrumentModel::kM43);
}

// Narrower than isHarmonic: of 81 to 92 only the four numbers that applyInputPrefix gives an input
// are offered. The connected model plays no part here.
bool MetSelectableM43(int16_t id) {
  return inRange(id, 11, 15) || inRange(id, 21, 25) || isSecondDisplay(id) || id == 81 || id == 82 ||
         id == 91 || id == 92 || inRange(id, 101, 118);
}

}  // namespace zk
