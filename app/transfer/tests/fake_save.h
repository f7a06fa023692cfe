// The save by file type as the recorders use it, standing in for the
// document files: it writes a small file for each save it handles, refuses a
// type the allowed kinds exclude (not handled), and when the file cannot be
// made empties the path after telling so, as the real one does.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <vector>

#include "transfer/state/transfer_hooks.h"

namespace zk::testing {

struct SaveCall {
  QString file;  // the file name only
  int16_t allowed = 0;
  std::vector<int16_t> windows;
  int16_t preselect = 0;
  int16_t kindsMask = 0;
};

class FakeSaveLayer {
 public:
  void install(TransferHooks& hooks) {
    hooks.saveByExt = [this](QString& path, int16_t allowed, const SaveWindowList& list, bool draw) {
      return save(path, allowed, list, draw);
    };
  }

  std::vector<SaveCall> calls;
  QStringList notWritten;  // files the layer could not make, as it told the user
  QStringList refused;     // files whose type the layer is to refuse

 private:
  bool save(QString& path, int16_t allowed, const SaveWindowList& list, bool draw) {
    EXPECT_TRUE(draw);
    const QString type = path.right(4).toUpper();
    calls.push_back({QFileInfo(path).fileName(), allowed, list.windows, list.preselect, list.kindsMask});
    int16_t needs = 0;
    if (type == ".BMP" || type == ".PCX") needs = kSavePictures;
    if (type == ".CSV" || type == ".TXT") needs = kSaveTables;
    if (refused.contains(QFileInfo(path).fileName())) return false;
    if (type != ".ZKF" && (needs & allowed) == 0) return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
      notWritten << QFileInfo(path).fileName();
      path.clear();
      return true;
    }
    for (const int16_t n : list.windows) file.write(QByteArray::number(n) + '\n');
    return true;
  }
};

}  // namespace zk::testing
