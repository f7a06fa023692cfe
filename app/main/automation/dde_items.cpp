/*
 * Keeps the two item texts in one object shared by the whole program. Both setters go through
 * update, which stores the text and passes it to the server if there is one; the getters and the
 * lookup by name read the same object.
 */
#include "main/automation/dde_items.h"

#include "main/automation/dde_server.h"

namespace zk {
namespace {

struct Items {
  QString status = DdeStatusText(kDdeStatusDone);
  QString reading;
};

Items& items() {
  static Items i;
  return i;
}

// A client that watches an item hears of it only when its text changes.
void update(QString& item, const char* name, const QString& text) {
  if (item == text) return;
  // Stored before the server is told, so whoever reads the item in answer to the signal gets the
  // new text.
  item = text;
  if (DdeServer* server = DdeServer::instance()) server->itemChanged(QString::fromLatin1(name), text);
}

}  // namespace

QString DdeStatusText(int16_t status) {
  const QString number = QString::number(status);
  return status >= 0 ? u' ' + number : number;
}

void DdeSetStatus(int16_t status) { update(items().status, kDdeItemStatus, DdeStatusText(status)); }
void DdeSetReading(const QString& text) { update(items().reading, kDdeItemReading, text); }
QString DdeStatusItem() { return items().status; }
QString DdeReadingItem() { return items().reading; }

// For an unknown name the caller's text is left untouched.
bool DdeItemText(const QString& item, QString& text) {
  if (item == QLatin1String(kDdeItemStatus)) {
    text = DdeStatusItem();
    return true;
  }
  if (item == QLatin1String(kDdeItemReading)) {
    text = DdeReadingItem();
    return true;
  }
  return false;
}

}  // namespace zk
