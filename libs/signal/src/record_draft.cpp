/*
 * Builds a record beside its target and tracks ownership by pointer comparison: a text that
 * differs from the target's belongs to the draft.
 */
#include "record_draft.h"

namespace zk::signal {
namespace {

constexpr void* WvRecord::*kTexts[] = {&WvRecord::name, &WvRecord::yUnit, &WvRecord::yResText,
                                       &WvRecord::xUnit, &WvRecord::xResText};

}  // namespace

RecordDraft::RecordDraft(WvRecord& target) : target_(target), draft_(target) {
  // The copied array handles still belong to the target; without this reset, discarding the draft
  // would free them.
  for (WvCurve& curve : draft_.curves) {
    curve.count = 0;
    curve.indexArray = 0;
    curve.levelArray = 0;
  }
}

RecordDraft::~RecordDraft() {
  if (committed_) return;
  for (void* WvRecord::*field : kTexts) {
    if (draft_.*field != target_.*field) SysStrFree(draft_.*field);
  }
  WvSmpsFree(&draft_);
}

bool RecordDraft::setText(void* WvRecord::*field, const char* bytes, std::size_t length) {
  void* fresh = CtoBstrLen(bytes, nullptr, static_cast<int32_t>(length), 0);
  if (fresh == nullptr) return false;
  // Freed only after the new string exists, so a failed allocation keeps the old text.
  if (draft_.*field != target_.*field) SysStrFree(draft_.*field);
  draft_.*field = fresh;
  return true;
}

void RecordDraft::commit() {
  for (void* WvRecord::*field : kTexts) {
    if (draft_.*field != target_.*field) SysStrFree(target_.*field);
  }
  WvSmpsFree(&target_);
  target_ = draft_;
  committed_ = true;
}

}  // namespace zk::signal
