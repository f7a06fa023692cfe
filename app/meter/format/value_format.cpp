/*
 * Turns the value text of fetched readings into what the panel shows. MetFormatValues takes the
 * chosen slots one by one, has MetFormatValue write the digits into the record, and makes the
 * unit's prefix from the exponent that comes back. Readings of the plain number kind are split at
 * their exponent; the others go through formatDigits, which fills a MemberInput and picks the
 * layout by display format code. The outcome also depends on the connected model and on whether a
 * script's command runs, and a relative reading sends a query of its own.
 */
#include "meter/format/value_format.h"

#include "link/comm/link_state.h"
#include "link/commands/meter/meter_commands.h"
#include "link/commands/meter/unit_texts.h"
#include "meter/data/reading_format.h"
#include "meter/data/value_kinds.h"
#include "meter/data/value_normalize.h"
#include "meter/data/value_numbers.h"
#include "meter/format/format_members.h"
#include "meter/format/value_split.h"
#include "meter/hooks/meter_hooks.h"
#include "services/core/general/bytes.h"
#include "services/core/instrument/instrument_model.h"
#include "services/core/strings/text_helpers.h"
#include "services/core/strings/value_text.h"
#include "services/core/texts/lang.h"
#include "waveform/data/point_values.h"

namespace zk {
namespace {

bool isM4x(InstrumentModel m) { return ModelFamilyOf(m) == ModelFamily::kM4x; }

// Input B carries the readings of its own side and of the second display.
int16_t inputOf(int16_t id) {
  const bool b = (id >= 21 && id <= 25) || id == 31 || id == 41 || (id >= 53 && id <= 55) || id == 61 ||
                 id == 71 || id == 91 || id == 92;
  return isM4x(linkState().model) && b ? int16_t{1} : int16_t{0};
}

// The value text of the input's second reading, against which a relative
// reading ranges; empty when it cannot be fetched.
QString secondReading(int16_t input) {
  ReadingRecord second;
  second.readingId = input == 1 ? int16_t{22} : int16_t{12};
  ByteArray reply;
  if (InstrQueryReading(second.readingId, reply, false) != kLinkOk) return QString();
  QString text = GeneralBytesToStr(reply);
  text.remove(u'\r');
  text.remove(u'\n');
  return MetNormalizeValue(second, text);
}

MemberOutput formatDigits(const ReadingRecord& r, bool script) {
  const int16_t format = r.displayFormat;
  MemberInput in;
  // The decimal the reply was read into, so that the panel shows the value
  // the trend, the log and a script's text take.
  in.value = r.value ? WavDecimalLogText(*r.value) : r.valueText;
  in.mark = r.mark;
  in.input = inputOf(r.readingId);
  in.second = (format & kFormatAgainstSecond) != 0;
  // The instrument is asked for the second reading only when the format calls for it; otherwise
  // the range follows the value itself.
  in.reference = in.second ? secondReading(in.input) : in.value;
  in.scriptCommand = script;
  in.blankZeros = isM4x(linkState().model);
  const QString unit = InstrUnitLocal(r.unitText);
  // A reading without a unit counts as one that takes a prefix, so its digits may still be scaled.
  in.prefixed = unit.isEmpty() || StringsUnitTakesPrefix(unit);
  // Percent is tested ahead of the code, so a percent reading is laid out as fixed point with its
  // sign whatever code it carries.
  if ((format & kFormatPercent) != 0) return MetFormatFixedPoint(in, true);
  const int16_t code = MetFormatCode(format);
  switch (code) {
    case 2:
      return MetFormatFrequency(in);
    case 4:
      return MetFormatFixedPoint(in, in.second);
    case 5:
      return MetFormatByExponent(in);
    case 6:
      return MetFormatTemperature(in);
    case 7:
      return MetFormatResistance(in);
    case 8:
      return MetFormatWholeNumber(in);
    case 9:
      return MetFormatSigned(in);
    case 13:
      return MetFormatCapacitance(in);
    case 14:
      return MetFormatRangedShort(in);
    default:
      // This layout serves several codes and is the only one handed the code to tell them apart.
      return MetFormatRanged(in, code);
  }
}

}  // namespace

int16_t MetFormatValue(ReadingRecord& r) {
  const bool script = meterHooks().scriptCommandRunning();
  if (MetValueKind(r) == kValueNumber) {
    // A mark stands in place of digits, so its text is shown with exponent 0 and the unit gets no
    // scaling. It is tested before the script case and wins over it.
    if (r.mark != 0) {
      r.valueDisplay = LangText(r.mark);
      return 0;
    }
    if (script) {
      r.valueDisplay = r.valueText;
      return 0;
    }
    const SplitValue split = MetEngineeringSplit(r.valueText);
    r.valueDisplay = split.mantissa;
    return int16_t(split.exponent);
  }
  MemberOutput out = formatDigits(r, script);
  // The sign is added last, to the finished digits: for code 1, and for other codes when either
  // sign flag is set.
  if ((r.displayFormat & kFormatCodeMask) == 1 || (r.displayFormat & (kFormatSigned | kFormatForceSign)) != 0)
    MetForceSign(r.mark, out.display);
  r.valueDisplay = out.display;
  return out.exponent;
}

void MetFormatValues(const SlotList& chosen) {
  for (int16_t slot : chosen) {
    ReadingRecord& r = MetReading(slot);
    // The trimmed text is stored back in the record, so text of blanks alone counts as empty below
    // and clears what an earlier update displayed.
    r.valueText = r.valueText.trimmed();
    if (r.valueText.isEmpty()) {
      r.valueDisplay.clear();
      r.prefixUnit.clear();
      continue;
    }
    int16_t p = MetFormatValue(r);
    const QString unit = InstrUnitLocal(r.unitText);
    // A unit that takes no prefix reads its value as it is: -0.5000 PF.
    if (p != 0 && !StringsUnitTakesPrefix(unit) && MetIsNumberText(r.valueDisplay)) {
      r.valueDisplay = MetMovePoint(r.valueDisplay, p);
      // The exponent now sits in the digits; left in p it would be counted a second time through
      // the prefix.
      p = 0;
    }
    r.prefixUnit = StringsPrefixText(p) + unit;
  }
}

}  // namespace zk
