/*
 * Prices windows and sheet sections in progress units and steps the bar by them. Saving and
 * loading use one cost table by section type, so the bar's total matches the shares made later. A
 * share notes the bar's count when it is made, so the bar must be started first.
 */
#include "files/sheet/sheet_work.h"

#include <algorithm>

#include "services/core/binding/zksheet_exports.h"
#include "services/ui/progress/progress.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

constexpr int32_t kScreenWork = 100;
constexpr int32_t kSetupWork = 10;

int32_t sectionWork(int16_t type, int32_t pictureRows) {
  switch (type) {
    case ZKS_SECT_SCREEN:
      return kScreenWork;
    case ZKS_SECT_PICTURE:
      return pictureRows;
    case ZKS_SECT_SETUP:
      return kSetupWork;
    default:
      return 0;
  }
}

}  // namespace

int32_t ZksWindowWork(int16_t n) {
  FileFace* face = DocumentKindFor(WindowKindOf(n))->file();
  return face ? sectionWork(face->sheetType(n), face->sheetPictureRows(n)) : 0;
}

int32_t ZksSaveWorkTotal(const WindowList& list) {
  int32_t total = 0;
  for (int i = 0; i < list.count; ++i) total += ZksWindowWork(list.at(i));
  return total;
}

// A type without a cost counts 0 instead of failing; a picture of 0 rows counts as unreadable.
std::optional<int32_t> ZksSectionWork(ZkFile& file) {
  const int16_t type = libzksheet::ZksSectType(&file);
  if (type != ZKS_SECT_PICTURE) return sectionWork(type, 0);
  const int32_t rows = libzksheet::ZksRdImgHeight(&file);
  if (rows <= 0) return std::nullopt;
  return rows;
}

// Moves the file's current section. Any failed seek ends the count; the loader tells a broken
// chain from the end.
std::optional<int32_t> ZksLoadWorkTotal(ZkFile& file) {
  int32_t total = 0;
  for (int16_t index = 0; libzksheet::ZksSectSeek(&file, index) == ZKS_OK; ++index) {
    const std::optional<int32_t> work = ZksSectionWork(file);
    if (!work) return std::nullopt;
    total += *work;
  }
  return total;
}

// The share is measured against the bar's own count, so steps that a face
// takes by itself (a picture's rows) count toward it.
SheetWorkShare::SheetWorkShare(int32_t share) : share_(share), start_(ProgressCurrent().done) {}

SheetWorkShare::~SheetWorkShare() { step(left()); }

// A share of 100 begun at 40 has 30 left at 110, and 0 from 140 on.
int32_t SheetWorkShare::left() const { return std::max(0, share_ - (ProgressCurrent().done - start_)); }

void SheetWorkShare::step(int32_t amount) {
  amount = std::min(amount, left());
  if (amount > 0) ProgressStep(amount);
}

void SheetWorkShare::stepAllBut(int32_t keep) { step(left() - keep); }

}  // namespace zk
