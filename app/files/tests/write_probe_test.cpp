// The write probe before a save: a target that is no file to save over is
// refused with the program's own reason, told before anything opens it (a
// pipe opened for writing would say "No such device or address", which
// tells the user nothing), and is left as it was.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <functional>

#include "files/paths/file_helpers.h"
#include "services/core/failure/failure_report.h"
#include "services/core/hooks/scoped_hooks.h"

namespace zk {
namespace {

mode_t typeOf(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

TEST(WriteProbe, WhatIsNoFileToSaveOverIsRefusedWithItsOwnReason) {
  // Short: a socket's path has a small limit.
  QTemporaryDir dir(QStringLiteral("/tmp/zkprobe-XXXXXX"));
  ASSERT_TRUE(dir.isValid());
  const QString pipe = dir.filePath(QStringLiteral("pipe.zkf"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0666), 0);
  const QString socket = dir.filePath(QStringLiteral("socket.zkf"));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray socketName = QFile::encodeName(socket);
  ASSERT_LT(std::size_t(socketName.size()), sizeof address.sun_path);
  std::memcpy(address.sun_path, socketName.constData(), std::size_t(socketName.size()));
  ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

  QStringList failures;
  ScopedHooks<FailureHooks> failureBox(failureHooks());
  failureBox->systemBox = [&failures](const QString&, const QString& text) { failures << text; };
  const struct {
    const char* name;
    QString path;
    QString reason;
  } cases[] = {
      {"pipe", pipe, QStringLiteral("pipe.zkf is not a file that can be written")},
      {"device", QStringLiteral("/dev/null"), QStringLiteral("null is not a file that can be written")},
      {"socket", socket, QStringLiteral("socket.zkf is not a file that can be written")},
      {"folder", dir.path(), QString::fromLocal8Bit(std::strerror(EISDIR))},
      {"line break", dir.filePath(QStringLiteral("two\nlines.zkf")),
       QStringLiteral("The file name holds a line break")},
      {"carriage return", dir.filePath(QStringLiteral("two\rlines.zkf")),
       QStringLiteral("The file name holds a line break")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const mode_t before = typeOf(c.path);
    failures.clear();
    EXPECT_FALSE(FileCanWrite(c.path));
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.front().endsWith(QStringLiteral(" -> ") + c.reason))
        << failures.front().toStdString();
    EXPECT_EQ(typeOf(c.path), before);
  }
  ::close(fd);
}

}  // namespace
}  // namespace zk
