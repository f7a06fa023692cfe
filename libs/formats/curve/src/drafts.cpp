/*
 * Keeps the ownership of strings and arrays clear between a working copy and its target, so that
 * commit frees what was replaced and the destructor what was dropped.
 */
#include "drafts.h"

#include "zkbase.h"

namespace zk::curve {

TextEdits::~TextEdits() {
  if (committed_) return;
  for (const Edit& e : edits_) SysStrFree(*e.field);
}

bool TextEdits::set(void** field, std::string_view bytes) {
  bool known = false;
  for (const Edit& e : edits_) known = known || e.field == field;
  if (!known) edits_.push_back({field, *field});  // before the string, so that nothing can leak
  void* fresh = CtoBstrLen(bytes.data(), nullptr, static_cast<int32_t>(bytes.size()), 0);
  if (fresh == nullptr) {
    if (!known) edits_.pop_back();
    return false;
  }
  if (known) SysStrFree(*field);  // ours from an earlier set
  *field = fresh;
  return true;
}

void TextEdits::commit() {
  for (const Edit& e : edits_) SysStrFree(e.original);
  committed_ = true;
}

RecordDraft::RecordDraft(WvRecord& target) : target_(&target), copy_(target) {
  // Emptied so that dropping the draft cannot free arrays that still belong to the target.
  for (WvCurve& c : copy_.curves) c = WvCurve{0, 0, 0, 0, 0};
}

RecordDraft::~RecordDraft() {
  if (!committed_) WvSmpsFree(&copy_);
}

void RecordDraft::commit() {
  // Must come before the assignment, which overwrites the pointers to the old arrays.
  WvSmpsFree(target_);
  texts_.commit();
  *target_ = copy_;
  committed_ = true;
}

}  // namespace zk::curve
