#include "meter/commands/reading_text.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

#include "link/commands/meter/unit_texts.h"
#include "meter/data/meter_text_ids.h"
#include "meter/data/reading_table.h"
#include "meter/data/value_kinds.h"
#include "meter/data/value_numbers.h"
#include "meter/format/value_split.h"
#include "services/core/settings/ini_locale.h"
#include "services/core/strings/data_format.h"
#include "services/core/strings/value_text.h"
#include "services/core/texts/lang.h"

namespace zk {
namespace {

// Room for the number text: no more than a number text read back may take.
constexpr int16_t kValueRoom = int16_t(kNumberTextRoom);
const QString kNotMeasured = QStringLiteral("#NAN");

// The number texts that stand for the instrument's marks; empty for an
// ordinary value.
QString markNumber(const QString& display) {
  if (display.isEmpty()) return QString();
  if (display == LangText(meter_text::kOverload)) return QStringLiteral("1E+308");
  if (display == LangText(meter_text::kNegativeOverload)) return QStringLiteral("-1E+308");
  if (display == LangText(meter_text::kNoValue)) return kNotMeasured;
  return QString();
}

// The resolution shown for x: at most the digits a double keeps from a
// text. Finer steps add only binary noise, and a text longer than the room
// would be cut and lose its exponent, and with it the value's size.
int16_t shownExponent(double x, int16_t e) {
  constexpr int kSignificantDigits = std::numeric_limits<double>::digits10;
  if (x == 0 || !std::isfinite(x)) return e;
  const int lead = static_cast<int>(std::floor(std::log10(std::fabs(x))));
  return static_cast<int16_t>(std::max<int>(e, lead - (kSignificantDigits - 1)));
}

double numberOf(const QString& text) {
  double v = 0;
  return StringsToDoubleDot(text, v) ? v : 0;
}

QString quoted(const QString& text) { return u'"' + text + u'"'; }

QString readingText(const ReadingRecord& r) {
  // A reading the instrument sent no number for is written as not measured,
  // never as the 0 an empty or garbled text would read as.
  QString value = r.value || r.mark != 0 ? markNumber(r.valueDisplay) : kNotMeasured;
  QString unit = r.prefixUnit;
  if (!value.isEmpty()) {
    unit = InstrUnitLocal(r.unitText);
  } else {
    double x = 0;
    int16_t e = 0;
    if (MetValueKind(r) == kValueDigits && r.value) {
      // The decimal the trend and the log take, never the text read again.
      x = WavDecimalValue(*r.value);
      e = r.value->exponent;
    } else if (MetValueKind(r) == kValueDigits) {
      x = numberOf(r.valueText);
      e = MetDigitExponent(MetResolutionText(r.valueText), r.displayFormat);
    } else {
      x = numberOf(r.valueDisplay);
      e = r.resolutionExp;
    }
    value = StringsDataFormat(x, shownExponent(x, e), settings::IniDecimalSep(), kValueRoom);
  }
  return quoted(r.shortLabel) + u'\t' + value + u'\t' + quoted(unit);
}

}  // namespace

QString MetReadingsText() {
  QStringList readings;
  for (const ReadingRecord& r : meterState().readings) {
    if (r.selected) readings << readingText(r);
  }
  return readings.join(QStringLiteral("\t\t"));
}

}  // namespace zk
