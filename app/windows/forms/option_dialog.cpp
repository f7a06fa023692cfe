#include "windows/forms/option_dialog.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLayout>
#include <algorithm>

#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/status/ready_state.h"

namespace zk {

QPushButton* OptionButton(QWidget* form, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromLatin1(caption), form);
  b->setObjectName(name);
  b->setAutoDefault(false);
  return b;
}

void OptionDialogFrame(QDialog* form) {
  form->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  form->setModal(true);
  form->setMouseTracking(true);
}

void OptionDialogRoomForTitle(QDialog* form, QWidget* widen) {
  // The window manager draws the title in the desktop's font, not the form's.
  QFont bold = QApplication::font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  // Beside it the frame, the icon and the buttons: some 100 pixels at the
  // usual sizes, more with a large font.
  constexpr int kTitleBarExtras = 100;
  const int wanted =
      metrics.horizontalAdvance(form->windowTitle()) + std::max(kTitleBarExtras, 6 * metrics.height());
  // A control of a form not shown yet tells the form's layout nothing of
  // its new size, so the layout takes the sizes afresh on each side of it.
  QLayout* layout = form->layout();
  if (layout != nullptr) {
    layout->invalidate();
    layout->activate();
  }
  const int missing = wanted - form->sizeHint().width();
  if (missing <= 0) return;
  // A layout gives a frame at least the width of its title.
  widen->setMinimumWidth(widen->sizeHint().expandedTo(widen->minimumSizeHint()).width() + missing);
  if (layout != nullptr) layout->invalidate();
}

void ShowCommonButtonHelp(const QObject* watched, const QObject* close, const QObject* cancel,
                          const QObject* help) {
  if (watched == nullptr) return;
  if (watched == close) {
    StatHelpBtClose();
  } else if (watched == cancel) {
    StatHelpBtCancel();
  } else if (watched == help) {
    StatHelpBtHelp();
  }
}

bool IsPlainEscape(const QKeyEvent* event) {
  return event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier;
}

void OptionDialog::cancelClicked() { DialogClose(this, kDialogCancelled); }

void OptionDialog::formUnload() { DialogOnUnload(); }

void OptionDialog::keyPressEvent(QKeyEvent* event) {
  if (IsPlainEscape(event)) {
    cancelClicked();
    return;
  }
  ZkDialog::keyPressEvent(event);
}

void OptionDialog::mouseMoveEvent(QMouseEvent* event) {
  if (mouse_ == FormMouse::kClearsHelp) StatClearHelp();
  ZkDialog::mouseMoveEvent(event);
}

}  // namespace zk
