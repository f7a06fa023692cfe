#include "files/dispatch/open_by_ext.h"

#include <functional>

#include "files/container/zkf_load.h"
#include "files/curve/cur_load.h"
#include "files/dispatch/files_hooks.h"
#include "files/paths/file_helpers.h"
#include "files/paths/file_read.h"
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
#include "windows/lifecycle/window_closing.h"
#include "windows/table/window_table.h"
#include "windows/table/windows_made.h"

namespace zk {
namespace {

struct Opener {
  const char* extension;
  // None for a type that its document kind opens itself.
  std::function<FileRead(const QString& path)> open;
  // The opener leaves its windows where they fall, so they are tiled.
  bool tiled;
};

// An opener that answers whether it opened the file: whole or nothing.
FileRead wholeOrNone(bool opened) { return opened ? FileRead::kWhole : FileRead::kNone; }

// A reading log restored: whole, or up to its damaged update.
FileRead zkrFile(const QString& path) {
  const int16_t restored = filesHooks().zkrRestoreLog(path);
  if (restored == 0) return FileRead::kNone;
  return restored == kZkrRestoredInPart ? FileRead::kPart : FileRead::kWhole;
}

// A curve reader that stopped, or a curve left out for its size, leaves
// the curves before it standing: the file counts as opened, in part.
FileRead curveFile(const QString& path) {
  switch (CurLoadFile(path)) {
    case CurveLoad::kAllRead:
      return FileRead::kWhole;
    case CurveLoad::kFailed:
      return FileRead::kNone;
    default:
      return FileRead::kPart;
  }
}

// The order in which the extensions are tried.
const std::vector<Opener>& openers() {
  // clang-format off
  static const std::vector<Opener> table{
      {"BMP", ImgOpenBmp, true},
      {"CUR", curveFile, false},
      {"CSV", CsvImportFile, true},
      {"ZKF", ZkfLoadFile, false},
      {"ZKS", ZksOpen, false},
      {"HGL", nullptr, true},
      {"PCX", ImgOpenPcx, true},
      {"ZKR", zkrFile, false},
      {"SET", nullptr, false},
      {"TXT", CsvImportFile, true},
  };
  // clang-format on
  return table;
}

// After an open that did not read the file whole: a window it made that was
// never shown is one the user never saw whole, and goes without a question;
// and the file's name is not the one Save As proposes, so that no save
// replaces the file with what was read of it. The file counts as opened,
// in part, when windows of it stand, whatever its reader made of the
// damage (the messages say which windows are open), and as not opened when
// none does.
FileRead afterPartialRead(const QString& path, const WindowsMade& made) {
  for (const int16_t n : made.since()) {
    if (!WindowShownGet(n)) WindowCloseUnread(n);
  }
  FileForgetLastName(path);
  return made.since().empty() ? FileRead::kNone : FileRead::kPart;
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
  if (msgBoxRequest().rememberedAnswer == kMsgNo) {
    FileForgetLastName(path);
    return 0;
  }
  const int16_t before = WindowCountOfKind(0);
  const WindowsMade made;
  const QString type = typeOf(path);
  FileRead read = FileRead::kNone;
  bool known = false;
  for (const Opener& opener : openers()) {
    if (type != QLatin1String(opener.extension)) continue;
    FileFace* face = kindOpening(type);
    if (face == nullptr && !opener.open) break;
    known = true;
    read = face != nullptr ? wholeOrNone(face->openFile(path) != 0) : opener.open(path);
    if (opener.tiled && WindowCountOfKind(0) != before) WindowAutoTileApply();
    break;
  }
  if (!known) MsgShowById(files_text::kUnknownType);
  if (read != FileRead::kWhole) read = afterPartialRead(path, made);
  StatClearMessage();
  return read == FileRead::kNone ? int16_t{0} : int16_t{-1};
}

void FileOpenPaths(const QStringList& paths) {
  for (qsizetype i = 0; i < paths.size(); ++i) {
    FileSplitLastPath(paths[i]);
    if (FileOpenByExt(paths[i], i == 0) != 0) continue;
    // A file of which nothing opened ends the open; the user is told which
    // of the files chosen after it were left.
    if (i + 1 < paths.size()) {
      QStringList left;
      for (qsizetype j = i + 1; j < paths.size(); ++j) left.append(FileNameOf(paths[j]));
      MsgShowById2(files_text::kFilesNotOpened, FileNameOf(paths[i]), left.join(QStringLiteral(", ")));
    }
    return;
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
