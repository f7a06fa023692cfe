// Conversion between the program's QString and the 8-bit Windows-1252 text
// that crosses every library boundary.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace zk {

QString fromAnsi(std::string_view bytes);
// Characters the code page lacks become '?'.
std::string toAnsi(const QString& text);

// Takes over an 8-bit system string returned by a library: its text, and the
// string freed. A null string reads as empty.
QString takeSysString(void* sysString);

}  // namespace zk
