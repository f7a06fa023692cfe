// Waveform and spectrum windows written as a table: a .CSV file with the user's list
// separator, a .TXT file with a Tab, or the Tab table of Edit > Copy Data.
#pragma once

#include <QChar>
#include <QString>

#include "windows/lists/window_list.h"

namespace zk {

// A save marks the windows saved once the table is in place; a copy for
// the clipboard leaves their marks alone.
enum class TableMode { kCopy, kSave };

// True when the table was written; otherwise the user has been told why and
// any old file at the path is as it was.
bool CsvSaveCsv(const QString& path, const WindowList& list);
bool CsvSaveTxt(const QString& path, const WindowList& list, TableMode mode);
bool CsvSaveWindows(const QString& path, const WindowList& list, QChar separator, TableMode mode);

}  // namespace zk
