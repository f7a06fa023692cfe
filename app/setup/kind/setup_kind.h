// The setup documents as a kind of the window layer: what the layer asks of
// a setup window, passed to the setup window's operations.
#pragma once

#include "windows/kinds/document_kind.h"

namespace zk {

// One object plays four roles: the kind itself and its selection, print and file faces. The three
// accessors return this object, so a face pointer is valid just as long as the kind and must not
// be deleted separately. The overrides take the window number as n and keep no state between
// calls.
class SetupKind : public DocumentKind, public SelectionFace, public PrintFace, public FileFace {
 public:
  SetupKind();

  SelectionFace* selection() override { return this; }
  PrintFace* print() override { return this; }
  FileFace* file() override { return this; }

  bool draw(int16_t n, bool full) override;
  void renderForCopy(int16_t n, PictureBox& box, bool atBaseSize) override;
  void closeWindow(int16_t n) override;
  void freeData(int16_t n) override;
  void resize(int16_t n) override;
  QSize baseGraphSize(int16_t n) override;
  int32_t colorGet(int16_t n, int16_t index) override;
  void colorSet(int32_t colour, int16_t n, int16_t index, bool redraw) override;
  void colorsCommand(int16_t n) override;
  void dataBlockDefaultSet(bool shown) override;
  double dateTime(int16_t n) override;
  Document* document(int16_t n) override;

  bool hasSelection(int16_t n) override;
  void copySelection(int16_t n) override;

  void renderForPrint(int16_t n, int16_t item, PictureBox& box) override;
  void renderForPreview(int16_t n, int16_t item, PictureBox& box) override;

  QStringList openedTypes() override;
  // Gives -1 when the file was loaded and 0 when it was not.
  int16_t openFile(const QString& path) override;
  FileSection section(int16_t n) override;
  int16_t sheetType(int16_t n) override;
  bool readsSheetType(int16_t type) override;
  int16_t sheetSource(int16_t n) override;
  int16_t sheetWrite(int16_t n, ZkFile& file) override;
  // Gives the new window or 0. With 0, a status other than 0 means a read failed; status 0 means
  // no window could be had.
  int16_t sheetLoad(ZkFile& file, int16_t& status) override;
};

}  // namespace zk
