/*
 * Paints a record in layers, background, bezel parts, then the page, so that each layer lies over
 * the one before. ScrBezelFor decides both the parts and the place left for the page. Two-colour
 * output needs no drawing path of its own: the caller recolours a copy and passes that in.
 */
#include "screen/views/screen_image.h"

#include <limits>

#include "screen/views/screen_bezel.h"
#include "services/core/binding/zkpict_exports.h"
#include "windows/drawing/picture_ops.h"

namespace zk {
namespace {

constexpr int32_t kMonoGrey = 0x808080;
constexpr int32_t kNoMid = -1;

// The sides are cast to int16_t for the export, so zero, negative and oversized values stop here;
// 40000 would wrap to -25536.
bool fitsShort(int32_t v) { return v > 0 && v <= std::numeric_limits<int16_t>::max(); }

}  // namespace

void ScrDrawRecordImage(PictureBox& box, const ScreenRecord& record, int16_t instrumentType,
                        bool remotePanel) {
  box.setBackColour(static_cast<uint32_t>(record.colBg));
  PbClear(box);
  const PbRect client = PbClientRect(box);
  const int32_t w = client.right + 1;
  const int32_t h = client.bottom + 1;
  const ScreenBezel bezel =
      ScrBezelFor(instrumentType, remotePanel, static_cast<uint32_t>(record.colFg), w, h);
  for (const BezelPart& part : bezel.parts) PbFillRect(box, part.rect, part.colour);
  if (!fitsShort(bezel.width) || !fitsShort(bezel.height)) return;
  PictureDc dc(box);
  libzkpict::ImgZkToDC(&dc.dc(), bezel.x, bezel.y, static_cast<int16_t>(bezel.width),
                       static_cast<int16_t>(bezel.height), &record, record.currentPage);
}

ScreenRecord ScrMonochromeCopy(const ScreenRecord& record) {
  ScreenRecord copy = record;
  copy.colBg = 0xFFFFFF;
  copy.colFg = 0;
  copy.colTx = 0;
  // A mid colour of -1 means none and has to survive the copy, or grey would appear where the
  // record has no such colour.
  if (copy.colMg != kNoMid) copy.colMg = kMonoGrey;
  for (int32_t& pen : copy.penColours) pen = 0;
  return copy;
}

}  // namespace zk
