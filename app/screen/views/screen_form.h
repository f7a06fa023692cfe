// The screen window's form: the visible picture scaled to the window
// (PbGraph) and, hidden, the image at its own size (PbDefGraph), which
// gives the window its aspect.
#pragma once

#include "windows/drawing/picture_box.h"
#include "windows/lifecycle/document_form.h"

namespace zk {

inline constexpr int kScreenImageHeight = 256;

class MfSc : public DocumentForm {
 public:
  explicit MfSc(QWidget* parent = nullptr);

  PictureBox* PbGraph;
  PictureBox* PbDefGraph;
};

// The form of screen window n; null for any other window.
MfSc* ScrFormOf(int16_t n);

}  // namespace zk
