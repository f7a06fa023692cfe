/*
 * Starts the library's file object with descriptor -1 and frees its path string on destruction.
 */
#include "files/paths/zk_file_object.h"

#include "services/core/binding/zkbase_exports.h"

namespace zk {

ZkFileObject::ZkFileObject(int16_t kind) {
  file_.descriptor = -1;
  file_.kind = kind;
}

ZkFileObject::~ZkFileObject() {
  if (file_.path != nullptr) libzkbase::SysStrFree(file_.path);
}

}  // namespace zk
