/*
 * Compares real values with a tolerance and finds engineering exponents. The ordered comparisons
 * combine a plain < or > with GeneralNearlyEqual, so near-equal values pass the "equal" forms and
 * fail the strict ones.
 */
#include "services/core/general/numeric.h"

#include <cmath>

#include "services/core/binding/zkbase_exports.h"

namespace zk {
bool GeneralNearlyEqual(double x, double y, int16_t p) {
  // With p = -2 the step is 0.01, and the two GenMultiple results must differ by less than 0.005
  // to count as equal.
  const double step = std::pow(10.0, p);
  return std::fabs(libzkbase::GenMultiple(x, step) - libzkbase::GenMultiple(y, step)) < step * 0.5;
}

bool GeneralGreaterEqualTol(double x, double y, int16_t p) { return x > y || GeneralNearlyEqual(x, y, p); }
bool GeneralGreaterTol(double x, double y, int16_t p) { return x > y && !GeneralNearlyEqual(x, y, p); }
bool GeneralLessEqualTol(double x, double y, int16_t p) { return x < y || GeneralNearlyEqual(x, y, p); }
bool GeneralLessTol(double x, double y, int16_t p) { return x < y && !GeneralNearlyEqual(x, y, p); }

bool GeneralInRangeTol(double x, double low, double high, int16_t p) {
  return GeneralGreaterEqualTol(x, low, p) && GeneralLessEqualTol(x, high, p);
}

int16_t GeneralEngExponent(double x) {
  // An infinity would never drop below 1000; NaN never compares.
  if (!std::isfinite(x)) return 0;
  double v = std::fabs(x);
  int n = 0;
  // 0.00005 becomes 0.05 and then 50, giving -6; 2500 becomes 2.5 in the second loop, giving 3.
  // Zero enters neither loop.
  while (v != 0 && v < 1) {
    v *= 1000;
    n -= 3;
    if (n < -18) return 0;
  }
  while (v >= 1000) {
    v /= 1000;
    n += 3;
  }
  return static_cast<int16_t>(n);
}

}  // namespace zk
