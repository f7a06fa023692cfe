#include "files/sheet/zks_load.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

#include "files/sheet/link_keys.h"
#include "files/sheet/sheet_work.h"
#include "files/texts/files_text_ids.h"
#include "services/core/binding/zksheet_exports.h"
#include "services/core/texts/ansi_text.h"
#include "services/core/texts/lang.h"
#include "services/core/texts/lang_text_ids.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/ready_state.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/lifecycle/window_closing.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/table/window_geometry.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

FileFace* kindReading(int16_t type) {
  for (const int16_t code : KindCodes()) {
    FileFace* face = DocumentKindFor(code)->file();
    if (face && face->readsSheetType(type)) return face;
  }
  return nullptr;
}

template <typename Reader>
int16_t readText(Reader reader, ZkFile& file, QString& text) {
  void* bytes = nullptr;
  const int16_t rc = reader(&file, &bytes);
  text = takeSysString(bytes);
  return rc;
}

int16_t loadDescription(ZkFile& file, int16_t n) {
  QString packed;
  const int16_t rc = readText(libzksheet::ZksRdDescription, file, packed);
  if (rc == ZKS_ABSENT) return ZKS_OK;
  if (rc != ZKS_OK) return rc;
  // Each line ends in a NUL; more lines than a window holds are dropped.
  QStringList lines = packed.split(QChar(0));
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  const auto count = static_cast<int16_t>(std::min<qsizetype>(lines.size(), WINDOW_DESCRIPTION_LINES));
  for (int16_t line = 1; line <= count; ++line) WindowDescrLineStore(lines.at(line - 1), n, line);
  WindowDescrLineCountStore(count, n);
  return ZKS_OK;
}

// What every kind's window takes from its section besides its content and
// its colours: the kind's reader sets those on the window alone, as the
// kind's colour setter would make them the defaults for new windows too.
int16_t loadWindowSettings(ZkFile& file, int16_t n) {
  int16_t on = 0;
  int16_t rc = libzksheet::ZksRdDescrOn(&file, &on);
  if (rc == ZKS_OK) WindowDescrShownStore(on != 0, n);
  if (rc != ZKS_OK && rc != ZKS_ABSENT) return rc;
  if (WindowKindHasDataBlock(n)) {
    if ((rc = libzksheet::ZksRdDbOn(&file, &on)) == ZKS_OK) WindowDataBlockShownStore(on != 0, n);
    if (rc != ZKS_OK && rc != ZKS_ABSENT) return rc;
  }
  QString caption;
  if ((rc = readText(libzksheet::ZksRdCaption, file, caption)) == ZKS_OK)
    WindowTitleTemplateStore(caption, n);
  if (rc != ZKS_OK && rc != ZKS_ABSENT) return rc;
  if ((rc = loadDescription(file, n)) != ZKS_OK) return rc;
  int16_t key = 0;
  if (libzksheet::ZksRdRpLink(&file, &key) != ZKS_OK) key = 0;
  ZkfSetLinkKey(n, key);
  return ZKS_OK;
}

// A maximized window, or one whose placement cannot be read, opens normal
// where its kind places new windows.
void placeWindow(ZkFile& file, int16_t n) {
  int16_t state = ZKS_WINDOW_NORMAL;
  WindowGeometry geometry{};
  if (libzksheet::ZksRdWindowState(&file, &state) != ZKS_OK || state == ZKS_WINDOW_MAXIMIZED ||
      libzksheet::ZksRdWinPos(&file, &geometry) != ZKS_OK) {
    return;
  }
  // The graph size the window asks for (a picture's own) comes back too,
  // as far as the display can show it.
  const WindowGeometry restorable = WindowGeometryFromFile(geometry);
  if (restorable.baseGraphWidth > 0 && restorable.baseGraphHeight > 0)
    WindowBaseGraphSizeSet(restorable.baseGraphWidth, restorable.baseGraphHeight, n);
  WindowGeometryRestore(geometry, n);
  if (state == ZKS_WINDOW_MINIMIZED) WindowStateSet(state, n);
}

int16_t loadSection(ZkFile& file, int16_t type) {
  FileFace* face = kindReading(type);
  if (face == nullptr) {
    MsgShowWarning(LangNotAvailable(lang_text::kPartScreens), 0);
    return ZKS_ERR_FORMAT;
  }
  int16_t status = 0;
  const int16_t n = face->sheetLoad(file, status);
  if (n == 0) return status;
  StatShowMessageById1(files_text::kLoading, WindowCaptionGet(n));
  if (status == ZKS_OK) status = loadWindowSettings(file, n);
  // A window whose section cannot be read whole is not shown: it goes
  // without a question about saving what the user never saw.
  if (status != ZKS_OK) {
    WindowCloseUnread(n);
    return status;
  }
  WindowModifiedSet(false, n);
  // Placed before it is shown: a placement that resizes a shown window
  // would draw it once more.
  placeWindow(file, n);
  if (!WindowShow(n)) return ZKS_ERR_READ;
  WindowBringToFront(n);
  return ZKS_OK;
}

}  // namespace

SheetLoad ZksLoadSections(ZkFile& file, const QString& /*path*/) {
  int16_t index = 0;
  for (;; ++index) {
    const int16_t found = libzksheet::ZksSectSeek(&file, index);
    if (found == ZKS_ABSENT) break;
    // The chain of sections breaks off here: what lay behind the break
    // cannot be read.
    if (found != ZKS_OK) return SheetLoad::kFailed;
    int16_t status = ZKS_OK;
    {
      const SheetWorkShare share(ZksSectionWork(file).value_or(0));
      status = loadSection(file, libzksheet::ZksSectType(&file));
    }
    if (status != ZKS_OK) return SheetLoad::kFailed;
    QCoreApplication::processEvents();
  }
  return index == 0 ? SheetLoad::kNoSection : SheetLoad::kLoaded;
}

}  // namespace zk
