// Small text and path helpers shared by the program's modules.
#pragma once

#include <QString>
#include <cstdint>

namespace zk {

// The text without leading and trailing blanks (spaces only, as typed).
QString trimBlanks(const QString& text);

// Paths use the system's own separator "/".
// Appends "/" unless the path ends with one; an empty path becomes "/".
QString StringsAddBackslash(const QString& path);
// Removes one trailing "/".
QString StringsDropBackslash(const QString& path);

// Characters whose low byte is below 32 or above 126 become blanks, except
// the micro sign (181), which becomes "u": text fit for a device or a
// fixed character set.
QString StringsPrintable(const QString& text);
// The text between the parenthesis texts of the table.
QString StringsParenthesize(const QString& text);
// Every occurrence of `find`, left to right without overlap, replaced; an
// empty text or an empty `find` returns the text unchanged.
QString StringsReplace(const QString& text, const QString& find, const QString& replacement);
// 0 for the empty text, else 1 + the number of separators.
int16_t StringsCountParts(const QString& text, QChar separator);

// For numbers aligned at the decimal separator. An empty `separator` means
// the user's decimal separator. Without the separator, a clock time splits
// before its seconds (at its second time separator).
// The part from the separator on (separator included); empty when neither
// separator is there.
QString StringsAfterDecimal(const QString& text, const QString& separator);
// The part before the separator; the whole text when neither is there.
QString StringsBeforeDecimal(const QString& text, const QString& separator);

}  // namespace zk
