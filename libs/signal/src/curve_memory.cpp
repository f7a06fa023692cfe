// The level and index arrays of a record's three curves, handled for the
// whole record at once, and the curve counts that drawing and averaging ask.
#include "zksignal.h"

namespace {

constexpr int16_t kLevelBytes = sizeof(int32_t);

void emptyCurve(WvCurve& curve) {
  GenElemsFree(&curve.levelArray);
  GenElemsFree(&curve.indexArray);
  curve.count = 0;
}

// The arrays that one WvSmpsAllocAndLock call has allocated (or reused) and
// locked so far, so that a failure can undo them newest first.
class Rollback {
 public:
  void allocated(ElemsHandle* h) { done_[n_++] = {h, false}; }
  void locked() { done_[n_ - 1].locked = true; }
  void undo() {
    while (n_ > 0) {
      Step& s = done_[--n_];
      if (s.locked) GenElemsUnlock(s.handle);
      GenElemsFree(s.handle);
    }
  }

 private:
  struct Step {
    ElemsHandle* handle;
    bool locked;
  };
  Step done_[6]{};
  int n_ = 0;
};

// Allocates one array for `count` levels and locks it; false when either fails.
bool allocAndLock(ElemsHandle* handle, int32_t count, int32_t** data, Rollback& rollback) {
  if (GenElemsAlloc(handle, count, kLevelBytes, 0) != 0) return false;
  rollback.allocated(handle);
  auto* p = static_cast<int32_t*>(GenElemsLock(handle));
  if (p == nullptr) return false;
  rollback.locked();
  *data = p;
  return true;
}

// Levels of one curve and, when asked, its index array; without the ask any
// index array is freed, as the curve's samples then lie at their own points.
bool allocCurve(WvCurve& curve, int32_t** index, int32_t** levels, Rollback& rollback) {
  if (!allocAndLock(&curve.levelArray, curve.count, levels, rollback)) return false;
  if (index == nullptr) {
    GenElemsFree(&curve.indexArray);
    return true;
  }
  return allocAndLock(&curve.indexArray, curve.count, index, rollback);
}

}  // namespace

ZK_API int16_t WvSmpsAllocAndLock(WvRecord* record, int32_t** index0, int32_t** levels0, int32_t** index1,
                                  int32_t** levels1, int32_t** index2, int32_t** levels2) {
  if (record == nullptr || levels0 == nullptr) return ZK_FAILED;
  int32_t** index[3] = {index0, index1, index2};
  int32_t** levels[3] = {levels0, levels1, levels2};
  Rollback rollback;
  for (int k = 0; k < 3; ++k) {
    WvCurve& curve = record->curves[k];
    if (levels[k] == nullptr) {
      emptyCurve(curve);
      return ZK_OK;
    }
    if (!allocCurve(curve, index[k], levels[k], rollback)) {
      rollback.undo();
      return ZK_FAILED;
    }
  }
  return ZK_OK;
}

ZK_API void WvSmpsUnlock(WvRecord* record, const void* index0, const void* levels0, const void* index1,
                         const void* levels1, const void* index2, const void* levels2) {
  if (record == nullptr) return;
  const void* index[3] = {index0, index1, index2};
  const void* levels[3] = {levels0, levels1, levels2};
  for (int k = 0; k < 3; ++k) {
    if (levels[k] == nullptr) continue;
    GenElemsUnlock(&record->curves[k].levelArray);
    if (index[k] != nullptr) GenElemsUnlock(&record->curves[k].indexArray);
  }
}

ZK_API void WvSmpsFree(WvRecord* record) {
  if (record == nullptr) return;
  for (WvCurve& curve : record->curves) emptyCurve(curve);
}

ZK_API int16_t WvCurves(const WvRecord* record) {
  if (record == nullptr) return 0;
  int16_t n = 0;
  for (const WvCurve& curve : record->curves) {
    if (curve.levelArray != 0 && curve.hidden == 0) ++n;
  }
  return n;
}

ZK_API int16_t WvCurvesToDisp(const WvRecord* record, int16_t singleCurve, int16_t* first, int16_t* last) {
  int16_t n = WvCurves(record);
  int16_t from = 0;
  // Classes 4 and 8 are the instrument's additional traces, whose curves
  // always belong together.
  if (record != nullptr && singleCurve == -1 && record->displayClass != 4 && record->displayClass != 8) {
    const WvCurve& average = record->curves[2];
    if (n == 3) {
      from = 1;
      n = 1;
    } else if (n == 2 && average.hidden == 1 && average.levelArray != 0) {
      from = 2;
      n = 1;
    }
  }
  if (first != nullptr) *first = from;
  if (last != nullptr) *last = static_cast<int16_t>(from + n - 1);
  return n;
}
