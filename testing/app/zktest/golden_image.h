// Pictures compared pixel for pixel with golden PNG files committed beside
// the tests. A picture that differs (or has no golden file yet) is written
// with a difference picture into golden-diff/ of the working folder, the
// build folder under ctest: the differing pixels red on a faded copy of the
// golden one. With ZK_UPDATE_GOLDEN=1 in the environment the golden file is
// written instead, to be looked at and committed.
#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QString>

namespace zk::test {

inline QImage goldenComparable(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

inline ::testing::AssertionResult MatchesGolden(const QImage& picture, const QString& folder,
                                                const QString& name) {
  const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
  const QImage actual = goldenComparable(picture);
  if (qEnvironmentVariableIntValue("ZK_UPDATE_GOLDEN") == 1) {
    QDir().mkpath(folder);
    if (!actual.save(path, "PNG"))
      return ::testing::AssertionFailure() << "cannot write " << path.toStdString();
    return ::testing::AssertionSuccess();
  }
  const QImage golden = goldenComparable(QImage(path));
  QDir().mkpath(QStringLiteral("golden-diff"));
  const QString actualPath = QStringLiteral("golden-diff/") + name + QStringLiteral(".png");
  if (golden.isNull()) {
    actual.save(actualPath, "PNG");
    return ::testing::AssertionFailure()
           << "no golden picture " << path.toStdString() << "; this one is in " << actualPath.toStdString();
  }
  if (golden.size() != actual.size()) {
    actual.save(actualPath, "PNG");
    return ::testing::AssertionFailure()
           << name.toStdString() << ": " << actual.width() << "x" << actual.height() << " against the golden "
           << golden.width() << "x" << golden.height();
  }
  QImage difference(golden.size(), QImage::Format_RGB32);
  int differing = 0;
  for (int y = 0; y < golden.height(); ++y) {
    for (int x = 0; x < golden.width(); ++x) {
      const QRgb g = golden.pixel(x, y);
      if (g != actual.pixel(x, y)) {
        ++differing;
        difference.setPixel(x, y, qRgb(255, 0, 0));
      } else {
        difference.setPixel(x, y, qRgb(128 + qRed(g) / 2, 128 + qGreen(g) / 2, 128 + qBlue(g) / 2));
      }
    }
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  actual.save(actualPath, "PNG");
  difference.save(QStringLiteral("golden-diff/") + name + QStringLiteral("-difference.png"), "PNG");
  return ::testing::AssertionFailure() << name.toStdString() << ": " << differing
                                       << " pixels differ from the golden picture; see golden-diff/";
}

}  // namespace zk::test
