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
// The same for a string that holds a name of the file system: its own
// bytes (UTF-8), not text of the code page.
QString takeSysName(void* sysString);

// The text of a record's text field (an 8-bit system string that the record
// keeps); a null field reads as empty.
QString sysStringText(const void* field);
// Replaces a record's text field with `text`, freeing the old string; an
// empty text is kept as null.
void sysStringStore(void*& field, const QString& text);

}  // namespace zk
