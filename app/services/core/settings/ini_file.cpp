/*
 * Turns the text entries of the settings file into typed values and back. Each reader and writer
 * goes through the profile layer with the path as encoded bytes. Apart from the boolean, numbers
 * take one route: the default is turned into text, the stored text or that default is parsed by
 * leadingNumber, and the result is rounded or clamped to the type asked for. Strings and paths use
 * a marker as default instead, so that an empty entry stays distinct from a missing one. Nothing
 * is cached here, so every call asks the profile layer again.
 */
#include "services/core/settings/ini_file.h"

#include <QFile>
#include <algorithm>
#include <string>

#include "profile/profile.h"
#include "services/core/binding/library_binder.h"
#include "services/core/settings/ini_numbers.h"

namespace zk::settings {
namespace {

// Reverses the decodeName of IniFileName, so the profile layer gets the file name in the system's
// own encoding.
std::string fileBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

// A marker no stored value can hold, so a present but empty key is told
// apart from an absent one.
constexpr char kAbsent[] = "\n";

std::string readRaw(const QString& path, const char* section, const char* key,
                    const std::string& defaultText) {
  return profile::readString(fileBytes(path), section, key, defaultText);
}

bool writeRaw(const QString& path, const char* section, const char* key, const std::string& text) {
  return profile::writeString(fileBytes(path), section, key, text);
}

// The default travels as text through the same parser as a stored value, so both obey the same
// number rules. A stored "12abc" gives 12.
double readNumber(const QString& path, const char* section, const char* key, const std::string& defaultText) {
  return leadingNumber(readRaw(path, section, key, defaultText));
}

// Returns a temporary. IniReadRect may pass its c_str() on because the string lives until the end
// of the full expression that makes the call.
std::string key(const char* prefix, const char* suffix) { return std::string(prefix) + suffix; }

}  // namespace

QString IniFileName() {
  return QFile::decodeName(
      QByteArray::fromStdString(profile::dataFolder(binding::programFolder()) + "/zkdesk.ini"));
}

bool IniReadBool(const QString& path, const char* section, const char* key, bool defaultValue) {
  // Any integer but 1 is false, so a stored 2 reads as false even where the default is true.
  return profile::readInt(fileBytes(path), section, key, defaultValue ? 1 : 0) == 1;
}

int16_t IniReadInt(const QString& path, const char* section, const char* key, int16_t defaultValue) {
  // Parsed as double first and narrowed last: a stored 70000 becomes 32767 and does not wrap
  // round, and 2.5 becomes 2.
  return toInt16(readNumber(path, section, key, numberText(int32_t{defaultValue})));
}

int32_t IniReadLong(const QString& path, const char* section, const char* key, int32_t defaultValue) {
  return toInt32(readNumber(path, section, key, numberText(defaultValue)));
}

float IniReadSingle(const QString& path, const char* section, const char* key, float defaultValue) {
  return toSingle(readNumber(path, section, key, numberText(defaultValue)));
}

double IniReadDouble(const QString& path, const char* section, const char* key, double defaultValue) {
  return readNumber(path, section, key, numberText(defaultValue));
}

int32_t IniReadColor(const QString& path, const char* section, const char* key, int32_t defaultValue) {
  const int32_t value = IniReadLong(path, section, key, defaultValue);
  // Only the upper end is tested, so negative codes pass. 16777215 is the last plain colour kept,
  // and 16777216 gives the default, which is itself not checked.
  return value > 0xFFFFFF ? defaultValue : value;
}

int32_t IniReadTimeout(const QString& path, const char* section, const char* key, int32_t defaultValue) {
  const int32_t value = IniReadLong(path, section, key, defaultValue);
  // The default passes through this rule as well: a missing key with a default of 0 gives 65535.
  return (value <= 0 || value > 65535) ? 65535 : value;
}

IniRect IniReadRect(const QString& path, const char* section, const char* prefix) {
  IniRect r;
  // Only Left has a floor: a stored -500 becomes -1 here, while the same number under Top is
  // returned as it is.
  r.left = std::max(IniReadDouble(path, section, key(prefix, "Left").c_str(), -1), -1.0);
  r.top = IniReadDouble(path, section, key(prefix, "Top").c_str(), -1);
  r.width = IniReadDouble(path, section, key(prefix, "Width").c_str(), -1);
  r.height = IniReadDouble(path, section, key(prefix, "Height").c_str(), -1);
  return r;
}

int IniReadString(const QString& path, const char* section, const char* key, const QString& defaultValue,
                  QString& value) {
  value = IniReadPath(path, section, key, defaultValue);
  // The cut applies to the default too. It counts UTF-16 units, so a text of 300 comes back as
  // 254, which is then also the returned length.
  value.truncate(kIniMaxText);
  return static_cast<int>(value.size());
}

QString IniReadPath(const QString& path, const char* section, const char* key, const QString& defaultValue) {
  const std::string raw = readRaw(path, section, key, kAbsent);
  // The marker comes back only when the key is absent; an entry that is present but empty gives an
  // empty string and not the default.
  return raw == kAbsent ? defaultValue : QString::fromStdString(raw);
}

bool IniWriteBool(const QString& path, const char* section, const char* key, bool value) {
  return writeRaw(path, section, key, value ? "1" : "0");
}

bool IniWriteInt(const QString& path, const char* section, const char* key, int16_t value) {
  return writeRaw(path, section, key, numberText(int32_t{value}));
}

bool IniWriteLong(const QString& path, const char* section, const char* key, int32_t value) {
  return writeRaw(path, section, key, numberText(value));
}

bool IniWriteSingle(const QString& path, const char* section, const char* key, float value) {
  return writeRaw(path, section, key, numberText(value));
}

bool IniWriteDouble(const QString& path, const char* section, const char* key, double value) {
  return writeRaw(path, section, key, numberText(value));
}

bool IniWriteColor(const QString& path, const char* section, const char* key, int32_t value) {
  return IniWriteLong(path, section, key, value);
}

bool IniWriteString(const QString& path, const char* section, const char* key, const QString& value) {
  QString text = value;
  // Only spaces and tabs are stripped. QString::trimmed would also remove a line break at either
  // end and so let a text through that the store is meant to refuse.
  const auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
  while (!text.isEmpty() && isBlank(text.front())) text.remove(0, 1);
  while (!text.isEmpty() && isBlank(text.back())) text.chop(1);
  return writeRaw(path, section, key, text.toStdString());
}

bool IniWritePath(const QString& path, const char* section, const char* key, const QString& value) {
  return writeRaw(path, section, key, value.toStdString());
}

}  // namespace zk::settings
