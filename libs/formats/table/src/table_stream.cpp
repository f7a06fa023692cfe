/*
 * Reads a table line by line through a 64 KiB block, writes through the C library, and keeps the
 * open tables in a map by handle. readLine() consumes the bytes between pos_ and end_, and fill()
 * or holds() fetches more. bufferStart_ is the file offset of the buffer's first byte, so each
 * refill has to move it along or tell() goes wrong. A read failure lasts until the next seek(), a
 * write failure for good. line() views line_, which the next read overwrites.
 */
#include "table_stream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <new>

#include "zktable.h"

namespace zktable {

namespace {

constexpr std::size_t kReadBlock = 64 * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

TableStream::TableStream(std::FILE* file, bool forWriting) : file_(file), forWriting_(forWriting) {}

TableStream::~TableStream() { close(); }

bool TableStream::prepareForReading() {
  if (!buffer_.empty()) return true;
  try {
    buffer_.resize(kReadBlock);
    line_.reserve(4096);
  } catch (const std::bad_alloc&) {
    buffer_.clear();
    return false;
  }
  return true;
}

// Called once the buffer is used up. bufferStart_ moves past the old bytes before pos_ and end_
// are cleared, so tell() still gives the right offset at the end of the file.
bool TableStream::fill() {
  if (file_ == nullptr || readFailed_) return false;
  if (!prepareForReading()) {
    readFailed_ = true;
    return false;
  }
  bufferStart_ += static_cast<int64_t>(end_);
  pos_ = end_ = 0;
  const std::size_t n = std::fread(buffer_.data(), 1, buffer_.size(), file_);
  if (n == 0) {
    if (std::ferror(file_)) readFailed_ = true;
    return false;
  }
  end_ = n;
  return true;
}

// Moves the unread bytes to the front and reads behind them, so that a line end split between two
// blocks is seen whole: with CR as the last byte of a block, holds(1) fetches the LF. At the end
// of the file it returns false without an error.
bool TableStream::holds(std::size_t n) {
  if (end_ - pos_ >= n) return true;
  if (file_ == nullptr || readFailed_ || !prepareForReading()) return false;
  const std::size_t kept = end_ - pos_;
  std::memmove(buffer_.data(), buffer_.data() + pos_, kept);
  bufferStart_ += static_cast<int64_t>(pos_);
  pos_ = 0;
  end_ = kept;
  const std::size_t read = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
  if (read == 0 && std::ferror(file_)) readFailed_ = true;
  end_ += read;
  return end_ - pos_ >= n;
}

// Only a line at offset 0 can lose the mark; the same bytes further on stay text. utf8_ stays set
// after a rewind.
TableStream::LineResult TableStream::readLine() {
  const LineResult result = readBytes();
  if (lineStart_ == 0 && line_.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0) {
    line_.erase(0, kByteOrderMark.size());
    utf8_ = true;
  }
  return result;
}

// A file that ends with a line end gives one more line, empty and with atEnd() set. After TooLong
// the position is still inside the long line.
TableStream::LineResult TableStream::readBytes() {
  line_.clear();
  atEnd_ = false;
  lineStart_ = tell();
  for (;;) {
    if (pos_ == end_ && !fill()) {
      atEnd_ = true;
      return readFailed_ ? LineResult::ReadError : LineResult::Ok;
    }
    const char* const start = buffer_.data() + pos_;
    const char* const stop = buffer_.data() + end_;
    const char* p = start;
    while (p < stop && *p != '\n' && *p != '\r') ++p;
    const auto n = static_cast<std::size_t>(p - start);
    if (line_.size() + n > CSV_MAX_LINE) return LineResult::TooLong;
    line_.append(start, n);
    pos_ += n;
    if (p == stop) continue;
    // Copied first, because holds() may move the bytes that p points at.
    const char end = *p;
    ++pos_;
    // CR LF is one line end, and so is CR CR LF, which a CR LF text gets
    // when it is written again through a text mode that adds a CR before
    // each LF; a CR alone ends the line too.
    if (end == '\r') {
      if (holds(1) && buffer_[pos_] == '\n') {
        ++pos_;
      } else if (holds(2) && buffer_[pos_] == '\r' && buffer_[pos_ + 1] == '\n') {
        pos_ += 2;
      }
    }
    return readFailed_ ? LineResult::ReadError : LineResult::Ok;
  }
}

// The buffer is dropped because the C library's own position is already past its unread bytes.
bool TableStream::seek(int64_t position) {
  if (file_ == nullptr || position < 0) return false;
  if (::fseeko(file_, static_cast<off_t>(position), SEEK_SET) != 0) return false;
  std::clearerr(file_);
  readFailed_ = false;
  atEnd_ = false;
  bufferStart_ = position;
  pos_ = end_ = 0;
  return true;
}

int64_t TableStream::remainingBytes() {
  struct stat info {};
  if (file_ == nullptr || ::fstat(::fileno(file_), &info) != 0) return 0;
  const int64_t rest = static_cast<int64_t>(info.st_size) - tell();
  return rest > 0 ? rest : 0;
}

bool TableStream::write(std::string_view bytes) {
  if (file_ == nullptr || writeFailed_) return false;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size() || std::ferror(file_))
    writeFailed_ = true;
  return !writeFailed_;
}

bool TableStream::flush() {
  if (file_ == nullptr || writeFailed_) return false;
  if (std::fflush(file_) != 0) writeFailed_ = true;
  return !writeFailed_;
}

void TableStream::replaces(zk::replace::Replacement replacement) { replacement_ = std::move(replacement); }

// For a replacement the order matters: flush, sync to storage, close, and only then the move into
// place, which is told whether all of that succeeded. A second call does nothing and returns true.
bool TableStream::close() {
  if (file_ == nullptr) return true;
  bool ok = true;
  if (!replacement_.name.empty()) {
    ok = complete_ && flush() && ::fsync(::fileno(file_)) == 0;
  }
  // fclose() stands first in the condition so that it runs after an earlier failure too.
  ok = std::fclose(file_) == 0 && !(forWriting_ && writeFailed_) && ok;
  file_ = nullptr;
  if (!replacement_.name.empty()) {
    ok = zk::replace::putReplacementInPlace(replacement_, ok);
    replacement_ = {};
  }
  return ok;
}

namespace {

struct Registry {
  std::map<uint32_t, std::unique_ptr<TableStream>> streams;
  uint32_t last = 0;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

// If the map cannot grow, the stream is destroyed with the parameter, which closes its file, and
// the caller gets 0.
uint32_t registerStream(std::unique_ptr<TableStream> stream) {
  Registry& r = registry();
  if (++r.last == 0) ++r.last;
  try {
    r.streams[r.last] = std::move(stream);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return r.last;
}

// The registry keeps ownership; the pointer is good until releaseStream() hands the stream out.
TableStream* findStream(uint32_t handle) {
  Registry& r = registry();
  const auto it = r.streams.find(handle);
  return it == r.streams.end() ? nullptr : it->second.get();
}

std::unique_ptr<TableStream> releaseStream(uint32_t handle) {
  Registry& r = registry();
  const auto it = r.streams.find(handle);
  if (it == r.streams.end()) return nullptr;
  std::unique_ptr<TableStream> s = std::move(it->second);
  r.streams.erase(it);
  return s;
}

}  // namespace zktable
