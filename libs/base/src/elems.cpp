// Element arrays: movable blocks of packed elements, sized in powers of two.
#include <cstring>

#include "registry.h"
#include "zkbase.h"

namespace {

// Keeps arrays in memory blocks named by a handle, where 0 stands for no array. GenElemsAlloc
// creates or resizes the block, the typed get and set calls reach one element at a time, and
// GenElemsFree releases the block and zeroes the handle. Typed access locks the block, copies one
// value and unlocks it, so no pointer outlives the call. GenElemsLock hands the pointer out
// instead, and its caller ends the access with GenElemsUnlock.
constexpr uint64_t kMaxBytes = uint64_t{1} << 30;

// Smallest power of two not below `bytes`, or 0 when that exceeds 2^30.
uint32_t roundedSize(int32_t count, int16_t elemSize) {
  if (elemSize <= 0) return 0;
  // A count below 1 still gets room for one element. The product is taken in 64 bits so that it
  // cannot wrap: 3 elements of 8 bytes need 24 bytes, which become 32.
  const uint64_t bytes = uint64_t(count < 1 ? 1 : count) * uint64_t(elemSize);
  uint64_t size = 1;
  while (size < bytes && size < kMaxBytes) size <<= 1;
  return size < bytes ? 0 : static_cast<uint32_t>(size);
}

// Locks the block and returns the element at `index`, or null when the block
// cannot be locked or the element does not lie wholly inside it.
unsigned char* lockElement(ElemsHandle* handle, int32_t index, uint32_t elemSize) {
  if (handle == nullptr || index < 0) return nullptr;
  const zk::mem::Block* b = zk::mem::find(*handle);
  // Widened before adding 1, so the largest index cannot wrap. The test is against the rounded
  // block: with 8-byte elements in 32 bytes, index 3 ends at 32 and passes, index 4 would end at
  // 40.
  if (b == nullptr || (uint64_t{uint32_t(index)} + 1) * elemSize > b->size) return nullptr;
  unsigned char* p = zk::mem::lock(*handle);
  return p ? p + std::size_t(index) * elemSize : nullptr;
}

// An element that cannot be reached reads as zero, the same as a stored zero.
template <typename T>
T getElement(ElemsHandle* handle, int32_t index) {
  T value{};
  if (unsigned char* p = lockElement(handle, index, sizeof(T))) {
    // Copying bytes puts no alignment demand on the element's address.
    std::memcpy(&value, p, sizeof(T));
    zk::mem::unlock(*handle);
  }
  return value;
}

// A value for an element outside the block is dropped without a report.
template <typename T>
void setElement(ElemsHandle* handle, int32_t index, T value) {
  if (unsigned char* p = lockElement(handle, index, sizeof(T))) {
    std::memcpy(p, &value, sizeof(T));
    zk::mem::unlock(*handle);
  }
}

}  // namespace

ZK_API int16_t GenElemsAlloc(ElemsHandle* handle, int32_t count, int16_t elemSize, int16_t keep) {
  if (handle == nullptr) return ZK_FAILED;
  const uint32_t bytes = roundedSize(count, elemSize);
  if (bytes == 0) return ZK_FAILED;
  // With a zero handle there is nothing to keep, and the call goes on to a fresh allocation.
  if (keep && *handle != 0) {
    return zk::mem::resize(*handle, bytes) ? ZK_OK : ZK_FAILED;
  }
  if (*handle != 0) {
    // A block that already has the rounded size is reused with its old contents, so callers must
    // not expect zeros here.
    if (const zk::mem::Block* b = zk::mem::find(*handle); b && b->size == bytes) return ZK_OK;
    // This zeroes the handle too, so a failed allocation below leaves no stale handle behind.
    GenElemsFree(handle);
  }
  const uint32_t fresh = zk::mem::allocate(bytes);
  if (fresh == 0) return ZK_FAILED;
  *handle = fresh;
  return ZK_OK;
}

ZK_API int16_t GenElemsAllocDbl(ElemsHandle* handle, int32_t count, int16_t keep) {
  return GenElemsAlloc(handle, count, sizeof(double), keep);
}

ZK_API void GenElemsFree(ElemsHandle* handle) {
  if (handle == nullptr || *handle == 0) return;
  zk::mem::release(*handle);
  *handle = 0;
}

ZK_API void* GenElemsLock(ElemsHandle* handle) { return handle ? zk::mem::lock(*handle) : nullptr; }

ZK_API void GenElemsUnlock(ElemsHandle* handle) {
  if (handle) zk::mem::unlock(*handle);
}

ZK_API int16_t GenElemsCopy(ElemsHandle* source, ElemsHandle* target, int32_t count, int16_t elemSize) {
  if (source == nullptr || target == nullptr || count < 0 || elemSize < 0) return ZK_FAILED;
  if (count >= (1 << 30)) return ZK_FAILED;
  const uint64_t bytes = uint64_t(count) * uint64_t(elemSize);
  if (bytes == 0) return ZK_OK;
  const zk::mem::Block* s = zk::mem::find(*source);
  const zk::mem::Block* t = zk::mem::find(*target);
  if (s == nullptr || t == nullptr || bytes > s->size || bytes > t->size) return ZK_FAILED;
  unsigned char* from = zk::mem::lock(*source);
  if (from == nullptr) return ZK_FAILED;
  unsigned char* to = zk::mem::lock(*target);
  if (to == nullptr) {
    zk::mem::unlock(*source);
    return ZK_FAILED;
  }
  // Source and target may be the same block, which memmove allows.
  std::memmove(to, from, bytes);
  zk::mem::unlock(*target);
  zk::mem::unlock(*source);
  return ZK_OK;
}

ZK_API int32_t GenElemsLongGet(ElemsHandle* handle, int32_t index) {
  return getElement<int32_t>(handle, index);
}

ZK_API void GenElemsLongSet(ElemsHandle* handle, int32_t index, int32_t value) {
  setElement(handle, index, value);
}

ZK_API double GenElemsDblGet(ElemsHandle* handle, int32_t index) { return getElement<double>(handle, index); }

ZK_API void GenElemsDblSet(ElemsHandle* handle, int32_t index, double value) {
  setElement(handle, index, value);
}
