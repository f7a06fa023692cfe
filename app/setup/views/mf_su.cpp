/*
 * Builds the form of a setup window and watches the mouse over its picture. The name box is a
 * child of the picture, so its place counts in picture pixels, and it stays hidden until a drawing
 * has placed it. Events of the picture reach the form through an event filter, which clears the
 * help text and opens the popup menu.
 */
#include "setup/views/mf_su.h"

#include <QMouseEvent>

#include "services/ui/status/ready_state.h"
#include "services/ui/whatsthis/help_ids.h"
#include "setup/data/setup_hooks.h"
#include "setup/data/setup_text_ids.h"
#include "windows/table/window_hooks.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

// The form's own size before the window layer sizes it: 4770 x 2550 twips.
constexpr int kDesignWidth = 318;
// At 15 twips a pixel, 4770 / 15 = 318 and 2550 / 15 = 170.
constexpr int kDesignHeight = 170;

}  // namespace

MfSu::MfSu(QWidget* parent)
    : DocumentForm(parent), PbGraph(new PictureBox(this)), TbSetup(new SetupNameEdit(PbGraph)) {
  setObjectName(QStringLiteral("MfSu"));
  resize(kDesignWidth, kDesignHeight);
  PbGraph->setObjectName(QStringLiteral("PbGraph"));
  // Without tracking, Qt reports moves over the picture just while a button is held, and the name
  // box's help would stay after the pointer left it.
  PbGraph->setMouseTracking(true);
  PbGraph->installEventFilter(this);
  setGraph(PbGraph);
  TbSetup->hide();
  TbSetup->isReady = WindowProjIsReady;
}

void MfSu::formLoad() {
  SetHelpContextId(this, setup_text::kFormHelp);
  SetHelpContextId(PbGraph, setup_text::kFormHelp);
}

bool MfSu::eventFilter(QObject* watched, QEvent* event) {
  if (watched == PbGraph) {
    if (event->type() == QEvent::MouseMove) StatClearHelp();
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
      if (WindowProjIsReady() && WindowSlotValid(window())) setupHooks().popupMenu(window());
    }
  }
  return DocumentForm::eventFilter(watched, event);
}

}  // namespace zk
