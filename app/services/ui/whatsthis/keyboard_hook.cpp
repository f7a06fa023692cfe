/*
 * Runs the menuWhatsThis hook on Shift+F1 through one event filter on the application.
 * ShortcutOverride comes before the KeyPress of the same key; both cases read shiftDown_, which an
 * earlier press of Shift has set.
 */
#include "services/ui/whatsthis/keyboard_hook.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

#include "services/ui/status/run_procedure.h"

namespace zk {
namespace {
// Becomes null by itself when the application deletes the filter as its child, so a later removal
// deletes nothing and a new install is possible.
QPointer<KeyboardHookFilter> g_filter;
}  // namespace

KeyboardHooks& keyboardHooks() {
  static KeyboardHooks hooks;
  return hooks;
}

bool KeyboardHookFilter::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Shift) shiftDown_ = true;
      if (key->key() == Qt::Key_F1 && shiftDown_ && !key->isAutoRepeat()) {
        RunProcedure("KeyboardHookProc", [] { keyboardHooks().menuWhatsThis(); });
        return true;
      }
      break;
    }
    case QEvent::ShortcutOverride: {
      // Claim Shift+F1 before any shortcut can take it, so the press reaches
      // this filter.
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_F1 && shiftDown_ && !key->isAutoRepeat()) {
        event->accept();
        return true;
      }
      break;
    }
    case QEvent::KeyRelease:
      // A held key also sends repeated releases; these must not disarm Shift.
      if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) shiftDown_ = false;
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void KeyboardHookInstall() {
  if (g_filter != nullptr || QCoreApplication::instance() == nullptr) return;
  g_filter = new KeyboardHookFilter(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(g_filter);
}

void KeyboardHookRemove() { delete g_filter.data(); }

}  // namespace zk
