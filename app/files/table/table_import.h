// Tables (.CSV, .TXT) imported as waveform windows: one new window per
// column group that holds a waveform, whether the table is the program's own
// layout or a plain numeric table of another program.
#pragma once

#include <QString>
#include <cstdint>

namespace zk {

// -1 all groups read; 0 nothing read, or stopped when a group could not be
// looked up or no window could be had; else the table code of the curve that
// could not be read (its window closed, the earlier ones kept).
int16_t CsvImportFile(const QString& path);

}  // namespace zk
