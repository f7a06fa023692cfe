#include "meter/data/value_kinds.h"

#include "link/comm/link_state.h"
#include "link/identity/identity.h"
#include "meter/data/meter_text_ids.h"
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

}  // namespace zk
