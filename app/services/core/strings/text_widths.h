// Text measures in a picture box, for numbers printed aligned at the decimal
// separator and for the line pitch of the data block under graphs. The box is
// given by the metrics of its current font on its paint device.
#pragma once

#include <QFontMetricsF>
#include <QString>
#include <cstdint>
#include <span>

namespace zk {

// The largest width, rounded, among the non-empty texts; 0 for none.
int16_t StringsMaxWidth(const QFontMetricsF& metrics, std::span<const QString> texts);
// The same over StringsAfterDecimal / StringsBeforeDecimal of each non-empty
// text.
int16_t StringsMaxWidthAfterSep(const QFontMetricsF& metrics, std::span<const QString> texts,
                                const QString& separator);
int16_t StringsMaxWidthBeforeSep(const QFontMetricsF& metrics, std::span<const QString> texts,
                                 const QString& separator);

// The data block's line spacing: half the text height + 2, at least `minimum`.
int16_t DblkLineSpacing(const QFontMetricsF& metrics, int16_t minimum);
// Half the text height, rounded up.
int16_t DblkHalfLineHeight(const QFontMetricsF& metrics);

}  // namespace zk
