// What the directory of a file lists, read through the format libraries the
// program binds, not through the program's loaders: the open_file fuzz
// target holds what an open left standing against it.
#pragma once

#include <QString>
#include <optional>
#include <string_view>

namespace zk::fuzz {

struct ListedWindows {
  // The windows the file's curves and sheet sections make at the least
  // (the curves of a window past four traces make more).
  int windows = 0;
  // An entry listed that cannot be reached, or of a type nothing reads: the
  // file cannot be read whole.
  bool unreadable = false;
};

// For a container (zkf), a curve file (cur) or a sheet file (zks) the
// library opens; none for another type or a file the library refuses.
std::optional<ListedWindows> ListedWindowsOf(const QString& path, std::string_view type);

}  // namespace zk::fuzz
