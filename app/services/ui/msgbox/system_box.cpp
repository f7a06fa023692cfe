#include "msgbox/system_box.h"

#include <QMessageBox>

namespace zk {
namespace {

void show(QMessageBox::Icon icon, const QString& title, const QString& text) {
  QMessageBox box(icon, title, QString(text).replace(u'\r', u'\n'), QMessageBox::Ok);
  box.exec();
}

}  // namespace

void SystemErrorBox(const QString& title, const QString& text) { show(QMessageBox::Critical, title, text); }

void SystemWarningBox(const QString& title, const QString& text) { show(QMessageBox::Warning, title, text); }

}  // namespace zk
