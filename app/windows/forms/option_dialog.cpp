#include "windows/forms/option_dialog.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLayout>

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
  const int wanted = metrics.horizontalAdvance(form->windowTitle()) + 6 * metrics.height();
  if (form->layout() != nullptr) form->layout()->activate();
  const int missing = wanted - form->sizeHint().width();
  if (missing > 0) widen->setMinimumWidth(widen->sizeHint().width() + missing);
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
