// How much of a file an open read into windows, and the message for a file
// of several windows that was read only in part.
#pragma once

#include <QString>

#include "zktexts.h"

namespace zk {

enum class FileRead {
  // Every window of the file, as it was saved.
  kWhole,
  // The file counts as opened, but windows or points of it were left out
  // (and the user told): what was read stands, and no save may take the
  // file's place unasked.
  kPart,
  // The file was not opened (the user was told). Windows read whole before
  // the damage may stand: File > Open counts such a file as opened in part.
  kNone,
};

// Window `window` (from 1, in the file's order) of the file could not be
// read, while windows read before it stand: said instead of the file
// "cannot be opened".
void FileShowWindowNotRead(const QString& path, int window);

// The first window of a file of several parts that could not be read, told
// only once the whole file was loaded: a part that fails may be followed by
// parts that load, so only then is it known whether windows of the file
// stand.
class FileUnreadWindow {
 public:
  // Window `window` (from 1, in the file's order) could not be read; the
  // first one noted is the one told.
  void note(int window);
  bool any() const { return window_ > 0; }
  // With `windowsRead` windows of the file standing, names the window
  // noted; with none, the file is refused with `refusal` (which takes the
  // file name). Nothing when no window was noted.
  void tell(const QString& path, int windowsRead, TextId refusal) const;

 private:
  int window_ = 0;
};

}  // namespace zk
