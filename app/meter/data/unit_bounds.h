// How far a reading's value can lie from 0 and still be a measurement of the
// connected model: by its unit, a decade beyond the largest value the
// model's ranges for it show (a probe's or a clamp's largest factor
// included). A value there or beyond is a reply the line garbled (an
// exponent digit changed), not a measurement.
#pragma once

#include <QString>
#include <QStringView>
#include <optional>

#include "services/core/instrument/instrument_model.h"

namespace zk {

// The power of ten from which a value of the unit (the reading's unit
// text, "V", "Ohm", "degree C", "" ...) is no measurement of a model of
// the family; none for a unit the instruments do not send, which only the
// prefixes bound.
std::optional<int> MetUnitBoundExponent(ModelFamily family, const QString& unit);
// Whether the number text lies at or beyond that bound for the connected
// model.
bool MetBeyondUnitBound(QStringView number, const QString& unit);

}  // namespace zk
