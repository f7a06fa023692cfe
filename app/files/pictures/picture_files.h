// Picture files: a .BMP or .PCX file opened as a screen window of the
// picture type (with the description a PCX file may carry at its end), and
// any window saved as a .BMP or .PCX picture of what it shows.
#pragma once

#include <QString>
#include <cstdint>

#include "files/paths/file_read.h"
#include "windows/lists/window_list.h"

namespace zk {

// Whole or in part when a window was made (in part: a run-length coded
// bitmap cut short, told); none when the user has been told why not.
FileRead ImgOpenBmp(const QString& path);
FileRead ImgOpenPcx(const QString& path);
// The first listed window drawn as for a copy (`render`: at its base size)
// and written as a picture that replaces the file only once complete. True
// when written; the window is then no longer modified.
bool ImgSaveBmp(const QString& path, const WindowList& list, bool render);
bool ImgSavePcx(const QString& path, const WindowList& list, bool render);
// The HPGL text of the first listed window (an HPGL screen) as a new .HGL
// file; an existing file is never overwritten. True when written.
bool ImgSaveHgl(const QString& path, const WindowList& list);

}  // namespace zk
