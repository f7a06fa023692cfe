#include "screen/hpgl/hgl_load.h"

#include <QFile>
#include <QFileInfo>
#include <limits>

#include "screen/data/screen_records.h"
#include "screen/views/hgl_draw.h"
#include "screen/views/screen_window.h"
#include "services/core/binding/libraries.h"
#include "services/core/binding/zkbase_exports.h"
#include "services/core/clock/clock.h"
#include "services/core/libcheck/library_check.h"
#include "services/ui/msgbox/message_box.h"
#include "windows/table/window_table.h"
#include "windows/titles/window_titles.h"

namespace zk {
namespace {

constexpr TextId kLoading = 10140;       // "Loading %s."
constexpr TextId kCannotRead = 14020;    // the file did not load into memory
constexpr TextId kCannotDraw = 14030;    // its drawing failed
constexpr TextId kHoldsNothing = 13990;  // "The file %s holds nothing to load."
// HPGL files keep source 0 in their window's slot.
constexpr int16_t kSourceHpglFile = 0;

// The file's bytes as the record's HPGL text; false with nothing kept.
bool readText(ScreenRecord& record, const QString& path, qint64 length) {
  if (length > std::numeric_limits<int32_t>::max()) return false;
  const uint32_t block = libzkbase::MemAlloc(static_cast<uint32_t>(length));
  if (block == 0) return false;
  const QByteArray name = QFile::encodeName(path);
  if (libzkbase::GenLdFile(block, name.constData(), static_cast<int32_t>(length)) != GEN_LD_OK) {
    libzkbase::MemFree(block);
    return false;
  }
  record.hpglText = block;
  record.hpglLength = static_cast<int32_t>(length);
  return true;
}

}  // namespace

int16_t HglLoadFile(const QString& path) {
  if (!libcheck::LangCheckLibrary(binding::zkpictFile.fileName)) return 0;
  const QFileInfo info(path);
  const qint64 length = info.size();
  if (!info.isFile()) {
    MsgShowById(kCannotRead);
    return 0;
  }
  // An empty file holds no drawing; said, as File > Open says of every file
  // it opens nothing of.
  if (length <= 0) {
    MsgShowById1(kHoldsNothing, info.fileName());
    return 0;
  }

  return ScWinGet(
      kSourceHpglFile, {}, false,
      [&](ScreenRecord& record, int16_t n) {
        WindowStatusText(n, kLoading);
        record.type = SCR_TYPE_HPGL;
        record.date = ClockDayNumber(info.lastModified());
        if (!readText(record, path, length)) {
          MsgShowById(kCannotRead);
          return false;
        }
        // Drawn here, before the window shows, so that a drawing that fails is
        // told and its window never appears.
        WindowShownSet(true, n);
        if (!ScDrawHgl(n)) {
          MsgShowById(kCannotDraw);
          return false;
        }
        return true;
      },
      false);
}

}  // namespace zk
