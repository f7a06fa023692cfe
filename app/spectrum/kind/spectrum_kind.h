// The spectrum kind as the window layer sees it: its traits (15 windows, a
// data block, scales, data copied as a table) and the core and graph faces,
// each answering from the spectrum store.
#pragma once

#include "windows/kinds/document_kind.h"

namespace zk::spectrum {

// Builds a new value on each call; the SpectrumKind constructor hands it to the DocumentKind base.
KindTraits SpectrumKindTraits();

// One object plays three parts: it is the document kind and gives itself out as its own graph and
// print face. The faces therefore live as long as the kind, and a caller must not delete them or
// keep them beyond it.
class SpectrumKind : public DocumentKind, public GraphFace, public PrintFace {
 public:
  SpectrumKind();

  GraphFace* graph() override { return this; }
  PrintFace* print() override { return this; }

  // Core.
  Document* document(int16_t n) override;
  bool draw(int16_t n, bool full) override;
  void renderForCopy(int16_t n, PictureBox& box, bool atBaseSize) override;
  void closeWindow(int16_t n) override;
  void freeData(int16_t n) override;
  int32_t colorGet(int16_t n, int16_t index) override;
  void colorSet(int32_t colour, int16_t n, int16_t index, bool redraw) override;
  void colorsCommand(int16_t n) override;
  // Like cursorsDefaultSet, this changes the defaults shared by the spectra; neither takes a
  // window number or touches an open window.
  void dataBlockDefaultSet(bool shown) override;
  double dateTime(int16_t n) override;

  // Graph.
  bool isEmpty(int16_t n) override;
  void graphTitleSet(const QString& text, int16_t n, bool redraw) override;
  void xTitleSet(const QString& text, int16_t n, bool redraw) override;
  void yTitleSet(const QString& text, int16_t n, bool redraw) override;
  bool yTitleVerticalGet(int16_t n) override;
  void yTitleVerticalSet(bool vertical, int16_t n, bool redraw) override;
  GraphTitles graphTitlesGet(int16_t n) override;
  // The modes are read back through graphTitlesGet, which returns them together with the texts.
  void titleModesSet(int16_t xMode, int16_t yMode, int16_t n) override;
  // Knows the X and Y grid switches only. Other switches read as off, and gridSet ignores them
  // without a word.
  bool gridGet(GridSwitch which, int16_t n) override;
  void gridSet(GridSwitch which, bool on, int16_t n, bool redraw) override;
  QRect dropRect(int16_t n) override;
  bool canZoomIn(int16_t n) override;
  bool canZoomOut(int16_t n) override;
  bool canZoomReset(int16_t n) override;
  void zoomIn(int16_t n) override;
  void zoomOut(int16_t n, bool all) override;
  bool canScale(int16_t n) override;
  // The number is not used: the scale command behind it takes no argument.
  void scaleDialog(int16_t n) override;
  void cursorsDefaultSet(bool shown) override;
  void moveCursor(int16_t n, int16_t cursor, int16_t direction, bool fast) override;

  // Print.
  void renderForPrint(int16_t n, int16_t item, PictureBox& box) override;
  void renderForPreview(int16_t n, int16_t item, PictureBox& box) override;
};

}  // namespace zk::spectrum
