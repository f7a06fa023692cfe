// Whole reads and writes on POSIX descriptors, retried over short transfers
// and interruptions.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zk::pict {

// Bytes read (fewer only at the end of the file), or -1 on an error.
int64_t readFully(int fd, void* buffer, size_t count);
// Bytes written before the first error (count when all were written).
size_t writeFully(int fd, const void* data, size_t count);

}  // namespace zk::pict
