// MfSp, the form of a spectrum window: the graph picture box PbGraph the
// spectrum is drawn into. The description band below it belongs to the
// window layer. The form keeps no document data; its window number names
// the records.
#pragma once

#include "windows/drawing/picture_box.h"
#include "windows/lifecycle/document_form.h"

namespace zk::spectrum {

class MfSp : public DocumentForm {
 public:
  explicit MfSp(QWidget* parent = nullptr);

  PictureBox* PbGraph;
};

// The form of window w when it has one.
MfSp* SpFormOf(int16_t w);

}  // namespace zk::spectrum
