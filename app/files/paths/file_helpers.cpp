#include "files/paths/file_helpers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>
#include <string>

#include "file_replace.h"
#include "files/paths/last_path.h"
#include "services/core/failure/failure_report.h"
#include "services/ui/msgbox/message_box.h"

namespace zk {
namespace {

// "Path/File access error": the number under which a file that cannot be
// written is reported.
constexpr int16_t kPathFileAccessError = 75;
const QString kLineBreakInPath = QStringLiteral("The file name holds a line break");

bool reportNotWritable(const QString& reason) {
  MsgProgramFailure(QStringLiteral("FileCanWrite"), kPathFileAccessError, reason);
  return false;
}

// A pipe, a device or a socket, said in words the user knows.
bool reportNoFile(const QString& path) {
  return reportNotWritable(QStringLiteral("%1 is not a file that can be written").arg(FileNameOf(path)));
}

}  // namespace

bool FileCanWrite(const QString& path) {
  // The settings keep the last path on one line: such a name would be
  // written but never proposed again.
  if (path.contains(u'\n') || path.contains(u'\r')) return reportNotWritable(kLineBreakInPath);
  // A save through a link replaces the file the link leads to, beside it.
  std::string file;
  if (!replace::linkedFile(QFile::encodeName(path).constData(), file))
    return reportNotWritable(QString::fromLocal8Bit(std::strerror(errno)));
  struct stat st {};
  if (::stat(file.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return reportNotWritable(QString::fromLocal8Bit(std::strerror(EISDIR)));
    // A pipe, a device or a socket is no document: opening it may wait for
    // a reader, and a save would put a plain file in its place.
    if (!S_ISREG(st.st_mode)) return reportNoFile(path);
    // Opening for writing without O_TRUNC changes nothing in the file; not
    // waiting, should it have become a pipe since.
    const int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return reportNotWritable(QString::fromLocal8Bit(std::strerror(errno)));
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    if (!regular) return reportNoFile(path);
  }
  // The file is replaced through a new file beside it, so the folder must
  // take one too.
  const QFileInfo info(QFile::decodeName(QByteArray::fromStdString(file)));
  QTemporaryFile probe(info.absolutePath() + QStringLiteral("/.zkprobe-XXXXXX"));
  if (!probe.open()) return reportNotWritable(probe.errorString());
  return true;
}

void FileDeleteQuiet(const QString& path) { QFile::remove(path); }

bool FileNameCharsValid(const QString& name) {
  static const QString kForbidden = QStringLiteral(":*|?/<>\"");
  if (name.isEmpty()) return false;
  for (const QChar c : name)
    if (kForbidden.contains(c)) return false;
  return true;
}

void FileShowNameMsg(TextId id, const QString& path) { MsgShowById1(id, FileNameOf(path)); }

void FileShowCountMsg(TextId many, TextId one, const QString& path, int64_t count) {
  if (count == 1) {
    FileShowNameMsg(one, path);
  } else if (count > 1) {
    MsgShowById2(many, FileNameOf(path), QString::number(count));
  }
}

}  // namespace zk
