// The settings file zkdesk.ini and the typed readers and writers through which
// every section of the program reads and writes it. Readers take (file, section,
// key, default) and never fail: a missing file, section or key gives the
// default. Writers take (file, section, key, value) and return false when the
// value could not be stored (a text holding a line break is refused, so that
// no user-given name can add keys or sections to the file).
#pragma once

#include <QString>
#include <cstdint>

namespace zk::settings {

// The settings file in the data folder.
QString IniFileName();

// At most this many characters of a stored text are seen.
inline constexpr int kIniMaxText = 254;

// True only when the stored integer is exactly 1.
bool IniReadBool(const QString& path, const char* section, const char* key, bool defaultValue);
// Numbers follow the leading-number rule: a present key without a number
// reads as 0, not as the default. Integers are rounded halves to even and
// clamped to their type.
int16_t IniReadInt(const QString& path, const char* section, const char* key, int16_t defaultValue);
int32_t IniReadLong(const QString& path, const char* section, const char* key, int32_t defaultValue);
float IniReadSingle(const QString& path, const char* section, const char* key, float defaultValue);
double IniReadDouble(const QString& path, const char* section, const char* key, double defaultValue);
// 0x00BBGGRR, or a negative system-colour code; a value above 0xFFFFFF gives
// the default.
int32_t IniReadColor(const QString& path, const char* section, const char* key, int32_t defaultValue);
// Milliseconds; 0 or less, or above 65535, becomes 65535.
int32_t IniReadTimeout(const QString& path, const char* section, const char* key, int32_t defaultValue);

struct IniRect {
  double left = -1;
  double top = -1;
  double width = -1;
  double height = -1;
};
// Keys prefix + "Left", "Top", "Width", "Height", each -1 when absent; a Left
// below -1 becomes -1.
IniRect IniReadRect(const QString& path, const char* section, const char* prefix);

// The stored text (trimmed, or as it stands in double quotes, at most
// kIniMaxText characters) or the default when the key is absent; returns
// the number of characters.
int IniReadString(const QString& path, const char* section, const char* key, const QString& defaultValue,
                  QString& value);
// A stored path or the default when the key is absent: whole, however
// long, and as IniWritePath stored it, blanks at its ends and all, since a
// path cut short or trimmed names another file. A value written by hand
// is read trimmed, as every other.
QString IniReadPath(const QString& path, const char* section, const char* key, const QString& defaultValue);

// "1" for true, "0" for false.
bool IniWriteBool(const QString& path, const char* section, const char* key, bool value);
bool IniWriteInt(const QString& path, const char* section, const char* key, int16_t value);
bool IniWriteLong(const QString& path, const char* section, const char* key, int32_t value);
bool IniWriteSingle(const QString& path, const char* section, const char* key, float value);
bool IniWriteDouble(const QString& path, const char* section, const char* key, double value);
bool IniWriteColor(const QString& path, const char* section, const char* key, int32_t value);
// Written without leading and trailing blanks.
bool IniWriteString(const QString& path, const char* section, const char* key, const QString& value);
// Written as it stands, so that IniReadPath gives it back whole.
bool IniWritePath(const QString& path, const char* section, const char* key, const QString& value);

}  // namespace zk::settings
