/*
 * Converts between QString and single-byte text one character at a time through the cp1252
 * functions, and moves text in and out of library system strings. The take functions consume the
 * string they are given, sysStringText only reads a field, and sysStringStore overwrites one.
 */
#include "services/core/texts/ansi_text.h"

#include <QFile>

#include "codepage/cp1252.h"
#include "services/core/binding/zkbase_exports.h"

namespace zk {

QString fromAnsi(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (char c : bytes) text.append(QChar(cp1252::toUnicode(static_cast<unsigned char>(c))));
  return text;
}

std::string toAnsi(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<size_t>(text.size()));
  for (QChar c : text) bytes.push_back(static_cast<char>(cp1252::fromUnicode(c.unicode())));
  return bytes;
}

QString takeSysString(void* sysString) {
  if (sysString == nullptr) return QString();
  // The length comes from the string itself rather than from a terminator, so a zero byte inside
  // the text does not cut it short.
  const uint32_t length = libzkbase::SysStrByteLen(sysString);
  QString text = fromAnsi(std::string_view(static_cast<const char*>(sysString), length));
  libzkbase::SysStrFree(sysString);
  return text;
}

QString takeSysName(void* sysString) {
  if (sysString == nullptr) return QString();
  const auto length = static_cast<qsizetype>(libzkbase::SysStrByteLen(sysString));
  // The bytes are copied into a QByteArray before the string is freed, and decodeName bypasses the
  // code page, which would garble a UTF-8 name.
  QString name = QFile::decodeName(QByteArray(static_cast<const char*>(sysString), length));
  libzkbase::SysStrFree(sysString);
  return name;
}

QString sysStringText(const void* field) {
  if (field == nullptr) return QString();
  return fromAnsi(std::string_view(static_cast<const char*>(field), libzkbase::SysStrByteLen(field)));
}

void sysStringStore(void*& field, const QString& text) {
  if (text.isEmpty()) {
    if (field != nullptr) libzkbase::SysStrFree(field);
    field = nullptr;
    return;
  }
  const std::string bytes = toAnsi(text);
  libzkbase::CtoBstrLen(bytes.data(), &field, static_cast<int32_t>(bytes.size()), 0);
}

}  // namespace zk
