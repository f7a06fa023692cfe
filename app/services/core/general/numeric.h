// Small numeric helpers: comparisons of real values at a resolution (scale
// values typed by the user are compared at the resolution they are shown
// with) and the engineering exponent.
#pragma once

#include <QString>
#include <cstdint>

namespace zk {

// Tolerance compares at resolution 10^p: two values that show the same at
// that resolution are equal.
bool GeneralNearlyEqual(double x, double y, int16_t p);
bool GeneralGreaterEqualTol(double x, double y, int16_t p);
bool GeneralGreaterTol(double x, double y, int16_t p);
bool GeneralLessEqualTol(double x, double y, int16_t p);
bool GeneralLessTol(double x, double y, int16_t p);
bool GeneralInRangeTol(double x, double low, double high, int16_t p);

// The multiple of 3 for which |x| / 10^n lies in [1, 1000); 0 for 0, for
// values below 1e-18 and for infinities and NaN.
int16_t GeneralEngExponent(double x);

}  // namespace zk
