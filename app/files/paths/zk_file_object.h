// The file object of the format libraries as the file commands hold it:
// closed (no descriptor) at the start, of the kind the dispatch prepared,
// and the path string the libraries leave in it freed with it.
#pragma once

#include <cstdint>

#include "zkbase.h"

namespace zk {

class ZkFileObject {
 public:
  explicit ZkFileObject(int16_t kind);
  ~ZkFileObject();
  ZkFileObject(const ZkFileObject&) = delete;
  ZkFileObject& operator=(const ZkFileObject&) = delete;

  ZkFile& get() { return file_; }
  ZkFile* ptr() { return &file_; }

 private:
  ZkFile file_{};
};

}  // namespace zk
