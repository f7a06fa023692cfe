#include "files/dispatch/open_by_ext.h"

#include <functional>

#include "files/container/zkf_load.h"
#include "files/curve/cur_load.h"
#include "files/dispatch/files_hooks.h"
#include "files/paths/last_path.h"
#include "files/pictures/picture_files.h"
#include "files/sheet/zks_open.h"
#include "files/table/table_import.h"
#include "files/texts/files_text_ids.h"
#include "services/core/errors/run_error.h"
#include "services/core/texts/lang.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/ready_state.h"
#include "windows/kinds/document_kind.h"
#include "windows/lifecycle/busy_scope.h"
#include "windows/lifecycle/window_arrange.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

struct Opener {
  const char* extension;
  // None for a type that its document kind opens itself.
  std::function<int16_t(const QString& path)> open;
  // The opener leaves its windows where they fall, so they are tiled.
  bool tiled;
};

// An opener that answers whether it opened the file gives the dispatch's
// result: -1 opened, 0 not.
template <bool (*Open)(const QString&)>
int16_t openedOrNot(const QString& path) {
  return Open(path) ? int16_t{-1} : int16_t{0};
}

// A curve reader that stopped leaves the curves before it standing: the
// file counts as opened.
int16_t openedUnlessFailed(const QString& path) {
  return CurLoadFile(path) != CurveLoad::kFailed ? int16_t{-1} : int16_t{0};
}

// The order in which the extensions are tried.
const std::vector<Opener>& openers() {
  static const std::vector<Opener> table{
      {"BMP", openedOrNot<ImgOpenBmp>, true},
      {"CUR", openedUnlessFailed, false},
      {"CSV", CsvImportFile, true},
      {"ZKF", openedOrNot<ZkfLoadFile>, false},
      {"ZKS", openedOrNot<ZksOpen>, false},
      {"HGL", nullptr, true},
      {"PCX", openedOrNot<ImgOpenPcx>, true},
      {"ZKR", [](const QString& path) { return filesHooks().zkrRestoreLog(path); }, false},
      {"SET", nullptr, false},
      {"TXT", CsvImportFile, true},
  };
  return table;
}

// The kind that reads files of the type into its windows itself.
FileFace* kindOpening(const QString& extension) {
  for (const int16_t code : KindCodes()) {
    FileFace* face = DocumentKindFor(code)->file();
    if (face && face->openedTypes().contains(extension)) return face;
  }
  return nullptr;
}

// Only a name that ends in a dot and three characters has a type.
QString typeOf(const QString& path) {
  if (path.size() < 4 || path.at(path.size() - 4) != u'.') return {};
  return path.right(3).toUpper();
}

}  // namespace

int16_t FileOpenByExt(const QString& path, bool forgetAnswer) {
  if (forgetAnswer) MsgAskOnceReset();
  if (msgBoxRequest().rememberedAnswer == kMsgNo) return 0;
  const int16_t before = WindowCountOfKind(0);
  const QString type = typeOf(path);
  int16_t result = 0;
  bool known = false;
  for (const Opener& opener : openers()) {
    if (type != QLatin1String(opener.extension)) continue;
    FileFace* face = kindOpening(type);
    if (face == nullptr && !opener.open) break;
    known = true;
    result = face != nullptr ? face->openFile(path) : opener.open(path);
    if (opener.tiled && WindowCountOfKind(0) != before) WindowAutoTileApply();
    break;
  }
  if (!known) MsgShowById(files_text::kUnknownType);
  StatClearMessage();
  return result;
}

void FileOpenPaths(const QStringList& paths) {
  bool first = true;
  for (const QString& path : paths) {
    FileSplitLastPath(path);
    const int16_t opened = FileOpenByExt(path, first);
    first = false;
    if (opened == 0) break;
  }
}

void FileOpenSelected() {
  const LastFilePath last = FileLastPath();
  QString folder = last.folder;
  if (folder.size() > 1 && folder.endsWith(u'/')) folder.chop(1);
  const QString filter =
      LangText(files_text::kOpenAllFiles) + "|*.BMP;*.CSV;*.CUR;*.ZKF;*.ZKS;*.PCX;*.SET;*.TXT|" +
      LangText(files_text::kOpenBmp) + "|*.BMP|" + LangText(files_text::kOpenCsv) + "|*.CSV|" +
      LangText(files_text::kOpenZkf) + "|*.ZKF|" + LangText(files_text::kOpenPcx) + "|*.PCX|" +
      LangText(files_text::kOpenTxt) + "|*.TXT";
  FileOpenPaths(filesHooks().openDialog(LangText(files_text::kOpenTitle),
                                        static_cast<int16_t>(files_text::kOpenTitle), filter, folder,
                                        last.name));
}

void FileOpenCommand() {
  const BusyScope busy;
  try {
    FileOpenSelected();
  } catch (const RunError&) {
    // The command ends quietly; the program is ready again.
  }
}

}  // namespace zk
