// Pictures compared pixel for pixel with small golden PNG files committed
// beside a module's tests. A picture that differs fails the test and leaves
// two files in the test's working folder (the build folder under CTest):
// <name>.actual.png and <name>.diff.png, where every differing pixel is red
// on a faded copy of the golden picture. A golden file that is missing fails
// too, unless ZK_UPDATE_GOLDEN is set: then the picture is written as the new
// golden file (look at it before committing it).
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QString>

namespace zk::test {

inline ::testing::AssertionResult MatchesGolden(const QImage& actual, const QString& goldenDir,
                                                const QString& name) {
  const QString path = QDir(goldenDir).filePath(name + QStringLiteral(".png"));
  const QImage picture = actual.convertToFormat(QImage::Format_RGB32);
  QImage golden(path);
  if (golden.isNull()) {
    if (!qEnvironmentVariableIsEmpty("ZK_UPDATE_GOLDEN") && picture.save(path))
      return ::testing::AssertionSuccess() << "wrote " << path.toStdString();
    picture.save(name + QStringLiteral(".actual.png"));
    return ::testing::AssertionFailure()
           << "no golden picture " << path.toStdString() << " (ZK_UPDATE_GOLDEN=1 writes it)";
  }
  golden = golden.convertToFormat(QImage::Format_RGB32);
  if (golden.size() != picture.size()) {
    picture.save(name + QStringLiteral(".actual.png"));
    return ::testing::AssertionFailure()
           << name.toStdString() << ": size " << picture.width() << "x" << picture.height() << ", golden "
           << golden.width() << "x" << golden.height();
  }
  QImage diff = golden;
  int differing = 0;
  for (int y = 0; y < golden.height(); ++y) {
    for (int x = 0; x < golden.width(); ++x) {
      const QRgb g = golden.pixel(x, y);
      if (g == picture.pixel(x, y)) {
        diff.setPixel(x, y, qRgb(128 + qRed(g) / 2, 128 + qGreen(g) / 2, 128 + qBlue(g) / 2));
      } else {
        diff.setPixel(x, y, qRgb(255, 0, 0));
        ++differing;
      }
    }
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  picture.save(name + QStringLiteral(".actual.png"));
  diff.save(name + QStringLiteral(".diff.png"));
  return ::testing::AssertionFailure() << name.toStdString() << ": " << differing << " pixels differ; see "
                                       << name.toStdString() << ".diff.png";
}

}  // namespace zk::test
