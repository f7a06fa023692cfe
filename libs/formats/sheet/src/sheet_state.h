// The per-file state of an open sheet file, and the context through which
// every export reads and writes it: positions relative to the section base,
// every read bounded by the end of the data, every failed write remembered.
#pragma once

#include <cstdint>

#include "sheet_format.h"
#include "zkbase.h"
#include "zkpict.h"

namespace zk::sheet {

// Lives in a movable block whose handle the ZkFile keeps from open or create
// to close.
struct ZksState {
  int16_t version;
  int16_t currentSection;  // -1: none
  uint32_t currentPosition;
  uint32_t firstPosition;
  PcxImage picture;     // decoded by ZksLoadPcxToMem, drawn and emptied by ZksLoadhDCFromMem
  uint8_t replacing;    // created with a path: a replacement waiting for its close
  uint8_t writeFailed;  // a write went wrong since the create
  uint8_t ended;        // the end byte is written
};

// Allocates a zero-filled state block; 0 when there is no memory.
uint32_t allocateState();

class Sheet {
 public:
  // Locks the file's state for the lifetime of the object.
  explicit Sheet(ZkFile* file);
  ~Sheet();
  Sheet(const Sheet&) = delete;
  Sheet& operator=(const Sheet&) = delete;

  bool ok() const { return state_ != nullptr; }
  ZksState& state() { return *state_; }
  ZkFile* file() { return file_; }
  int32_t frame() const { return frameSize(state_->version); }

  // Where the data ends, relative to the section base: the section's length
  // inside a closed container section, else the end of the file. -1 when it
  // cannot be learnt.
  int64_t dataEnd();

  // Reads n bytes at pos: ZKS_OK, ZKS_ERR_READ when they are not all there
  // (past the end of the data included), ZKS_ERR_SEEK when the position
  // cannot be reached.
  int16_t read(int64_t pos, void* bytes, int32_t n);
  // A length field (the version's width) at pos.
  int16_t readLength(int64_t pos, uint32_t& length);

  // Writes at pos, or at the end of the file when pos is -1: ZKS_OK,
  // ZKS_ERR_SEEK, or the write code (ZKS_ERR_WRITE, ZKS_ERR_DISK_FULL). Any
  // failure is remembered for the close.
  int16_t write(int64_t pos, const void* bytes, int32_t n);
  int16_t writeLength(int64_t pos, uint32_t length);
  // The end of the file relative to the section base, -1 on failure.
  int64_t end();

 private:
  int16_t seek(int64_t pos);

  ZkFile* file_;
  ZksState* state_;
  // Small reads (tags and length fields of long chains) come from here.
  static constexpr int32_t kCacheSize = 1024;
  unsigned char cache_[kCacheSize];
  int64_t cacheAt_ = -1;
  int32_t cacheLength_ = 0;
  int64_t dataEnd_ = -1;  // learnt once per call, forgotten by every write
};

}  // namespace zk::sheet
