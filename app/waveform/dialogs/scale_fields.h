// What the scale dialog does with its four fields, without widgets: their
// texts, their lists (the X and Y scale steps between the limits; X at 0 %
// and Y at 50 % around the present value, cut to 64 values each side when
// the range is longer), the characters each accepts, the typed value parsed
// and applied through the scale setters, and the scales put back on Cancel.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "zksignal.h"

namespace zk {

enum class ScaleField { kYScale, kYAt50, kXScale, kXAt0 };

struct ScaleList {
  QStringList items;
  // False when the list was cut around the present value.
  bool complete = true;
};

// The field's text for the window's active trace.
QString WavScaleFieldText(int16_t w, ScaleField field);
ScaleList WavScaleFieldList(int16_t w, ScaleField field);
// The characters a field accepts as typed.
QString WavScaleFieldAllowed(int16_t w, ScaleField field);
// Whether a typed character may be added to `text` (with `selected`
// characters of it selected): Backspace and Enter always, others up to 13
// characters and only from the allowed set.
bool WavScaleFieldKeyAccepted(const QString& text, int selected, QChar c, const QString& allowed);

// The outcome of a typed value.
struct ScaleEntry {
  bool parsed = false;
  int16_t result = 2;  // kScaleChanged, kScaleUnchanged or kScaleRefused
  int32_t messageId = 0;
  QStringList arguments;  // of the refusal message
};
// Parses the text against the axis's unit (time forms on a long-time X)
// and applies it with redraw.
ScaleEntry WavScaleFieldEnter(int16_t w, ScaleField field, const QString& text);

// The active trace's scales when the dialog opened, and putting them back.
struct SavedScales {
  int16_t trace = 0;
  WvTrace view{};
};
SavedScales WavScaleSave(int16_t w);
void WavScaleRestore(int16_t w, const SavedScales& saved);

}  // namespace zk
