// A settings file of the test's own, in a folder that goes with the test:
// written with the text a case gives, read and written by the section under
// test through its path.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace zk::test {

class ScratchSettingsFile {
 public:
  QString path() const { return path_; }
  // The file now holds `text`; its path.
  QString write(const char* text) const {
    QFile f(path_);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path_.toStdString();
    f.write(text);
    return path_;
  }

 private:
  QTemporaryDir dir_;
  QString path_ = dir_.filePath("zkdesk.ini");
};

}  // namespace zk::test
