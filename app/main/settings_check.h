// The settings file is checked before it is loaded: a file that cannot be
// read, or that is not text, is reported and moved aside, so the program
// starts with the default settings instead of half-read values, and the next
// save writes a sound file while the old one is kept for the user.
#pragma once

#include <QString>

namespace zk {

enum class SettingsFileState { kMissing, kUsable, kUnreadable, kDamaged };

SettingsFileState CheckSettingsFile(const QString& path);
// The name a damaged file is moved to.
QString SettingsAsidePath(const QString& path);
// Checks the file at `path`; when it is unreadable or damaged, shows the
// message and moves it aside. Gives the state found.
SettingsFileState PrepareSettingsFile(const QString& path);
// Start-up's load of every settings section, through the check above.
void LoadSettingsChecked();

}  // namespace zk
