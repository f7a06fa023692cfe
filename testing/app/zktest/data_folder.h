// An empty data folder of the test's own: the settings file and the other
// files of the data folder go there (through ZK_DATA_DIR) until it goes out
// of scope.
#pragma once

#include <QTemporaryDir>
#include <cstdlib>

namespace zk::test {

class ScopedDataFolder {
 public:
  ScopedDataFolder() { setenv("ZK_DATA_DIR", dir_.path().toUtf8().constData(), 1); }
  ~ScopedDataFolder() { unsetenv("ZK_DATA_DIR"); }
  ScopedDataFolder(const ScopedDataFolder&) = delete;
  ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

  bool isValid() const { return dir_.isValid(); }
  QString path() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
};

}  // namespace zk::test
