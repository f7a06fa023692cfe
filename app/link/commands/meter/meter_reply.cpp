/*
 * Splits a meter reply at its commas into groups of seven fields, six as 16-bit numbers and the
 * seventh as untouched text. One position runs through the whole text, so a missing or extra field
 * shifts the meaning of those after it.
 */
#include "link/commands/meter/meter_reply.h"

#include <cmath>
#include <limits>

#include "link/exchange/exchange.h"
#include "services/core/strings/number_text.h"

namespace zk {
namespace {

int16_t fieldNumber(QStringView field) {
  double v = 0;
  if (!readLeadingNumber(field, v) || !std::isfinite(v)) return 0;
  v = std::round(v);
  // Clamping comes before the cast, since converting an out-of-range double to an integer is
  // undefined; 70000 becomes 32767.
  if (v > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  if (v < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
  return static_cast<int16_t>(v);
}

}  // namespace

std::vector<ReadingGroup> InstrParseReadings(const ByteArray& reply) {
  ByteArray bytes = reply;
  if (!bytes.empty() && bytes.back() == kCr) bytes.pop_back();
  // The added comma closes the last field. It also makes an empty reply one empty field, which
  // gives a single group of defaults.
  const QString text = GeneralBytesToStr(bytes) + QLatin1Char(',');
  std::vector<ReadingGroup> groups;
  qsizetype at = 0;
  while (groups.size() < std::size_t(kMaxReadingGroups)) {
    ReadingGroup g;
    for (int field = 1; field <= kReadingGroupFields; ++field) {
      const qsizetype comma = text.indexOf(QLatin1Char(','), at);
      if (comma < 0) {
        if (field > 1) groups.push_back(g);
        return groups;
      }
      const QStringView value = QStringView(text).mid(at, comma - at);
      at = comma + 1;
      int16_t* numbers[] = {&g.readingId, &g.valid, &g.input, &g.unit, &g.function, &g.flag};
      if (field < kReadingGroupFields) {
        *numbers[field - 1] = fieldNumber(value);
      } else {
        g.numberText = value.toString();
      }
    }
    groups.push_back(g);
  }
  return groups;
}

}  // namespace zk
