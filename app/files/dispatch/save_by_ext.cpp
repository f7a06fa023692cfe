/*
 * Chooses a writer by the last three characters of the file name and has it write the window list.
 * FileSaveByExt checks the type, then the caller's allowed flags, then whether the path can be
 * written, and only then runs the writer. Its result says whether the type was handled; a failed
 * write shows only in the emptied path.
 */
#include "files/dispatch/save_by_ext.h"

#include <functional>
#include <vector>

#include "files/container/zkf_save.h"
#include "files/dispatch/file_types.h"
#include "files/paths/file_helpers.h"
#include "files/paths/last_path.h"
#include "files/pictures/picture_files.h"
#include "files/table/table_export.h"
#include "files/texts/files_text_ids.h"
#include "services/ui/msgbox/message_box.h"

namespace zk {
namespace {

using Writer = std::function<void(QString& path, const WindowList& list, bool render)>;

struct SaveType {
  const char* extension;
  int16_t flagNeeded;  // 0: always allowed
  Writer write;
};

const std::vector<SaveType>& saveTypes() {
  static const std::vector<SaveType> table{
      {"BMP", kFileTypePicture,
       [](QString& path, const WindowList& list, bool render) {
         if (!ImgSaveBmp(path, list, render)) path.clear();
       }},
      {"CSV", kFileTypeTable,
       [](QString& path, const WindowList& list, bool) {
         if (!CsvSaveCsv(path, list)) path.clear();
       }},
      {"ZKF", 0,
       [](QString& path, const WindowList& list, bool) {
         if (!ZkfSave(path, list)) path.clear();
       }},
      {"HGL", kFileTypeDrawing,
       [](QString& path, const WindowList& list, bool) {
         if (!ImgSaveHgl(path, list)) path.clear();
       }},
      {"PCX", kFileTypePicture,
       [](QString& path, const WindowList& list, bool render) {
         if (!ImgSavePcx(path, list, render)) path.clear();
       }},
      {"TXT", kFileTypeTable,
       [](QString& path, const WindowList& list, bool) {
         if (!CsvSaveTxt(path, list, TableMode::kSave)) path.clear();
       }},
  };
  return table;
}

}  // namespace

bool FileSaveByExt(QString& path, int16_t allowedTypes, const WindowList& list, bool render) {
  const QString name = FileNameOf(path);
  // "plot.csv" has its dot fourth from the end and gives CSV; "plot.jpeg" gives an empty type,
  // which matches no entry.
  const QString type =
      name.size() >= 4 && name.at(name.size() - 4) == u'.' ? name.right(3).toUpper() : QString();
  for (const SaveType& entry : saveTypes()) {
    if (type != QLatin1String(entry.extension)) continue;
    // With allowedTypes 3 (picture and table), 3 & 4 is 0, so HGL ends in the same message as an
    // unknown extension.
    if (entry.flagNeeded != 0 && (allowedTypes & entry.flagNeeded) == 0) break;
    if (!FileCanWrite(path)) {
      // FileCanWrite has already shown the reason.
      path.clear();
      return true;
    }
    entry.write(path, list, render);
    return true;
  }
  MsgShowById(files_text::kUnknownType);
  return false;
}

}  // namespace zk
