// The two items that automation clients read: the status of the last command
// and the text of the last readings fetched for one. Each item is text; a
// change is passed on to the server, which tells the clients that watch it.
#pragma once

#include <QString>
#include <cstdint>

#include "services/ui/commands/dde_statuses.h"

namespace zk {

inline constexpr char kDdeItemStatus[] = "DDEStatus";
inline constexpr char kDdeItemReading[] = "DDEReading";

// A status as the item shows it: numbers of 0 and above keep a blank where a
// minus sign would stand (" 0", " 25").
QString DdeStatusText(int16_t status);

// The status item := the status as text.
void DdeSetStatus(int16_t status);
void DdeSetReading(const QString& text);
QString DdeStatusItem();
QString DdeReadingItem();
// The text of an item by its name; false for a name that is no item.
bool DdeItemText(const QString& item, QString& text);

}  // namespace zk
