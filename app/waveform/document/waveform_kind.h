// The waveform kind as the window layer sees it: its traits (25 windows,
// records, a graph with scales and ticks, data copied as a table, recorded
// as waveforms) and the core, graph, records and print faces, each answering
// from the waveform store.
#pragma once

#include <memory>

#include "windows/kinds/document_kind.h"

namespace zk {

// The WaveformKind constructor passes this to its base, so the traits are fixed when the kind is
// built.
KindTraits WaveformKindTraits();

// One object plays all the roles the window layer asks for. It has no data members of its own; n
// in each method is the window number, and the state lives with that window or its traces.
class WaveformKind : public DocumentKind,
                     public GraphFace,
                     public RecordsFace,
                     public PrintFace,
                     public TracesFace {
 public:
  WaveformKind();

  // The four face getters return this same object, so a face lives exactly as long as the kind and
  // must not be deleted on its own.
  GraphFace* graph() override { return this; }
  RecordsFace* records() override { return this; }
  PrintFace* print() override { return this; }
  TracesFace* traces() override { return this; }

  // Core.
  Document* document(int16_t n) override;
  // True only when the window was really painted; a window not shown gives false.
  bool draw(int16_t n, bool full) override;
  void renderForCopy(int16_t n, PictureBox& box, bool atBaseSize) override;
  void closeWindow(int16_t n) override;
  void freeData(int16_t n) override;
  int32_t colorGet(int16_t n, int16_t index) override;
  void colorSet(int32_t colour, int16_t n, int16_t index, bool redraw) override;
  void colorsCommand(int16_t n) override;
  void dataBlockDefaultSet(bool shown) override;
  double dateTime(int16_t n) override;

  // Traces.
  std::vector<int16_t> traceRunSources(int16_t n) override;
  bool showsReadings(int16_t n) override;
  // Passes the window straight on to the store's spectra update.
  void updateSpectra(int16_t n) override;

  // Graph.
  bool isEmpty(int16_t n) override;
  void graphTitleSet(const QString& text, int16_t n, bool redraw) override;
  void xTitleSet(const QString& text, int16_t n, bool redraw) override;
  void yTitleSet(const QString& text, int16_t n, bool redraw) override;
  bool yTitleVerticalGet(int16_t n) override;
  void yTitleVerticalSet(bool vertical, int16_t n, bool redraw) override;
  // Describes the active trace, so the answer changes when another trace is selected.
  GraphTitles graphTitlesGet(int16_t n) override;
  // Takes both modes together, but applies them to different sets of traces.
  void titleModesSet(int16_t xMode, int16_t yMode, int16_t n) override;
  bool gridGet(GridSwitch which, int16_t n) override;
  void gridSet(GridSwitch which, bool on, int16_t n, bool redraw) override;
  QRect dropRect(int16_t n) override;
  bool canZoomIn(int16_t n) override;
  bool canZoomOut(int16_t n) override;
  bool canZoomReset(int16_t n) override;
  void zoomIn(int16_t n) override;
  void zoomOut(int16_t n, bool all) override;
  void moveCursor(int16_t n, int16_t cursor, int16_t direction, bool fast) override;
  void scaleDialog(int16_t n) override;
  void cursorsDefaultSet(bool shown) override;

  // Records.
  int16_t recordCount(int16_t n) override;
  int16_t recordFirst(int16_t n) override;
  int16_t recordLast(int16_t n) override;
  int16_t recordCurrent(int16_t n) override;
  // A result of 0 means the record is shown and the change was announced.
  int16_t showRecord(int16_t record, int16_t n) override;

  // Print.
  void renderForPrint(int16_t n, int16_t item, PictureBox& box) override;
  // Draws nothing when the window has no waveform form.
  void renderForPreview(int16_t n, int16_t item, PictureBox& box) override;
};

}  // namespace zk
