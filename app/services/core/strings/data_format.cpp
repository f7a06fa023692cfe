/*
 * Formats a number through zkbase, turning the separator and the result between Qt strings and the
 * library's counted byte strings, both of which are released here.
 */
#include "services/core/strings/data_format.h"

#include <algorithm>

#include "services/core/binding/zkbase_exports.h"
#include "services/core/texts/ansi_text.h"

namespace zk {

QString StringsDataFormat(double value, int16_t exponent, QChar decimalSep, int16_t room) {
  const std::string separator = toAnsi(QString(decimalSep));
  // The length counts the bytes of the converted text, not the characters of the QString.
  void* decimal = libzkbase::CtoBstrLen(separator.data(), nullptr, int32_t(separator.size()), 0);
  void* out = nullptr;
  const int16_t length = libzkbase::GenDataFormat(value, exponent, &out, std::clamp<int16_t>(room, 1, 127),
                                                  const_cast<const void* const*>(&decimal));
  // Released before the result is tested, so the early return leaves nothing allocated.
  libzkbase::SysStrFree(decimal);
  if (out == nullptr) return QString();
  const QString text = fromAnsi(
      std::string_view(static_cast<const char*>(out), std::size_t(std::clamp<int16_t>(length, 0, room))));
  libzkbase::SysStrFree(out);
  return text;
}

}  // namespace zk
