#include "files/paths/write_beside.h"

#include <unistd.h>

#include <QFile>
#include <string>

#include "file_replace.h"

namespace zk {

bool FileWriteBeside(const QString& path, const std::function<bool(const QString& temporary)>& writer) {
  const QByteArray target = QFile::encodeName(path);
  replace::Replacement replacement;
  const int fd = replace::createReplacement(target.constData(), replacement);
  if (fd < 0) return false;
  // The writer opens the file by its name; it keeps the mode given here.
  ::close(fd);
  const bool written = writer(QFile::decodeName(QByteArray::fromStdString(replacement.name)));
  return replace::putReplacementInPlace(replacement, written);
}

}  // namespace zk
