// How far a reading's value can lie from 0 and still be a measurement: by
// its unit, orders of magnitude beyond the largest range any of the
// instruments has for it (a probe's or a clamp's factor included). A value
// beyond that is a reply the line garbled (an exponent digit changed), not
// a measurement.
#pragma once

#include <QString>
#include <QStringView>

namespace zk {

// Whether the number text lies beyond the bound of the unit (the reading's
// unit text, "V", "Ohm", "degree C", ...); false for a unit without a bound
// here, for which only the prefixes bound a value.
bool MetBeyondUnitBound(QStringView number, const QString& unit);

}  // namespace zk
