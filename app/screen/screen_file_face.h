// The screen kind's face toward the document files: the types it opens into
// its windows by itself, and its windows in sheet sections (instrument
// pages and HPGL drawings in screen sections, pictures in picture
// sections).
#pragma once

#include "windows/kinds/document_faces.h"

namespace zk {

class ScreenFileFace : public FileFace {
 public:
  QStringList openedTypes() override;
  int16_t openFile(const QString& path) override;
  FileSection section(int16_t n) override;
  int16_t sheetType(int16_t n) override;
  bool readsSheetType(int16_t type) override;
  int16_t sheetSource(int16_t n) override;
  int32_t sheetPictureRows(int16_t n) override;
  int16_t sheetWrite(int16_t n, ZkFile& file) override;
  int16_t sheetLoad(ZkFile& file, int16_t& status) override;
};

// The colours a picture window's picture holds become the window's: with
// two or three of them they are known (background, foreground and text the
// two commonest, the third the middle colour).
void ScrReadPictureColours(int16_t n);

}  // namespace zk
