/*
 * Turns a record's HPGL text into metafile bytes and plays such bytes into a picture box. The
 * library hands its result over as a file named in the record; HglToMetafile takes the bytes,
 * frees the name and deletes the file. Callers then hold bytes that HglPlayMetafile can draw
 * repeatedly, at a different box size each time.
 */
#include "screen/views/hgl_convert.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include "services/core/binding/zkbase_exports.h"
#include "services/core/binding/zkpict_exports.h"
#include "windows/drawing/picture_ops.h"
#include "wmf_player.h"

namespace zk {
namespace {

// Labels grow with the screen, so that they stay legible on large ones.
constexpr int32_t kLabelHeightSmall = 30;
constexpr int32_t kLabelHeightLarge = 50;
constexpr int kLargeScreenWidth = 1024;
constexpr int32_t kMarginPercent = 5;
constexpr int32_t kNormalWeight = 400;
constexpr uint8_t kOutPrecision = 6;
constexpr uint8_t kFixedPitch = 1;

HpglOptions programOptions() {
  HpglOptions options{};
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen the small label height is used; a width of exactly 1024 already
  // counts as large.
  const bool large = screen != nullptr && screen->size().width() >= kLargeScreenWidth;
  options.heightAddition = large ? kLabelHeightLarge : kLabelHeightSmall;
  options.labelMode = 1;
  options.margin = kMarginPercent;
  options.weight = kNormalWeight;
  options.outPrecision = kOutPrecision;
  options.pitchAndFamily = kFixedPitch;
  return options;
}

}  // namespace

int16_t HglToMetafile(ScreenRecord& record, QByteArray& metafile) {
  metafile.clear();
  const HpglOptions options = programOptions();
  const int16_t result = libzkpict::ImgHPGLtoMeta(&record, &options, 0);
  // The name is the file system's bytes, not text of the code page.
  const QString name = record.metafileName == nullptr
                           ? QString()
                           : QFile::decodeName(QByteArray(static_cast<const char*>(record.metafileName),
                                                          libzkbase::SysStrByteLen(record.metafileName)));
  // Freed once the name is decoded and before the first return, so no path leaks it; the null
  // keeps a later call from freeing it again.
  libzkbase::SysStrFree(record.metafileName);
  record.metafileName = nullptr;
  if (name.isEmpty()) return result;
  QFile file(name);
  // Only a good result is read, but the file is removed after a failure too. It is closed first
  // because Windows does not delete an open file.
  if (result == IMG_HPGL_OK && file.open(QIODevice::ReadOnly)) metafile = file.readAll();
  file.close();
  QFile::remove(name);
  return result;
}

bool HglPlayMetafile(const QByteArray& metafile, PictureBox& box, uint32_t background) {
  box.setBackColour(background);
  PbClear(box);
  if (box.width() <= 0 || box.height() <= 0) return false;
  PictureDc dc(box);
  // The target's right and bottom are inclusive: a box of 320 x 240 is filled from 0 to 319 and 0
  // to 239.
  return wmf::playPlaceable(reinterpret_cast<const uint8_t*>(metafile.constData()),
                            static_cast<size_t>(metafile.size()), dc.dc(),
                            {0, 0, box.width() - 1, box.height() - 1});
}

}  // namespace zk
