// What the spectrum scale dialog shows and accepts in its four text boxes,
// without widgets: the texts of the Y maximum, the first and last shown
// component and the fundamental with their units; the keys each box takes;
// a typed text read with its unit; the refusal message of each box with the
// allowed range.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "zksignal.h"

namespace zk::spectrum {

enum class ScaleBox : int16_t { kYMax, kFirst, kLast, kFundamental };

// A value and its unit text; both empty where the dialog shows nothing.
struct BoxText {
  QString value;
  QString unit;
};
BoxText FmSpBoxText(ScaleBox box, const SpSettings& settings, const SpData& data);

// "0123456789" for the range boxes by component number, else the digits,
// signs and the user's separators.
QString FmSpAllowedKeys(ScaleBox box, const SpSettings& settings);

// The box's text followed by its unit text, read as a value with an SI
// prefix; false when it does not read.
bool FmSpReadValue(const QString& text, const QString& unit, double& value);
// A component number typed: read and rounded half to even, limited to 32
// bits so that the setter refuses what is out of range.
bool FmSpReadBar(const QString& text, int32_t& bar);

// The refusal of a box: its message id and the lowest and highest allowed
// value.
struct Refusal {
  int32_t messageId = 0;
  QStringList range;
};
Refusal FmSpRefusal(ScaleBox box, const SpSettings& settings, const SpData& data);

}  // namespace zk::spectrum
