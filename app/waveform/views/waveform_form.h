// MfWv, the form of a waveform window: its graph picture box PbGraph, with
// the vertical and horizontal scroll bars over its right and bottom edges.
// The form keeps no document data; every handler starts from its window
// number.
#pragma once

#include <QScrollBar>

#include "windows/drawing/picture_box.h"
#include "windows/lifecycle/document_form.h"

namespace zk {

class WaveformForm : public DocumentForm {
 public:
  explicit WaveformForm(QWidget* parent = nullptr);

  PictureBox& graphBox() { return *graph_; }
  QScrollBar& yScroll() { return *yScroll_; }
  QScrollBar& xScroll() { return *xScroll_; }

 protected:
  void formLoad() override;

 private:
  PictureBox* graph_;
  QScrollBar* yScroll_;
  QScrollBar* xScroll_;
};

// The form of window w when it has one.
WaveformForm* WavFormOf(int16_t w);

}  // namespace zk
