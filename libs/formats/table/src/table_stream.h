// One open table: the file, a read buffer of our own and the current line.
// Reading goes through our own buffer rather than character by character
// from the C library, so that a long table reads in block-sized calls.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "file_replace.h"

namespace zktable {

class TableStream {
 public:
  // Takes ownership of `file`.
  TableStream(std::FILE* file, bool forWriting);
  ~TableStream();
  TableStream(const TableStream&) = delete;
  TableStream& operator=(const TableStream&) = delete;

  // Reserves the read buffers; false when memory runs out.
  bool prepareForReading();

  // Back to the first byte, as every read export starts.
  bool rewind() { return seek(0); }

  enum class LineResult { Ok, TooLong, ReadError };

  // Reads the next line into line(): up to CR, LF, CR LF or the end of the
  // file. A line read at the end of the file is returned like any other;
  // atEnd() then tells that the file ended before a line end came. A UTF-8
  // byte-order mark before the first line marks the encoding and is no
  // part of the line; utf8() then tells that the table's texts are UTF-8.
  LineResult readLine();
  bool utf8() const { return utf8_; }
  std::string_view line() const { return line_; }
  bool atEnd() const { return atEnd_; }

  // Position of the next line, for going back to it.
  int64_t tell() const { return bufferStart_ + static_cast<int64_t>(pos_); }
  bool seek(int64_t position);
  // Bytes from the position to the end of the file; 0 when unknown.
  int64_t remainingBytes();

  // Appends bytes to the file; false once any write failed.
  bool write(std::string_view bytes);
  bool flush();
  // A table written as a replacement: it takes the place of the file it
  // was made for when it is closed, and only once the whole table was
  // written (markComplete) without a failed write.
  void replaces(zk::replace::Replacement replacement);
  void markComplete() { complete_ = true; }
  // Closes the file; false when bytes still buffered could not be written
  // or a replacement could not take its target's place.
  bool close();

 private:
  // Refills the buffer from the file; false at the end or on an error.
  bool fill();
  // readLine() as the file's bytes have it.
  LineResult readBytes();
  // Whether at least n bytes past the position are in the buffer, read
  // into it as far as the file holds them.
  bool holds(std::size_t n);

  std::FILE* file_;
  bool forWriting_;
  bool writeFailed_ = false;
  bool readFailed_ = false;
  bool atEnd_ = false;
  bool complete_ = false;
  bool utf8_ = false;
  zk::replace::Replacement replacement_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  int64_t bufferStart_ = 0;
  int64_t lineStart_ = 0;  // where the line last read begins
  std::string line_;
};

// The open tables by handle; handles are never 0 and never reused while the
// library is loaded.
uint32_t registerStream(std::unique_ptr<TableStream> stream);
TableStream* findStream(uint32_t handle);
std::unique_ptr<TableStream> releaseStream(uint32_t handle);

}  // namespace zktable
