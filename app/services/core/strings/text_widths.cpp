/*
 * Measures texts with the font metrics the caller passes in and returns whole 16-bit sizes. The
 * three width functions share one loop and differ only in the part of each text they hand it, so a
 * column can be laid out from the widest part on either side of the separator. The line measures
 * start from one rounded text height.
 */
#include "services/core/strings/text_widths.h"

#include <algorithm>
#include <functional>

#include "services/core/strings/text_helpers.h"

namespace zk {
namespace {

// `part` is called during this loop and not kept, so the callers' lambdas may capture the
// separator by reference.
int16_t maxWidthOf(const QFontMetricsF& metrics, std::span<const QString> texts,
                   const std::function<QString(const QString&)>& part) {
  int widest = 0;
  for (const QString& text : texts) {
    if (text.isEmpty()) continue;
    widest = std::max(widest, qRound(metrics.horizontalAdvance(part(text))));
  }
  // Capped before the cast, as a wider text would otherwise wrap to a negative width.
  return static_cast<int16_t>(std::min(widest, int{INT16_MAX}));
}

int textHeight(const QFontMetricsF& metrics) { return qRound(metrics.height()); }

}  // namespace

int16_t StringsMaxWidth(const QFontMetricsF& metrics, std::span<const QString> texts) {
  return maxWidthOf(metrics, texts, [](const QString& text) { return text; });
}

int16_t StringsMaxWidthAfterSep(const QFontMetricsF& metrics, std::span<const QString> texts,
                                const QString& separator) {
  return maxWidthOf(metrics, texts,
                    [&](const QString& text) { return StringsAfterDecimal(text, separator); });
}

int16_t StringsMaxWidthBeforeSep(const QFontMetricsF& metrics, std::span<const QString> texts,
                                 const QString& separator) {
  return maxWidthOf(metrics, texts,
                    [&](const QString& text) { return StringsBeforeDecimal(text, separator); });
}

int16_t DblkLineSpacing(const QFontMetricsF& metrics, int16_t minimum) {
  // The halving drops the remainder: a height of 15 gives 7 + 2 = 9, unless `minimum` is larger.
  return static_cast<int16_t>(std::max(textHeight(metrics) / 2 + 2, int{minimum}));
}

int16_t DblkHalfLineHeight(const QFontMetricsF& metrics) {
  // Adding 1 first rounds up: a height of 15 gives 8.
  return static_cast<int16_t>((textHeight(metrics) + 1) / 2);
}

}  // namespace zk
