/*
 * Opens a sheet file in two passes over its sections: the first adds up their work for the
 * progress bar, the second loads them into windows. The outcome of the second pass and the number
 * of windows it made choose the message and the result. The bar is stopped and the file closed
 * before that message appears.
 */
#include "files/sheet/zks_open.h"

#include <QFile>

#include "files/paths/file_helpers.h"
#include "files/paths/file_read.h"
#include "files/paths/zk_file_object.h"
#include "files/sheet/sheet_work.h"
#include "files/sheet/zks_load.h"
#include "files/texts/files_text_ids.h"
#include "services/core/binding/zksheet_exports.h"
#include "services/core/libcheck/library_check.h"
#include "services/ui/progress/progress.h"
#include "windows/table/windows_made.h"

namespace zk {
namespace {

constexpr int16_t kSheetFileKind = 2;

}  // namespace

FileRead ZksOpen(const QString& path) {
  if (!libcheck::LangCheckLibrariesFor(libcheck::LibraryWork::kSheetFiles)) return FileRead::kNone;
  ZkFileObject object(kSheetFileKind);
  ZkFile& file = object.get();
  const QByteArray name = QFile::encodeName(path);
  if (libzksheet::ZksFileOpen(&file, name.constData()) != ZKS_OK) {
    FileShowNameMsg(files_text::kSheetNotLoaded, path);
    return FileRead::kNone;
  }
  const std::optional<int32_t> work = ZksLoadWorkTotal(file);
  if (!work) {
    libzksheet::ZksFileClose(&file, name.constData());
    FileShowNameMsg(files_text::kSheetNotLoaded, path);
    return FileRead::kNone;
  }
  // Made before the load, so that the count taken after a failure covers this file's windows and
  // not those already open.
  const WindowsMade made;
  ProgressStart(*work);
  const SheetLoad result = ZksLoadSections(file, path);
  ProgressStop();
  libzksheet::ZksFileClose(&file, name.constData());
  if (result == SheetLoad::kNoSection) FileShowNameMsg(files_text::kSheetEmpty, path);
  if (result != SheetLoad::kFailed) return result == SheetLoad::kLoaded ? FileRead::kWhole : FileRead::kNone;
  // The windows read before the damage stand: the message says which one
  // could not be read instead of the file as a whole.
  const auto read = static_cast<int>(made.since().size());
  if (read > 0) {
    // Windows load in section order: with 2 read, the message names window 3.
    FileShowWindowNotRead(path, read + 1);
  } else {
    FileShowNameMsg(files_text::kSheetNotLoaded, path);
  }
  return FileRead::kNone;
}

}  // namespace zk
