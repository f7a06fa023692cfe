/*
 * Reads blocks through a bounds check and a small read-ahead window, and gathers appended blocks
 * in memory before they reach the file. On the reading side, an extent is checked against the end
 * measured at construction, noted as block or array, and then served from the window or by a
 * direct read. On the writing side, base_ divides what is in the file from what still waits in
 * pending_, and append, put and flush work around that border. The first failure stays in status_.
 * The caller has to finish with flush, because destroying the writer drops what is still gathered.
 */
#include "block_io.h"

#include <algorithm>
#include <cstring>

#include "curve_codes.h"

namespace zk::curve {
namespace {

// Gathered bytes are written out beyond this.
constexpr std::size_t kGatherLimit = std::size_t{1} << 20;
// A block this large (a data array) goes to the file straight from the
// caller's memory instead of through the buffer.
constexpr std::size_t kDirectLimit = std::size_t{1} << 16;

// Reads smaller than this come from one window read ahead.
constexpr std::size_t kReadAhead = 4096;

// Offsets are 32-bit links, and ZkSeek takes a signed 32-bit offset.
constexpr int64_t kLargestOffset = INT32_MAX;

// A failed seek or tell counts as length 0, so a reader built on such a file refuses every
// non-empty block.
int64_t curveFileEnd(ZkFile* file) {
  if (ZkSeek(file, 0, 2) != 0) return 0;
  const int32_t at = ZkTell(file);
  return at < 0 ? 0 : at;
}

}  // namespace

BlockReader::BlockReader(ZkFile* file) : file_(file), end_(curveFileEnd(file)) {}

bool BlockReader::read(int64_t at, void* out, std::size_t n) {
  if (!fits(at, n)) return false;
  // Empty extents are left out because the overlap test would count them: one at 10 inside an
  // array 5..20 passes 10 < 20 and 5 < 10 without sharing a byte.
  if (n > 0) blocks_.push_back({at, at + static_cast<int64_t>(n)});
  return readUnnoted(at, out, n);
}

bool BlockReader::readArray(int64_t at, void* out, std::size_t n) {
  if (!fits(at, n)) return false;
  if (n > 0) arrays_.push_back({at, at + static_cast<int64_t>(n)});
  return readUnnoted(at, out, n);
}

bool BlockReader::arraysOverlapBlocks() const {
  return std::any_of(arrays_.begin(), arrays_.end(), [this](const Extent& a) {
    return std::any_of(blocks_.begin(), blocks_.end(),
                       [&a](const Extent& b) { return b.at < a.end && a.at < b.end; });
  });
}

bool BlockReader::readUnnoted(int64_t at, void* out, std::size_t n) {
  if (n > kReadAhead) return readFile(at, out, n);
  const int64_t windowEnd = windowAt_ + static_cast<int64_t>(window_.size());
  if (at < windowAt_ || at + static_cast<int64_t>(n) > windowEnd) {
    // Near the end the window is shorter: with end_ 5000 and at 4500 it holds 500 bytes. The
    // earlier fits check ensures that it still covers n.
    const auto size = static_cast<std::size_t>(std::min<int64_t>(kReadAhead, end_ - at));
    window_.resize(size);
    if (!readFile(at, window_.data(), size)) {
      // Emptied so that a later read cannot be served from the bytes of a failed one.
      window_.clear();
      return false;
    }
    windowAt_ = at;
  }
  if (n > 0) std::memcpy(out, window_.data() + (at - windowAt_), n);
  return true;
}

bool BlockReader::readFile(int64_t at, void* out, std::size_t n) {
  if (ZkSeek(file_, static_cast<int32_t>(at), 0) != 0) return false;
  return ReadBytes(file_, out, static_cast<int32_t>(n)) == 0;
}

bool BlockReader::read(int64_t at, std::size_t n, std::vector<uint8_t>& out) {
  if (!fits(at, n)) return false;
  out.resize(n);
  return read(at, out.data(), n);
}

BlockWriter::BlockWriter(ZkFile* file, int64_t start) : file_(file) {
  base_ = start >= 0 ? start : curveFileEnd(file);
}

uint32_t BlockWriter::append(const void* data, std::size_t n) {
  const int64_t at = base_ + static_cast<int64_t>(pending_.size());
  if (!ok()) return static_cast<uint32_t>(at);
  if (static_cast<uint64_t>(n) > static_cast<uint64_t>(kLargestOffset - at)) {
    fail(kErrWrite);
    return static_cast<uint32_t>(at);
  }
  if (n >= kDirectLimit) {
    // Flushing first moves base_ up to `at`, so the block lands at the offset that is returned.
    flush();
    writeFile(base_, data, n);
    base_ += static_cast<int64_t>(n);
    return static_cast<uint32_t>(at);
  }
  const auto* b = static_cast<const uint8_t*>(data);
  if (pending_.capacity() < kGatherLimit) pending_.reserve(kGatherLimit);
  pending_.insert(pending_.end(), b, b + n);
  if (pending_.size() >= kGatherLimit) flush();
  return static_cast<uint32_t>(at);
}

// A range may straddle base_: with base_ 1000, eight bytes put at 996 send four to the file and
// four into pending_.
void BlockWriter::put(uint32_t at, const void* data, std::size_t n) {
  if (!ok()) return;
  const auto* b = static_cast<const uint8_t*>(data);
  const int64_t first = at;
  const int64_t last = first + static_cast<int64_t>(n);
  // The part below the gathered bytes is in the file already.
  if (first < base_) {
    const int64_t upTo = std::min(last, base_);
    writeFile(first, b, static_cast<std::size_t>(upTo - first));
  }
  const int64_t from = std::max(first, base_);
  const int64_t pendingEnd = base_ + static_cast<int64_t>(pending_.size());
  if (from < last) {
    if (last > pendingEnd) {
      fail(kErrWrite);  // past the end: nothing of ours lives there
      return;
    }
    std::memcpy(pending_.data() + (from - base_), b + (from - first), static_cast<std::size_t>(last - from));
  }
}

void BlockWriter::link(uint32_t at, uint32_t target) {
  ByteBuilder b;
  b.u32(target);
  put(at, b);
}

int16_t BlockWriter::flush() {
  if (ok() && !pending_.empty()) {
    writeFile(base_, pending_.data(), pending_.size());
    base_ += static_cast<int64_t>(pending_.size());
  }
  pending_.clear();
  return status_;
}

void BlockWriter::writeFile(int64_t at, const void* data, std::size_t n) {
  if (!ok() || n == 0) return;
  if (ZkSeek(file_, static_cast<int32_t>(at), 0) != 0) {
    fail(kErrWrite);
    return;
  }
  const auto* b = static_cast<const uint8_t*>(data);
  // WriteBytes takes a 32-bit count; the largest array fits, but stay general.
  for (std::size_t done = 0; done < n && ok();) {
    const std::size_t slice = std::min<std::size_t>(n - done, std::size_t{1} << 30);
    // One seek serves all slices, since each write continues where the last one stopped.
    const int16_t code = WriteBytes(file_, b + done, static_cast<int32_t>(slice));
    if (code != 0) fail(code == kErrDiskFull ? kErrDiskFull : kErrWrite);
    done += slice;
  }
}

}  // namespace zk::curve
