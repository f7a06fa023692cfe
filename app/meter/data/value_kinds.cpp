#include "meter/data/value_kinds.h"

#include "link/comm/link_state.h"
#include "link/identity/identity.h"
#include "meter/data/meter_text_ids.h"
#include "meter/data/value_numbers.h"
#include "services/core/instrument/instrument_model.h"
#include "services/core/strings/number_text.h"

namespace zk {
namespace {

// The readings of the M4x whose value comes as a number: the readings of the
// second display and the recorded ones.
bool isNumberReading(int16_t id) {
  return id == 31 || id == 41 || (id >= 53 && id <= 55) || id == 61 || id == 71 || id == 81 || id == 82 ||
         id == 91 || id == 92 || (id >= 101 && id <= 118);
}

bool marksOfFamilies(InstrumentModel model) { return ModelFamilyOf(model) != ModelFamily::kOlder; }

// The marks as decimals: 9.9E+37, -9.9E+37, 9.91E+37 and the older models'
// 9.9999E+37.
constexpr WavDecimal kOverload{99, 36};
constexpr WavDecimal kNegativeOverload{-99, 36};
constexpr WavDecimal kNoValue{991, 35};
constexpr WavDecimal kNoValueOlder{99999, 33};

// Whether two decimals are one number, however many zeros end them.
bool sameNumber(const WavDecimal& a, const WavDecimal& b) {
  return (a.mantissa < 0) == (b.mantissa < 0) && MetCompareMagnitudes(a, b) == 0;
}

}  // namespace

int16_t MetValueKind(const ReadingRecord& record) {
  switch (InstrFileType()) {
    case InstrumentModel::kM41:
      return kValueDigits;
    case InstrumentModel::kM42:
    case InstrumentModel::kM41Firmware2:
    case InstrumentModel::kM43:
      return isNumberReading(record.readingId) ? kValueNumber : kValueDigits;
    default:
      return kValueNumber;
  }
}

TextId MetSpecialMark(const QString& text) {
  double v = 0;
  if (!readLeadingNumber(text, v)) return 0;
  if (marksOfFamilies(linkState().model)) {
    if (v == 9.9e37) return meter_text::kOverload;
    if (v == -9.9e37) return meter_text::kNegativeOverload;
    if (v == 9.91e37) return meter_text::kNoValue;
    return 0;
  }
  return v == 9.9999e37 ? meter_text::kNoValueOlder : 0;
}

TextId MetSpecialMark(const WavDecimal& value) {
  if (marksOfFamilies(linkState().model)) {
    if (sameNumber(value, kOverload)) return meter_text::kOverload;
    if (sameNumber(value, kNegativeOverload)) return meter_text::kNegativeOverload;
    if (sameNumber(value, kNoValue)) return meter_text::kNoValue;
    return 0;
  }
  return sameNumber(value, kNoValueOlder) ? meter_text::kNoValueOlder : 0;
}

}  // namespace zk
