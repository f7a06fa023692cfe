// A decoder's working copy of a record: it fills the copy and hands it over
// only when the whole decode succeeded, so a bad block or a failed allocation
// leaves the caller's record (its texts and arrays included) untouched.
#pragma once

#include <cstddef>

#include "zksignal.h"

namespace zk::signal {

class RecordDraft {
 public:
  // Starts as a copy of `target` whose three curves are empty; the texts are
  // shared with `target` until one is replaced.
  explicit RecordDraft(WvRecord& target);
  ~RecordDraft();  // discards what was not committed
  RecordDraft(const RecordDraft&) = delete;
  RecordDraft& operator=(const RecordDraft&) = delete;

  WvRecord& record() { return draft_; }

  // Replaces a text field of the draft with the given bytes; false when the
  // string cannot be allocated.
  bool setText(void* WvRecord::*field, const char* bytes, std::size_t length);

  // Moves the draft into the target, freeing the target's replaced texts and
  // its old curve arrays.
  void commit();

 private:
  WvRecord& target_;
  WvRecord draft_;
  bool committed_ = false;
};

}  // namespace zk::signal
