// Fuzz target of an HPGL file as a screen window takes it: the bytes as the
// record's HPGL text, converted through the picture library, the metafile
// read back and removed, the sizes fitted to the drawing's extent in a
// client area the input also chooses, and the drawing played into picture
// boxes of those sizes. Beyond the sanitizers: no metafile is left behind
// and the record names none; every size is at least one pixel, the nominal
// one at most the nominal side and the fitted one inside the client area
// (or the nominal size in a client area of the nominal image size).
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

#include "screen/views/hgl_convert.h"
#include "screen/views/hgl_fit.h"
#include "services/core/binding/zkbase_exports.h"
#include "zktest/program_folder.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

// The libraries bound, the metafiles and the toolkit's runtime files in a
// folder of this process's own (removed with its static objects when the
// run ends), and an application for the picture boxes.
QDir& setUp() {
  static QDir folder = [] {
    zk::test::useProgramFolder();
    static QTemporaryDir own(QDir::temp().filePath(QStringLiteral("zkscreen-fuzz-XXXXXX")));
    check(own.isValid());
    const QString runtime = own.filePath(QStringLiteral("runtime"));
    check(QDir().mkdir(runtime) &&
          QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "hpgl_file_fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    qputenv("TMPDIR", QFile::encodeName(own.path()));
    return QDir(own.path());
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QDir& folder = setUp();
  if (size < 2) return 0;
  // The first two bytes choose the client area.
  const QSize client(1 + data[0] % 400, 1 + data[1] % 300);
  data += 2;
  size -= 2;

  ScreenRecord record{};
  record.colBg = 0xFFFFFF;
  for (int i = 0; i < SCR_HPGL_PENS; ++i) record.penColours[i] = 0x203040 * (i + 1);
  record.hpglText = libzkbase::MemAlloc(static_cast<uint32_t>(size ? size : 1));
  if (size) libzkbase::GenVbStrToGlobal(record.hpglText, 0, data, static_cast<int32_t>(size));
  record.hpglLength = static_cast<int32_t>(size);

  QByteArray metafile;
  const int16_t result = zk::HglToMetafile(record, metafile);
  check(record.metafileName == nullptr);
  check(folder.entryList(QDir::Files).isEmpty());
  check(result == IMG_HPGL_OK || result == IMG_HPGL_NO_PEN);
  if (result == IMG_HPGL_OK) {
    const zk::HglFitSizes sizes =
        zk::HglFitSizesFor(record.drawingWidth, record.drawingHeight, client, {256, 256});
    check(sizes.nominal.width() >= 1 && sizes.nominal.width() <= zk::kHglNominalSide);
    check(sizes.nominal.height() >= 1 && sizes.nominal.height() <= zk::kHglNominalSide);
    // A client area of the nominal image size keeps the nominal size.
    const QSize room = client == QSize(256, 256) ? sizes.nominal : client;
    check(sizes.fitted.width() >= 1 && sizes.fitted.width() <= room.width());
    check(sizes.fitted.height() >= 1 && sizes.fitted.height() <= room.height());
    zk::PictureBox box;
    box.resize(sizes.fitted);
    check(zk::HglPlayMetafile(metafile, box, 0xFFFFFF));
  }
  libzkbase::MemFree(record.hpglText);
  return 0;
}
