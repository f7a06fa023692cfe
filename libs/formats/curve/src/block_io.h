// Block-wise access to a curve file through the caller's ZkFile. The reader
// knows where the curve file's bytes end (the section's length, else the end
// of the file) and refuses every block that does not lie wholly inside them,
// so that no link or length from a file can make it read elsewhere. The
// writer appends blocks at the end and writes links and table entries in
// place; it gathers appended bytes in memory so that a record with its many
// small blocks and link updates costs a few system calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "bytes.h"
#include "zkbase.h"

namespace zk::curve {

class BlockReader {
 public:
  explicit BlockReader(ZkFile* file);

  ZkFile* file() const { return file_; }
  int64_t end() const { return end_; }
  // True when n bytes from `at` lie inside the curve file.
  bool fits(int64_t at, uint64_t n) const {
    return at >= 0 && at <= end_ && n <= static_cast<uint64_t>(end_ - at);
  }
  // The n bytes at `at`; false when they do not lie inside the curve file or
  // the read fails (the caller gives code 2).
  bool read(int64_t at, void* out, std::size_t n);
  bool read(int64_t at, std::size_t n, std::vector<uint8_t>& out);
  // The elements of a data array: like read, but the bytes are the array's
  // own, which arraysOverlapBlocks holds every other block to.
  bool readArray(int64_t at, void* out, std::size_t n);
  // True when a data array read so far shares a byte with any other block
  // read so far. Blocks are appended one after the other and never share
  // bytes, so an array that runs into another block was given a count the
  // file does not hold.
  bool arraysOverlapBlocks() const;

 private:
  struct Extent {
    int64_t at;
    int64_t end;
  };
  bool readUnnoted(int64_t at, void* out, std::size_t n);
  bool readFile(int64_t at, void* out, std::size_t n);

  ZkFile* file_;
  int64_t end_ = 0;
  // Blocks are appended one after the other, so that a record's blocks lie
  // together: small reads are served from a window read ahead.
  std::vector<uint8_t> window_;
  int64_t windowAt_ = 0;
  std::vector<Extent> blocks_;
  std::vector<Extent> arrays_;
};

class BlockWriter {
 public:
  // Appends from `start`, or from the current end of the curve file when
  // start is negative.
  BlockWriter(ZkFile* file, int64_t start);
  ~BlockWriter() = default;
  BlockWriter(const BlockWriter&) = delete;
  BlockWriter& operator=(const BlockWriter&) = delete;

  // 0, or the zkbase code of the first failed write (3, or 10 for a full
  // disk). After a failure every further call does nothing.
  int16_t status() const { return status_; }
  bool ok() const { return status_ == 0; }
  // Where the next appended block lands.
  uint32_t end() const { return static_cast<uint32_t>(base_ + pending_.size()); }

  uint32_t append(const ByteBuilder& block) { return append(block.bytes().data(), block.bytes().size()); }
  uint32_t append(const void* data, std::size_t n);
  // Overwrites bytes already written or appended.
  void put(uint32_t at, const ByteBuilder& bytes) { put(at, bytes.bytes().data(), bytes.bytes().size()); }
  void put(uint32_t at, const void* data, std::size_t n);
  // Points the link field at `at` to the end, where the next block lands.
  void linkHere(uint32_t at) { link(at, end()); }
  void link(uint32_t at, uint32_t target);
  // Writes what is gathered; the result is status().
  int16_t flush();

 private:
  void writeFile(int64_t at, const void* data, std::size_t n);
  void fail(int16_t code) {
    if (status_ == 0) status_ = code;
  }

  ZkFile* file_;
  int64_t base_ = 0;  // file offset of pending_[0]
  std::vector<uint8_t> pending_;
  int16_t status_ = 0;
};

}  // namespace zk::curve
