#include "services/ui/msgbox/system_box.h"

#include <QMessageBox>

#include "services/core/trace/log_categories.h"
#include "services/ui/msgbox/message_box.h"

namespace zk {
namespace {

void show(QMessageBox::Icon icon, const QString& title, const QString& text) {
  // Once the program is ending nobody would click it away.
  if (MsgOnStandardError() || msgBoxHooks().programEnding()) {
    MsgWriteStandardError(text);
    return;
  }
  const QString lines = QString(text).replace(u'\r', u'\n');
  if (MsgIsUnattended()) {
    // As the program's own box: shown for whoever comes by, not waited for.
    qCInfo(lcMessageBox).noquote() << "system box not waited for -" << QString(lines).replace(u'\n', u' ');
    auto* box = new QMessageBox(icon, title, lines, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
    return;
  }
  QMessageBox box(icon, title, lines, QMessageBox::Ok);
  box.exec();
}

}  // namespace

void SystemErrorBox(const QString& title, const QString& text) { show(QMessageBox::Critical, title, text); }

void SystemWarningBox(const QString& title, const QString& text) { show(QMessageBox::Warning, title, text); }

}  // namespace zk
