// The settings section "Print": the stored layouts, the page margins, the
// default switches and the preview window's size.
#pragma once

#include <QString>

#include "page/model/page_layout.h"

namespace zk {

inline constexpr const char* kPrintSection = "Print";

// Reads the section into the layout, then clamps the margins to the
// current printer.
void PrintIniRead(const QString& path, PageLayout& layout);
void PrintIniWrite(const QString& path, const PageLayout& layout);

// Registers the section with the settings file's load and save, on the
// program's one page.
void PageRegisterSettings();

}  // namespace zk
