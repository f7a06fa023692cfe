/*
 * Checks a record's curves before they are written and brings them into a consistent state after
 * they were read. Writers take the curve and point counts from here; readers settle the record
 * once its arrays are in, and the special levels of several curves can be matched sample by
 * sample.
 */
#include "record_curves.h"

#include <algorithm>
#include <memory>

#include "curve_codes.h"
#include "zkbase.h"

namespace zk::curve {

// Curves are addressed as 0 to n - 1 without gaps, so a hidden curve 0 among two counted ones
// gives -1, not 1.
int storedCurves(const WvRecord& record) {
  const int counted = WvCurves(&record);
  for (int c = 0; c < counted; ++c) {
    const WvCurve& curve = record.curves[c];
    if (curve.levelArray == 0 || curve.hidden != 0) return -1;
  }
  return counted;
}

int32_t storedPoints(const WvRecord& record, int stored) {
  return stored > 0 ? std::max(record.curves[0].count, 0) : 0;
}

int16_t settleCurves(WvRecord& record, int expected) {
  const int32_t points = record.curves[0].count;
  bool anyLevels = false;
  // Runs over all curves of the record, not just the expected ones, so stray index tables are
  // freed too.
  for (WvCurve& curve : record.curves) {
    anyLevels = anyLevels || curve.levelArray != 0;
    if (curve.levelArray == 0) {
      curve.count = 0;
      GenElemsFree(&curve.indexArray);
    }
  }
  // A record saved without curves has no points; with points every curve
  // the record kind promises needs its levels.
  if (!anyLevels && points == 0) return kOk;
  for (int c = 0; c < expected; ++c) {
    if (record.curves[c].levelArray == 0) return kErrStructure;
  }
  return kOk;
}

int16_t mergeSpecialLevels(WvRecord& record, int curves) {
  if (curves < 2) return kOk;
  const int32_t n = record.curves[0].count;
  // The level pointers come from these views, which must therefore live until the last sample is
  // done.
  std::unique_ptr<WvCurveView> views[3];
  int32_t* levels[3] = {};
  for (int c = 0; c < curves; ++c) {
    const WvCurve& curve = record.curves[c];
    if (curve.levelArray == 0) return kErrStructure;
    views[c] = std::make_unique<WvCurveView>(curve);
    if (!views[c]->ok()) return kErrWorkMemory;
    if (curve.count != n || views[c]->samples() != n) return kErrStructure;
    levels[c] = views[c]->levels();
  }
  // All flags of a sample are gathered before a level changes. Overload, underload and 5 become
  // overload, underload, overload.
  for (int32_t i = 0; i < n; ++i) {
    bool notMeasured = false, overload = false, underload = false;
    for (int c = 0; c < curves; ++c) {
      notMeasured = notMeasured || levels[c][i] == WV_LEVEL_NOT_MEASURED;
      overload = overload || levels[c][i] == WV_LEVEL_OVERLOAD;
      underload = underload || levels[c][i] == WV_LEVEL_UNDERLOAD;
    }
    for (int c = 0; c < curves; ++c) {
      int32_t& v = levels[c][i];
      if (notMeasured) {
        v = WV_LEVEL_NOT_MEASURED;
      } else if (overload) {
        if (v != WV_LEVEL_UNDERLOAD) v = WV_LEVEL_OVERLOAD;
      } else if (underload) {
        v = WV_LEVEL_UNDERLOAD;
      }
    }
  }
  return kOk;
}

}  // namespace zk::curve
