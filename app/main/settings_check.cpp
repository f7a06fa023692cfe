/*
 * Sorts the settings file into one of four states by reading all of it, and clears a bad one out
 * of the way before the sections load. The load runs whatever state was found.
 */
#include "main/settings_check.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "main/app_context.h"
#include "services/core/settings/ini_file.h"
#include "services/core/settings/ini_sections.h"
#include "services/ui/host/main_window_section.h"
#include "services/ui/msgbox/message_box.h"

namespace zk {

SettingsFileState CheckSettingsFile(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return SettingsFileState::kMissing;
  QFile file(path);
  if (!info.isFile() || !file.open(QIODevice::ReadOnly)) return SettingsFileState::kUnreadable;
  const QByteArray bytes = file.readAll();
  // readAll gives no failure of its own, only the bytes it got, so a read that broke off shows up
  // here.
  if (file.error() != QFileDevice::NoError) return SettingsFileState::kUnreadable;
  // A zero byte is valid UTF-8, so the decoder below would let it pass.
  if (bytes.contains('\0')) return SettingsFileState::kDamaged;
  QStringDecoder utf8(QStringDecoder::Utf8);
  // The decoding runs on conversion to QString; hasError means nothing before that.
  const QString text = utf8.decode(bytes);
  return utf8.hasError() ? SettingsFileState::kDamaged : SettingsFileState::kUsable;
}

QString SettingsAsidePath(const QString& path) { return path + QStringLiteral(".damaged"); }

SettingsFileState PrepareSettingsFile(const QString& path) {
  const SettingsFileState state = CheckSettingsFile(path);
  if (state != SettingsFileState::kUnreadable && state != SettingsFileState::kDamaged) return state;
  MsgShowById1(kTextFileUnreadable, path);
  // When it cannot be moved, an unreadable file reads as empty, which gives
  // the defaults as well.
  QFile::remove(SettingsAsidePath(path));
  // QFile::rename never overwrites, hence the removal first; only the latest bad file is kept.
  QFile::rename(path, SettingsAsidePath(path));
  return state;
}

void LoadSettingsChecked() {
  settings::IniSetServerMode(appContext().runMode == kRunServer);
  PrepareSettingsFile(settings::IniFileName());
  settings::IniLoadAll();
}

}  // namespace zk
