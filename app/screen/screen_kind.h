// The screen document kind as the window layer asks it: drawing, rendering,
// closing, colours and dates, its pages as records and its palettes.
#pragma once

#include "screen/screen_file_face.h"
#include "windows/kinds/document_kind.h"

namespace zk {

// Gives the window layer one object that answers for a screen window in several roles. It is
// itself the records, palette and print face, while the file face is a separate member. A caller
// asks for a face through the accessors at the top, then passes the window number n with every
// call on it. The class declares no per-window data of its own, so one object can serve all the
// screen windows.
class ScreenKind : public DocumentKind, public RecordsFace, public PaletteFace, public PrintFace {
 public:
  ScreenKind();

  // The pointer is this object itself, so it lives as long as the kind and is not the caller's to
  // delete.
  RecordsFace* records() override { return this; }
  PaletteFace* palette() override { return this; }
  PrintFace* print() override { return this; }
  FileFace* file() override { return &file_; }

  bool draw(int16_t n, bool full) override;
  void renderForCopy(int16_t n, PictureBox& box, bool atBaseSize) override;
  void closeWindow(int16_t n) override;
  void freeData(int16_t n) override;
  Document* document(int16_t n) override;
  void resize(int16_t n) override;
  QSize baseGraphSize(int16_t n) override;
  int32_t colorGet(int16_t n, int16_t index) override;
  void colorSet(int32_t colour, int16_t n, int16_t index, bool redraw) override;
  void colorsCommand(int16_t n) override;
  double dateTime(int16_t n) override;
  TextId nameTextId(int16_t n) override;
  QString iconPath(int16_t n) override;
  TextId titleCaptionTextId(int16_t n) override;
  int16_t descrLineWidth(int16_t n) override;

  // Pages as records: frame 0 the newest page, older ones below.
  int16_t recordCount(int16_t n) override;
  int16_t recordFirst(int16_t n) override;
  int16_t recordLast(int16_t n) override;
  int16_t recordCurrent(int16_t n) override;
  int16_t showRecord(int16_t record, int16_t n) override;

  int16_t paletteChoice(int16_t n) override;
  int16_t paletteMode(int16_t n) override;
  void paletteSet(int16_t choice, int16_t n, bool redraw) override;
  bool showsPictureFile(int16_t n) override;

  void renderForPrint(int16_t n, int16_t item, PictureBox& box) override;
  void renderForPreview(int16_t n, int16_t item, PictureBox& box) override;

 private:
  ScreenFileFace file_;
};

}  // namespace zk
