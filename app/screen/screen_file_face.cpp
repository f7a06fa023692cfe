#include "screen/screen_file_face.h"

#include "screen/hpgl/hgl_load.h"

namespace zk {

QStringList ScreenFileFace::openedTypes() { return {QStringLiteral("HGL")}; }

int16_t ScreenFileFace::openFile(const QString& path) { return HglLoadFile(path); }

}  // namespace zk
