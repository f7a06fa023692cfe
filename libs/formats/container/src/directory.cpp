/*
 * Translates the container's header and directory entries between their bytes in the file and C++
 * values. Each function seeks to a fixed offset before its first transfer, so none depends on
 * where an earlier call left the file. Callers run headerCheck first, because it supplies the
 * count against which they check an index.
 */
#include "directory.h"

#include <cstring>

#include "le_bytes.h"

namespace zk::container {

namespace {

constexpr unsigned char kMagic[8] = {'Z', 'K', '.', 'Z', 'K', 'F', 0x1A, 0x00};

bool readAt(ZkFile* file, int32_t offset, unsigned char* bytes, int32_t count) {
  return ZkSeekFile(file, offset, 0) == ZK_FILE_OK && ReadBytes(file, bytes, count) == ZK_FILE_OK;
}

bool writeAt(ZkFile* file, int32_t offset, const unsigned char* bytes, int32_t count) {
  return ZkSeekFile(file, offset, 0) == ZK_FILE_OK && WriteBytes(file, bytes, count) == ZK_FILE_OK;
}

// Entries follow the header without gaps: index 2 starts at 28 + 16 * 2 = 60. The index is not
// checked here.
int32_t entryOffset(int32_t index) { return kHeaderSize + kEntrySize * index; }

}  // namespace

bool headerCheck(ZkFile* file, int16_t& entryCount) {
  unsigned char magic[8];
  if (!readAt(file, 0, magic, sizeof magic)) return false;
  if (std::memcmp(magic, kMagic, sizeof kMagic) != 0) return false;
  unsigned char version[2];
  if (ReadBytes(file, version, sizeof version) != ZK_FILE_OK) return false;
  // The comparison is signed, so version 0 and negative versions pass as well as 1.
  if (le::i16(version) > kVersion) return false;
  // Three reserved words, the entry count, one more reserved word.
  unsigned char rest[kHeaderSize - 10];
  if (ReadBytes(file, rest, sizeof rest) != ZK_FILE_OK) return false;
  // `rest` begins at file offset 10, which puts the count at offset 22, where writeHeader stores
  // it.
  entryCount = le::i16(rest + 12);
  return true;
}

bool writeHeader(ZkFile* file, int16_t entryCount) {
  le::Writer header;
  // The pieces must add up to kHeaderSize: 8 + 2 + 12 + 2 + 4 = 28.
  header.raw(kMagic, sizeof kMagic).u16(static_cast<uint16_t>(kVersion)).zeros(12);
  header.u16(static_cast<uint16_t>(entryCount)).zeros(4);
  return writeAt(file, 0, header.bytes().data(), kHeaderSize);
}

bool readEntry(ZkFile* file, int32_t index, Entry& entry) {
  unsigned char bytes[kEntrySize];
  if (!readAt(file, entryOffset(index), bytes, kEntrySize)) return false;
  entry.offset = le::i32(bytes);
  entry.length = le::i32(bytes + 4);
  entry.type = le::i16(bytes + 8);
  for (int i = 0; i < 3; ++i) entry.reserved[i] = le::u16(bytes + 10 + 2 * i);
  return true;
}

bool writeEntry(ZkFile* file, int32_t index, const Entry& entry) {
  le::Writer bytes;
  bytes.u32(static_cast<uint32_t>(entry.offset)).u32(static_cast<uint32_t>(entry.length));
  bytes.u16(static_cast<uint16_t>(entry.type));
  for (uint16_t r : entry.reserved) bytes.u16(r);
  return writeAt(file, entryOffset(index), bytes.bytes().data(), kEntrySize);
}

int32_t endOfFile(ZkFile* file) {
  if (ZkSeekFile(file, 0, 2) != ZK_FILE_OK) return -1;
  return ZkTellFile(file);  // -1 beyond 2^31 - 1
}

}  // namespace zk::container
