// The name rules of the Save As dialog, apart from any window so they can be
// tested as plain functions. The filter is 8-bit text (Windows-1252); names
// and paths are the file system's bytes (UTF-8), kept whole.
#pragma once

#include <string>
#include <string_view>

namespace zk::savedlg {

// The extension of filter n (from 1) of "desc|pattern|desc|pattern|", in
// lower case and as a name's bytes; empty when n names no filter or its
// pattern has no plain extension.
std::string filterExtension(std::string_view filter, int n);

// The extension of the last path element (after its last "."), empty when
// there is none.
std::string_view pathExtension(std::string_view path);

// The field completed with "." + ext when its name has no extension: the name
// and extension in lower case, a typed folder kept as typed. Unchanged when
// the name has an extension, is empty, or ext is empty.
std::string completeName(std::string_view field, std::string_view ext);

// The field with its extension replaced by ext, name and extension in lower
// case, a typed folder kept. Unchanged when there is no name or no ext.
std::string followTypeChange(std::string_view field, std::string_view ext);

// Lower case in the Windows-1252 code page.
std::string lowerCase(std::string_view text);
// A name's bytes in lower case: the letters the code page holds are
// lowered as there; every other character, and bytes that are no UTF-8,
// stay as they are.
std::string lowerName(std::string_view name);

}  // namespace zk::savedlg
