// The permission bits of a file, as a save left them; 0 when it is missing.
#pragma once

#include <sys/stat.h>

#include <QFile>
#include <QString>

namespace zk::test {

inline mode_t FileModeOf(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

}  // namespace zk::test
