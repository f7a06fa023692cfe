// Whole transfers over POSIX descriptors. A write or read may move fewer bytes
// than asked (a signal, a pipe, a file-size limit) without anything being
// wrong; these loop until everything moved, the end of the file, or a real
// error, and say how far they got.
#pragma once

#include <cstddef>

namespace zk::io {

// 0 when all n bytes were written, else the errno of the failing write.
// `written` receives the bytes that reached the file either way.
int writeAll(int fd, const void* data, std::size_t n, std::size_t& written);

// 0 when n bytes were read or the file ended first, else the errno of the
// failing read. `got` receives the bytes read either way.
int readFull(int fd, void* data, std::size_t n, std::size_t& got);

}  // namespace zk::io
