// Working copies of the caller's records. A reader fills copies and hands
// them over only when the whole curve was read; until then the caller's
// records, their texts and their arrays stay untouched, and a copy that is
// dropped frees exactly what the reader made for it.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "zksignal.h"

namespace zk::curve {

// Texts a working copy replaced, with the originals that it shares with its
// target until the copy is taken over.
class TextEdits {
 public:
  TextEdits() = default;
  ~TextEdits();
  TextEdits(const TextEdits&) = delete;
  TextEdits& operator=(const TextEdits&) = delete;

  // Puts a new system string of `bytes` into `field` (a field of the working
  // copy); false when there is no memory for it.
  bool set(void** field, std::string_view bytes);
  // The target takes the copy over: the originals are freed.
  void commit();

 private:
  struct Edit {
    void** field;
    void* original;
  };
  std::vector<Edit> edits_;
  bool committed_ = false;
};

// A copy of one record whose only resources are its texts.
template <class Record>
class Draft {
 public:
  explicit Draft(Record& target) : target_(&target), copy_(target) {}
  Draft(const Draft&) = delete;
  Draft& operator=(const Draft&) = delete;

  Record& get() { return copy_; }
  const Record& get() const { return copy_; }
  bool setText(void*& field, std::string_view bytes) { return texts_.set(&field, bytes); }
  void commit() {
    texts_.commit();
    *target_ = copy_;
  }

 private:
  Record* target_;
  Record copy_;
  TextEdits texts_;
};

// A waveform record read afresh: its curves start empty (and neither hidden
// nor flagged), so the arrays it ends with are the ones read from the file.
class RecordDraft {
 public:
  explicit RecordDraft(WvRecord& target);
  ~RecordDraft();
  RecordDraft(const RecordDraft&) = delete;
  RecordDraft& operator=(const RecordDraft&) = delete;

  WvRecord& get() { return copy_; }
  const WvRecord& get() const { return copy_; }
  bool setText(void*& field, std::string_view bytes) { return texts_.set(&field, bytes); }
  // The target's old arrays and replaced texts are freed.
  void commit();

 private:
  WvRecord* target_;
  WvRecord copy_;
  TextEdits texts_;
  bool committed_ = false;
};

}  // namespace zk::curve
