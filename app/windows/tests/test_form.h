// A document form for the window layer's tests: the kind's own form size,
// a picture for the unscaled image of screen windows, and counts of the
// kind's own load and deactivation steps.
#pragma once

#include "windows/lifecycle/document_form.h"
#include "windows/table/window_table.h"

namespace zk::test {

inline constexpr int kFormWidth = 320;
inline constexpr int kFormHeight = 200;

class TestForm : public DocumentForm {
 public:
  explicit TestForm(int16_t kind) {
    resize(kFormWidth, kFormHeight);
    if (kind == kKindScreen) {
      auto* picture = new QWidget(this);
      picture->setObjectName(QStringLiteral("PbDefGraph"));
      setDefGraph(picture);
    }
  }

  int loads = 0;
  int deactivations = 0;

 protected:
  void formLoad() override { ++loads; }
  void formDeactivate() override { ++deactivations; }
};

}  // namespace zk::test
