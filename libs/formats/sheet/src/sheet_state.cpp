/*
 * Allocates the state block of a sheet file and carries out the bounded reads and tracked writes
 * on it. A Sheet locks the block when constructed and unlocks it when destroyed, so it must be
 * gone before the block is freed. Reads go through a small cache and stop at the data's end, which
 * is remembered between them; a write forgets both.
 */
#include "sheet_state.h"

#include <algorithm>
#include <cstring>

#include "le_bytes.h"
#include "zksheet.h"

namespace zk::sheet {

uint32_t allocateState() {
  const uint32_t block = MemAlloc(sizeof(ZksState));
  if (block == 0) return 0;
  void* p = MemLock(block);
  if (p == nullptr) {
    MemFree(block);
    return 0;
  }
  std::memset(p, 0, sizeof(ZksState));
  // Must come after the memset, which would wipe whatever the constructor sets up.
  PCX_Construct(&static_cast<ZksState*>(p)->picture);
  MemUnlock(block);
  return block;
}

Sheet::Sheet(ZkFile* file)
    : file_(file), state_(file->state != 0 ? static_cast<ZksState*>(MemLock(file->state)) : nullptr) {
  // A block too small for ZksState is unlocked and treated as no state, so ok() is false and the
  // destructor doesn't unlock it again.
  if (state_ != nullptr && MemSize(file->state) < sizeof(ZksState)) {
    MemUnlock(file->state);
    state_ = nullptr;
  }
}

Sheet::~Sheet() {
  if (state_ != nullptr) MemUnlock(file_->state);
}

int16_t Sheet::seek(int64_t pos) {
  if (pos < 0 || pos > INT32_MAX) return ZKS_ERR_SEEK;
  return ZkSeek(file_, static_cast<int32_t>(pos), 0) == ZK_FILE_OK ? ZKS_OK : ZKS_ERR_SEEK;
}

int64_t Sheet::end() {
  if (ZkSeekFile(file_, 0, 2) != ZK_FILE_OK) return -1;
  const int32_t size = ZkTellFile(file_);
  // The size counts from the start of the file, positions from the section base. A file of 500
  // bytes with its base at 200 ends at 300.
  return size < 0 ? -1 : int64_t{size} - file_->sectionBase;
}

int64_t Sheet::dataEnd() {
  if (dataEnd_ >= 0) return dataEnd_;
  int64_t size = end();
  if (size < 0) return -1;
  if (file_->sectionLength > 0) size = std::min<int64_t>(size, file_->sectionLength);
  dataEnd_ = std::max<int64_t>(size, 0);
  return dataEnd_;
}

int16_t Sheet::read(int64_t pos, void* bytes, int32_t n) {
  if (n <= 0) return 0;
  // With 1024 bytes cached from 100, four bytes at 1120 end at 1124 and are served from here; four
  // at 1121 are not.
  if (cacheAt_ >= 0 && pos >= cacheAt_ && pos + n <= cacheAt_ + cacheLength_) {
    std::memcpy(bytes, cache_ + (pos - cacheAt_), static_cast<std::size_t>(n));
    return 0;
  }
  const int64_t limit = dataEnd();
  if (pos < 0 || limit < 0 || pos + n > limit) return ZKS_ERR_READ;
  if (seek(pos) != 0) return ZKS_ERR_SEEK;
  if (n > kCacheSize) return ReadBytes(file_, bytes, n) == ZK_FILE_OK ? ZKS_OK : ZKS_ERR_READ;
  // Fill the cache from here on, as far as the data goes.
  const int32_t want = static_cast<int32_t>(std::min<int64_t>(kCacheSize, limit - pos));
  int16_t error = 0;
  const int32_t got = ZkReadBytes(file_, cache_, want, &error);
  // Fewer bytes than wanted are fine as long as the caller's n are among them. Otherwise the
  // buffer is already overwritten, so its old position must be dropped too.
  if (got < n) {
    cacheAt_ = -1;
    return ZKS_ERR_READ;
  }
  cacheAt_ = pos;
  cacheLength_ = got;
  std::memcpy(bytes, cache_, static_cast<std::size_t>(n));
  return 0;
}

int16_t Sheet::readLength(int64_t pos, uint32_t& length) {
  unsigned char bytes[4];
  const int32_t width = frame() - 1;
  const int16_t status = read(pos, bytes, width);
  if (status != 0) return status;
  length = width == 2 ? le::u16(bytes) : le::u32(bytes);
  return 0;
}

int16_t Sheet::write(int64_t pos, const void* bytes, int32_t n) {
  // Dropped before the write is tried, as even a failed one may have changed the file.
  cacheAt_ = -1;
  dataEnd_ = -1;
  const int16_t moved = pos < 0 ? (ZkSeek(file_, 0, 2) == ZK_FILE_OK ? ZKS_OK : ZKS_ERR_SEEK) : seek(pos);
  const int16_t status = moved != 0 ? moved : WriteBytes(file_, bytes, n);
  if (status != 0) state_->writeFailed = 1;
  return status;
}

int16_t Sheet::writeLength(int64_t pos, uint32_t length) {
  unsigned char bytes[4];
  const int32_t width = frame() - 1;
  if (width == 2) {
    le::put16(bytes, static_cast<uint16_t>(length));
  } else {
    le::put32(bytes, length);
  }
  return write(pos, bytes, width);
}

}  // namespace zk::sheet
