// Pictures compared pixel for pixel with golden PNG files committed beside
// a module's tests (tests/golden/<name>.png). A mismatch writes the picture
// drawn and a difference picture (changed pixels red on grey) into the
// module's build folder. ZK_UPDATE_GOLDEN=1 writes the picture drawn as the
// new golden file instead, to be looked at before it is committed.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QString>
#include <cstdlib>

namespace zk::test {

inline QString goldenPath(const QString& name) {
  return QStringLiteral(QT_TESTCASE_SOURCEDIR "/tests/golden/") + name + QStringLiteral(".png");
}

inline ::testing::AssertionResult MatchesGolden(const QImage& drawn, const QString& name) {
  const QImage picture = drawn.convertToFormat(QImage::Format_RGB32);
  const QString path = goldenPath(name);
  const char* update = std::getenv("ZK_UPDATE_GOLDEN");
  if (update != nullptr && QByteArray(update) == "1") {
    QDir().mkpath(QFileInfo(path).path());
    if (!picture.save(path, "PNG"))
      return ::testing::AssertionFailure() << "cannot write " << path.toStdString();
    return ::testing::AssertionSuccess();
  }
  const QImage golden = QImage(path).convertToFormat(QImage::Format_RGB32);
  if (golden.isNull()) return ::testing::AssertionFailure() << "no golden picture " << path.toStdString();

  const QString out = QStringLiteral(QT_TESTCASE_BUILDDIR "/golden-failures/");
  if (golden.size() != picture.size()) {
    QDir().mkpath(out);
    picture.save(out + name + QStringLiteral(".png"));
    return ::testing::AssertionFailure()
           << name.toStdString() << ": drawn " << picture.width() << "x" << picture.height() << ", golden "
           << golden.width() << "x" << golden.height();
  }
  QImage diff(picture.size(), QImage::Format_RGB32);
  int changed = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const bool same = picture.pixel(x, y) == golden.pixel(x, y);
      if (!same) ++changed;
      diff.setPixel(x, y, same ? qRgb(0xC0, 0xC0, 0xC0) : qRgb(0xFF, 0, 0));
    }
  }
  if (changed == 0) return ::testing::AssertionSuccess();
  QDir().mkpath(out);
  picture.save(out + name + QStringLiteral(".png"));
  diff.save(out + name + QStringLiteral(".diff.png"));
  return ::testing::AssertionFailure()
         << name.toStdString() << ": " << changed << " pixels differ; see " << out.toStdString();
}

}  // namespace zk::test
