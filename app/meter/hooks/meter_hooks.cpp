/*
 * Creates the program's one set of hooks on first use, with a clipboard writer that needs a
 * QGuiApplication when called.
 */
#include "meter/hooks/meter_hooks.h"

#include <QClipboard>
#include <QGuiApplication>

namespace zk {

MeterHooks& meterHooks() {
  static MeterHooks hooks = [] {
    MeterHooks h;
    h.setClipboardText = [](const QString& text) {
      QClipboard* clipboard = QGuiApplication::clipboard();
      clipboard->clear();
      clipboard->setText(text);
    };
    return h;
  }();
  return hooks;
}

}  // namespace zk
