// How the exports of a whole fixed record (the header, the window settings)
// read it and rewrite it around the one field they give or change.
#pragma once

#include "sheet_state.h"
#include "zksheet.h"

namespace zk::sheet {

// Reads the record (starting from its defaults when it is absent), lets
// `apply` change it (a non-zero result refuses and writes nothing) and
// writes it whole. Any other read failure is returned and nothing written.
template <typename Record, typename Read, typename Write, typename Apply>
int16_t rewriteRecord(ZkFile* file, Read read, Write write, Apply apply) {
  Sheet sheet(file);
  if (!sheet.ok()) return ZKS_ERR_MEMORY;
  Record record;
  const int16_t status = read(sheet, record);
  if (status != 0 && status != ZKS_ABSENT) return status;
  const int16_t refused = apply(record);
  return refused != 0 ? refused : write(sheet, record);
}

// Reads the record and hands it to `give`, which fills the caller's output.
template <typename Record, typename Read, typename Give>
int16_t readRecord(ZkFile* file, Read read, Give give) {
  Sheet sheet(file);
  if (!sheet.ok()) return ZKS_ERR_MEMORY;
  Record record;
  const int16_t status = read(sheet, record);
  return status != 0 ? status : give(sheet, record);
}

}  // namespace zk::sheet
