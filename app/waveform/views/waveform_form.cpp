/*
 * Builds the form with its graph box and scroll bars, which stay hidden until a setup shows them.
 */
#include "waveform/views/waveform_form.h"

#include "windows/lifecycle/window_forms.h"

namespace zk {

// graph_ has to be declared before the bars, because members are built in declaration order and
// both take it as parent.
WaveformForm::WaveformForm(QWidget* parent)
    : DocumentForm(parent),
      graph_(new PictureBox(this)),
      yScroll_(new QScrollBar(Qt::Vertical, graph_)),
      xScroll_(new QScrollBar(Qt::Horizontal, graph_)) {
  setObjectName(QStringLiteral("MfWv"));
  graph_->setObjectName(QStringLiteral("PbGraph"));
  yScroll_->setObjectName(QStringLiteral("VsY"));
  xScroll_->setObjectName(QStringLiteral("HsX"));
  yScroll_->hide();
  xScroll_->hide();
  setGraph(graph_);
}

void WaveformForm::formLoad() {}

// The cast also gives null for a form of another type, so test the result.
WaveformForm* WavFormOf(int16_t w) { return dynamic_cast<WaveformForm*>(WindowForm(w)); }

}  // namespace zk
