// The exports of the content records: description, setup, HPGL drawing,
// printer band sets and screen pages. Every length from the file is checked
// against its record before anything is allocated or copied.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "le_bytes.h"
#include "sheet_walk.h"
#include "zksheet.h"

using namespace zk::sheet;

namespace {

constexpr int32_t kMaxPageSide = 32767;  // pages keep their size in 16-bit signed fields

// Reads `length` bytes at `content` into a new element array of one-byte
// elements (the rest of its block zero) and hands it over in place of
// *array only when all went well.
int16_t readIntoArray(Sheet& sheet, int64_t content, uint32_t length, ElemsHandle* array) {
  // The output pointer is checked here, so the exports that pass a caller's array through, such as
  // ZksRdHgl and ZksRdEps1, do not test it themselves.
  if (array == nullptr) return ZKS_ERR_INVALID;
  ElemsHandle fresh = 0;
  // The element count is a signed 32-bit number, so a larger length is refused before the cast
  // could turn it negative.
  if (length > INT32_MAX || GenElemsAlloc(&fresh, static_cast<int32_t>(length), 1, 0) != ZK_OK)
    return ZKS_ERR_INVALID;
  int16_t status;
  {
    // The lock has its own scope so that it is released before the block is freed or handed to the
    // caller below.
    ZkLockedBlock block(fresh);
    if (!block) {
      status = ZKS_ERR_INVALID;
    } else {
      status = readContent(sheet, content, block.data(), length);
      // The block may be larger than the length asked for, and clearing the tail gives zeros, not
      // leftovers, to code that goes by the block's size.
      std::memset(block.data() + length, 0, block.size() - length);
    }
  }
  if (status != 0) {
    GenElemsFree(&fresh);
    return status;
  }
  // The caller's old array goes only now, so after a failed read it still holds what it held
  // before.
  GenElemsFree(array);
  *array = fresh;
  return 0;
}

// Writes a whole record: reserved (in place or appended), then its bytes.
int16_t writeRecord(ZkFile* file, unsigned char tag, const void* bytes, uint32_t length) {
  Sheet sheet(file);
  if (!sheet.ok()) return ZKS_ERR_MEMORY;
  int64_t content;
  const int16_t status = reserveRecord(sheet, tag, length, content);
  if (status != 0) return status;
  // The cast cannot overflow: the longest content passed here is a page of at most 32767 x 32767
  // pixels, 1,073,676,289 bytes, plus its short head.
  return sheet.write(content, bytes, static_cast<int32_t>(length));
}

// Opens the sheet, finds the given occurrence of the tag and runs `use` on its content position
// and length. The sheet stays open until `use` returns, and a failed search returns its own status
// without calling `use`.
template <typename Use>
int16_t withRecord(ZkFile* file, unsigned char tag, int32_t occurrence, Use use) {
  Sheet sheet(file);
  if (!sheet.ok()) return ZKS_ERR_MEMORY;
  int64_t content;
  uint32_t length;
  const int16_t status = findRecord(sheet, tag, occurrence, content, length);
  return status != 0 ? status : use(sheet, content, length);
}

// Tells whether a memory block is large enough for `bytes`. Zero bytes need no block at all, so a
// handle of 0 is accepted then; callers rule out negative counts first.
bool blockHolds(uint32_t block, int64_t bytes) {
  return bytes == 0 || (block != 0 && MemSize(block) >= bytes);
}

}  // namespace

ZK_API int16_t ZksSvDescription(ZkFile* file, const char* text, uint16_t length) {
  // A null text is accepted with length 0, which stores an empty description.
  if (text == nullptr && length > 0) return ZKS_ERR_INVALID;
  return writeRecord(file, kRecDescription, text, length);
}

ZK_API int16_t ZksRdDescription(ZkFile* file, void** text) {
  return withRecord(file, kRecDescription, 0, [&](Sheet& sheet, int64_t content, uint32_t length) {
    // The braces give each return of the lambda the type int16_t; its return type is deduced, so
    // mixed types would not compile.
    if (length > INT32_MAX) return int16_t{ZKS_ERR_MEMORY};
    // The extra byte keeps the array from being empty when the record is. It is not a terminator:
    // the string is made from the length alone.
    std::unique_ptr<unsigned char[]> bytes(new (std::nothrow) unsigned char[length + std::size_t{1}]);
    if (!bytes) return int16_t{ZKS_ERR_MEMORY};
    const int16_t status = readContent(sheet, content, bytes.get(), length);
    if (status != 0) return status;
    const char* chars = reinterpret_cast<const char*>(bytes.get());
    return CtoBstrLen(chars, text, static_cast<int32_t>(length), 0) != nullptr ? int16_t{0}
                                                                               : int16_t{ZKS_ERR_MEMORY};
  });
}

ZK_API int16_t ZksSvSetup(ZkFile* file, const void* setup, uint16_t setupLength, const void* name,
                          uint16_t nameLength) {
  if ((setup == nullptr && setupLength > 0) || (name == nullptr && nameLength > 0)) return ZKS_ERR_INVALID;
  static constexpr char kEmptyName[1] = {'\0'};
  // An empty name is stored as a single zero byte, so ZksRdSetup later reports a name length of 1
  // for it, not 0.
  if (nameLength == 0) {
    name = kEmptyName;
    nameLength = 1;
  }
  zk::le::Writer w;
  // The content is two counted fields in a row: a 16-bit length and the setup bytes, then a 16-bit
  // length and the name bytes.
  w.u16(setupLength).raw(setup, setupLength).u16(nameLength).raw(name, nameLength);
  return writeRecord(file, kRecSetup, w.bytes().data(), static_cast<uint32_t>(w.bytes().size()));
}

// The two lengths go in as the sizes of the caller's buffers and come out as the sizes read. They
// change only when both parts were copied; a failure on the name can leave the setup buffer
// already filled.
ZK_API int16_t ZksRdSetup(ZkFile* file, void* setup, int32_t* setupLength, void* name, int32_t* nameLength) {
  if (setupLength == nullptr || nameLength == nullptr) return ZKS_ERR_INVALID;
  return withRecord(file, kRecSetup, 0, [&](Sheet& sheet, int64_t content, uint32_t length) {
    unsigned char field[2];
    if (length < 4) return int16_t{ZKS_ERR_FORMAT};
    int16_t status = readContent(sheet, content, field, 2);
    if (status != 0) return status;
    const uint32_t n = zk::le::u16(field);
    // The two length fields take 4 bytes, so the setup may fill at most the rest. With a record of
    // 10 bytes, n = 7 gives 11 and is refused before the second length is read from beyond the
    // record.
    if (4 + int64_t{n} > length) return int16_t{ZKS_ERR_FORMAT};
    if ((status = readContent(sheet, content + 2 + n, field, 2)) != 0) return status;
    const uint32_t m = zk::le::u16(field);
    // The name must fit as well: in a record of 10 bytes with n = 4, m may be at most 2. Bytes
    // left over after the name are tolerated.
    if (4 + int64_t{n} + m > length) return int16_t{ZKS_ERR_FORMAT};
    // The caller's buffers bound what may be copied.
    if (n > static_cast<uint32_t>(std::max(*setupLength, 0)) ||
        m > static_cast<uint32_t>(std::max(*nameLength, 0)) || (n > 0 && setup == nullptr) ||
        (m > 0 && name == nullptr))
      return int16_t{ZKS_ERR_FORMAT};
    if ((status = readContent(sheet, content + 2, setup, n)) != 0) return status;
    if ((status = readContent(sheet, content + 4 + n, name, m)) != 0) return status;
    *setupLength = static_cast<int32_t>(n);
    *nameLength = static_cast<int32_t>(m);
    return int16_t{0};
  });
}

ZK_API int16_t ZksSvHgl(ZkFile* file, uint32_t text, int32_t length) {
  if (length < 0 || !blockHolds(text, length)) return ZKS_ERR_INVALID;
  // An empty drawing still gets a record, written before any lock because its block handle may be
  // 0.
  if (length == 0) return writeRecord(file, kRecHpgl, nullptr, 0);
  ZkLockedBlock block(text);
  if (!block) return ZKS_ERR_INVALID;
  return writeRecord(file, kRecHpgl, block.data(), static_cast<uint32_t>(length));
}

ZK_API int16_t ZksRdHgl(ZkFile* file, ElemsHandle* text, int32_t* length) {
  if (length == nullptr) return ZKS_ERR_INVALID;
  return withRecord(file, kRecHpgl, 0, [&](Sheet& sheet, int64_t content, uint32_t n) {
    const int16_t status = readIntoArray(sheet, content, n, text);
    // The cast is sound here because readIntoArray has already refused lengths above INT32_MAX.
    if (status == 0) *length = static_cast<int32_t>(n);
    return status;
  });
}

// A section can hold several of these records, and index is the occurrence to look for. The band
// bytes are handed over as stored.
ZK_API int16_t ZksRdEps1(ZkFile* file, ElemsHandle* bands, int16_t index) {
  return withRecord(file, kRecBands1, index, [&](Sheet& sheet, int64_t content, uint32_t n) {
    return readIntoArray(sheet, content, n, bands);
  });
}

ZK_API int16_t ZksRdEps2(ZkFile* file, ElemsHandle* bands, int16_t index) {
  return withRecord(file, kRecBands2, index, [&](Sheet& sheet, int64_t content, uint32_t n) {
    return readIntoArray(sheet, content, n, bands);
  });
}

// Writes width, height, colour mode and date, 2 + 2 + 1 + 8 = 13 bytes, followed by one byte per
// pixel. ZksRdZk picks the fields up at these same offsets.
ZK_API int16_t ZksSvZk(ZkFile* file, const ScreenPage* page) {
  if (page == nullptr || page->width < 0 || page->height < 0) return ZKS_ERR_INVALID;
  const int64_t pixels = int64_t{page->width} * page->height;
  if (!blockHolds(page->pixels, pixels)) return ZKS_ERR_INVALID;
  zk::le::Writer w;
  w.u16(static_cast<uint16_t>(page->width)).u16(static_cast<uint16_t>(page->height));
  w.u8(static_cast<unsigned>(page->colourMode)).f64(page->date);
  if (pixels > 0) {
    ZkLockedBlock block(page->pixels);
    if (!block) return ZKS_ERR_INVALID;
    w.raw(block.data(), static_cast<std::size_t>(pixels));
  }
  return writeRecord(file, kRecPage, w.bytes().data(), static_cast<uint32_t>(w.bytes().size()));
}

// Fills the page only after head and pixels were both read, so a failure leaves the caller's page
// and its old pixel block untouched.
ZK_API int16_t ZksRdZk(ZkFile* file, ScreenPage* page, int16_t index) {
  if (page == nullptr) return ZKS_ERR_INVALID;
  return withRecord(file, kRecPage, index, [&](Sheet& sheet, int64_t content, uint32_t length) {
    unsigned char head[kPageHead];
    if (length < kPageHead) return int16_t{ZKS_ERR_FORMAT};
    int16_t status = readContent(sheet, content, head, kPageHead);
    if (status != 0) return status;
    // The sides are read unsigned, so a stored 40000 shows as too large below and does not become
    // a negative side.
    const int32_t width = zk::le::u16(head);
    const int32_t height = zk::le::u16(head + 2);
    // The pixels must be exactly the picture: its users index width x height.
    if (width > kMaxPageSide || height > kMaxPageSide ||
        int64_t{width} * height != length - int64_t{kPageHead})
      return int16_t{ZKS_ERR_FORMAT};
    // A local handle takes the new pixels, because readIntoArray frees the array it replaces and
    // the page's own must outlast a failure.
    ElemsHandle pixels = 0;
    if ((status = readIntoArray(sheet, content + kPageHead, length - kPageHead, &pixels)) != 0) return status;
    GenElemsFree(&page->pixels);
    page->pixels = pixels;
    page->width = static_cast<int16_t>(width);
    page->height = static_cast<int16_t>(height);
    page->colourMode = static_cast<int8_t>(head[4]);
    page->date = zk::le::f64(head + 5);
    return int16_t{0};
  });
}
