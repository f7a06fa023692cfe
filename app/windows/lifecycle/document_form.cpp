/*
 * Gives document forms their graph child and passes close and resize events to the window layer,
 * but only while the form is the one recorded for its number. A close has two stages, a query that
 * may refuse it and then the unload, with the form and the window's serial checked again in
 * between.
 */
#include "windows/lifecycle/document_form.h"

#include <QCloseEvent>
#include <QPointer>

#include "services/ui/status/run_procedure.h"
#include "windows/forms/form_helpers.h"
#include "windows/lifecycle/window_closing.h"
#include "windows/lifecycle/window_forms.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/table/window_table.h"

namespace zk {

DocumentForm::DocumentForm(QWidget* parent) : QWidget(parent), graph_(new QWidget(this)) {
  graph_->setObjectName(QStringLiteral("PbGraph"));
}

int16_t DocumentForm::window() const { return FmSlotOf(this); }

void DocumentForm::setGraph(QWidget* graph) {
  if (graph == nullptr || graph == graph_) return;
  // A picture that has since been given another parent is not deleted here.
  if (graph_ != nullptr && graph_->parent() == this) delete graph_;
  graph_ = graph;
}

void DocumentForm::closeEvent(QCloseEvent* event) {
  const int16_t n = window();
  // A form that is not the recorded one closes without a query or an unload.
  if (WindowForm(n) != this) {
    event->accept();
    return;
  }
  bool mayClose = false;
  const QPointer<DocumentForm> self(this);
  const uint32_t serial = WindowSerial(n);
  RunProcedure("Form_QueryUnload", [&] { mayClose = WindowOnQueryUnload(n); });
  // The question ran the event loop: the window may have gone, or taken
  // another document the answer was not about.
  if (!mayClose || self == nullptr || WindowForm(n) != this || WindowSerial(n) != serial) {
    event->ignore();
    return;
  }
  RunProcedure("Form_Unload", [n] {
    WindowOnUnload(n);
    WindowOnDeactivate(n);
  });
  event->accept();
}

void DocumentForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int16_t n = window();
  if (WindowForm(n) == this) RunProcedure("Form_Resize", [n] { WindowOnResize(n); });
}

}  // namespace zk
