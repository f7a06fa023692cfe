#include "screen/views/screen_form.h"

#include "windows/lifecycle/window_forms.h"
#include "windows/table/window_table.h"

namespace zk {

MfSc::MfSc(QWidget* parent)
    : DocumentForm(parent), PbGraph(new PictureBox(this)), PbDefGraph(new PictureBox(this)) {
  PbGraph->setObjectName(QStringLiteral("PbGraph"));
  PbDefGraph->setObjectName(QStringLiteral("PbDefGraph"));
  PbDefGraph->hide();
  setGraph(PbGraph);
  setDefGraph(PbDefGraph);
}

MfSc* ScrFormOf(int16_t n) {
  if (WindowKindOf(n) != kKindScreen) return nullptr;
  return dynamic_cast<MfSc*>(WindowForm(n));
}

}  // namespace zk
