/*
 * Keeps one program-wide set of toolkit calls, built on first use; assigning through the returned
 * reference replaces a call for later callers.
 */
#include "windows/description/descr_services.h"

#include <QApplication>
#include <QClipboard>

namespace zk {

DescrServiceHooks& descrServiceHooks() {
  static DescrServiceHooks hooks{
      [] { return QGuiApplication::clipboard()->text(); },
      [](const QString& text) { QGuiApplication::clipboard()->setText(text); },
      [] { QApplication::beep(); },
  };
  return hooks;
}

}  // namespace zk
