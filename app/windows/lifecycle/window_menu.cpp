/*
 * Keeps a run of window items at the end of a menu, rebuilt each time the menu is about to show.
 * The entries are computed afresh from the window table and become checkable actions; triggering
 * one hands its window number back, to restore and focus that window. One property marks both the
 * attached menu and the actions that the next rebuild takes out.
 */
#include "windows/lifecycle/window_menu.h"

#include <QAction>

#include "windows/lifecycle/window_caption.h"
#include "windows/lifecycle/window_forms.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

constexpr char kListProperty[] = "windowList";
constexpr int kNumberedEntries = 9;

void fillList(QMenu* menu) {
  for (QAction* action : menu->actions()) {
    if (action->property(kListProperty).toBool()) {
      menu->removeAction(action);
      action->deleteLater();
    }
  }
  const std::vector<WindowMenuEntry> entries = WindowMenuEntries();
  if (entries.empty()) return;
  // The separator is marked as well, or each opening would leave one more behind.
  menu->addSeparator()->setProperty(kListProperty, true);
  for (const WindowMenuEntry& entry : entries) {
    QAction* action = menu->addAction(entry.text);
    action->setProperty(kListProperty, true);
    action->setCheckable(true);
    action->setChecked(entry.active);
    const int16_t n = entry.window;
    QObject::connect(action, &QAction::triggered, action, [n] { WindowMenuChoose(n); });
  }
}

}  // namespace

std::vector<WindowMenuEntry> WindowMenuEntries() {
  std::vector<WindowMenuEntry> entries;
  int position = 0;
  for (int16_t n = WindowNextUsed(0); n != 0; n = WindowNextUsed(n)) {
    // Skipped before counting, so the positions have no gaps: windows 2, 5 and 7 with 5 formless
    // are listed as 1 and 2.
    if (WindowForm(n) == nullptr) continue;
    ++position;
    // An ampersand of the caption is text, not the item's key.
    QString caption = WindowCaptionGet(n);
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // The caption goes in last, so a %1 inside it stays text.
    const QString text = position <= kNumberedEntries ? QStringLiteral("&%1 %2").arg(position).arg(caption)
                                                      : QStringLiteral("%1 %2").arg(position).arg(caption);
    entries.push_back({n, text, n == WindowActiveGet()});
  }
  return entries;
}

void WindowMenuAttach(QMenu* menu) {
  if (menu == nullptr || menu->property(kListProperty).toBool()) return;
  menu->setProperty(kListProperty, true);
  QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { fillList(menu); });
}

void WindowMenuChoose(int16_t n) {
  if (WindowForm(n) == nullptr) return;
  if (WindowIsMinimized(n)) WindowStateSet(kStateNormal, n, true);
  WindowFocus(n);
}

}  // namespace zk
