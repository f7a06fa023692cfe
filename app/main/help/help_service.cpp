/*
 * Brings a help context id from a key press, a What's-This click or a caller to a page in the one
 * help window. The event filter finds the id by walking the widget and its parents, then goes
 * through the same call as every other request. Each request reads the index afresh from the
 * folder that helpHooks() names, so that hook must be set before help can show anything. The
 * window is created on first need and moved under whichever modal widget is active.
 */
#include "main/help/help_service.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

#include "main/help/help_index.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/run_procedure.h"
#include "services/ui/whatsthis/help_ids.h"

namespace zk {
namespace {

// A QPointer, because the window can be deleted along with the dialog it is a child of; it then
// reads null and the next request builds a new window.
QPointer<HelpWindow> g_window;

// The window is a child of the dialog that is modal at the moment, so that
// it takes input while that dialog waits; it goes when the dialog goes.
HelpWindow* windowForNow() {
  QWidget* modal = QApplication::activeModalWidget();
  if (g_window.isNull()) {
    g_window = new HelpWindow(modal);
  } else if (g_window->parentWidget() != modal) {
    // setParent without the Qt::Window flag would embed the help in the dialog. It also hides the
    // widget, so callers must go through present() afterwards.
    g_window->setParent(modal, Qt::Window);
  }
  return g_window.data();
}

void present(HelpWindow* w) {
  w->show();
  w->raise();
  w->activateWindow();
}

// The page of the id, when help has one and it is there.
bool openContext(int32_t contextId) {
  const QString folder = helpHooks().folder();
  HelpIndex index;
  if (folder.isEmpty() || !index.load(folder)) return false;
  const QString page = index.pageFor(contextId);
  // The file is checked before the window is touched, so a missing page leaves an open help window
  // as it was.
  if (page.isEmpty() || !QFileInfo(folder + HelpPageFile(page)).isFile()) return false;
  HelpWindow* w = windowForNow();
  // The folder goes first: showPage builds its path from the folder that setFolder stores.
  w->setFolder(folder, index);
  w->showPage(page);
  present(w);
  return true;
}

class HelpKeysFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr) return false;
    switch (event->type()) {
      case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only a plain F1 counts. Shift+F1 and other combinations pass on, and so do the repeats
        // of a held key, which would ask for the same page again and again.
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || key->isAutoRepeat()) break;
        const int32_t id = f1Id(widget);
        if (id == 0) break;
        RunProcedure("HelpKey", [widget, id] { HelpShowContext(widget->window(), id); });
        return true;
      }
      case QEvent::QueryWhatsThis:
        // Accepting this query tells Qt that the widget has What's-This help; without an id it is
        // left to the widget's own handling.
        if (HelpIdOf(widget, true) == 0) break;
        event->accept();
        return true;
      case QEvent::WhatsThis: {
        const int32_t id = HelpIdOf(widget, true);
        if (id == 0) break;
        event->accept();
        RunProcedure("HelpWhatsThis", [widget, id] { HelpShowContext(widget->window(), id); });
        return true;
      }
      default:
        break;
    }
    return false;
  }

 private:
  // In an open menu, the item under the highlight.
  static int32_t f1Id(const QWidget* widget) {
    // A menu's items are actions, not widgets, so their id is read from a property. With no
    // highlight or no id there, the menu widget and its parents are searched.
    if (const auto* menu = qobject_cast<const QMenu*>(widget)) {
      if (const QAction* a = menu->activeAction()) {
        if (const int32_t id = a->property("zkHelpContextId").toInt(); id != 0) return id;
      }
    }
    return HelpIdOf(widget, false);
  }
};

QPointer<HelpKeysFilter> g_filter;

}  // namespace

HelpHooks& helpHooks() {
  static HelpHooks hooks;
  return hooks;
}

void HelpShowContext(QWidget* /*owner*/, int32_t contextId) {
  if (!openContext(contextId) && !msgBoxRequest().showing) MsgHelpMissing();
}

void HelpShowTab(HelpTab tab) {
  const QString folder = helpHooks().folder();
  HelpIndex index;
  if (folder.isEmpty() || !index.load(folder)) return;
  HelpWindow* w = windowForNow();
  w->setFolder(folder, index);
  // Only a window that has shown no page yet gets the contents page; otherwise the reader's page
  // stays while the tab changes.
  if (w->currentPage().isEmpty() && QFileInfo(folder + QLatin1String(kHelpContentsPage)).isFile())
    w->showPage(QLatin1String(kHelpContentsPage));
  w->showTab(tab);
  present(w);
}

HelpWindow* HelpWindowIfOpen() { return g_window.data(); }

int32_t HelpIdOf(const QWidget* widget, bool whatsThis) {
  if (whatsThis && widget != nullptr) {
    if (const int32_t id = WhatsThisHelpId(widget); id != 0) return id;
  }
  // An id of 0 means none, so the search climbs until a parent has one: a button without an id
  // takes that of the dialog around it.
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    if (const int32_t id = HelpContextId(w); id != 0) return id;
  }
  return 0;
}

void HelpKeysInstall() {
  // A second call does nothing, since two filters would be needless. Without an application object
  // there is nothing to install on.
  if (g_filter != nullptr || QCoreApplication::instance() == nullptr) return;
  g_filter = new HelpKeysFilter(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(g_filter);
}

// Deleting the filter also takes it off the application and nulls g_filter, so it can be installed
// again; with none installed the delete does nothing.
void HelpKeysRemove() { delete g_filter.data(); }

}  // namespace zk
