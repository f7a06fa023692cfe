#include "link/control/remote_screen.h"

#include <QPainter>

#include "link/comm/link_state.h"
#include "link/commands/screen/screen_commands.h"
#include "link/commands/screen/screen_convert.h"
#include "services/core/binding/zkpict_exports.h"
#include "zkdraw_qt.h"

namespace zk {
namespace {

// The actual screen (not a stored one).
constexpr int16_t kActualScreen = 0;
// While the instrument is remote controlled, its screen stands in a
// one-pixel black frame.
constexpr int kFrame = 1;

// The picture's and the palettes' blocks, freed however the conversion
// ends.
struct PrivateRecord {
  ScreenRecord r{};
  PrivateRecord() = default;
  PrivateRecord(const PrivateRecord&) = delete;
  PrivateRecord& operator=(const PrivateRecord&) = delete;
  ~PrivateRecord() { ScreenRecordFreeBlocks(r); }
};

}  // namespace

bool CntrlFetchScreen(QSize size, QImage& picture) {
  const int width = size.width() - 2 * kFrame;
  const int height = size.height() - 2 * kFrame;
  if (width <= 0 || height <= 0 || width > INT16_MAX || height > INT16_MAX) return false;
  const ByteArray dump = InstrQueryScreen(kActualScreen, kScreenRunLength);
  if (dump.empty()) return false;
  PrivateRecord record;
  record.r.pageCount = 1;
  if (!InstrScreenToRecord(record.r, 0, kConvertRunLength, dump, linkState().model)) return false;
  QImage drawn(size, QImage::Format_RGB32);
  drawn.fill(Qt::black);
  QPainter painter(&drawn);
  ZkQtDc dc(painter, &drawn);
  libzkpict::ImgZkToDC(&dc, kFrame, kFrame, static_cast<int16_t>(width), static_cast<int16_t>(height),
                       &record.r, 0);
  painter.end();
  picture = drawn;
  return true;
}

}  // namespace zk
