#include "spectrum/form/mf_sp.h"

#include "windows/lifecycle/window_forms.h"

namespace zk::spectrum {
namespace {

// The form's own size before the window layer sizes it.
constexpr int kDesignWidth = 400;
constexpr int kDesignHeight = 250;

}  // namespace

MfSp::MfSp(QWidget* parent) : DocumentForm(parent), PbGraph(new PictureBox(this)) {
  setObjectName(QStringLiteral("MfSp"));
  resize(kDesignWidth, kDesignHeight);
  PbGraph->setObjectName(QStringLiteral("PbGraph"));
  setGraph(PbGraph);
}

MfSp* SpFormOf(int16_t w) { return dynamic_cast<MfSp*>(WindowForm(w)); }

}  // namespace zk::spectrum
