// Tables (.CSV, .TXT) imported as waveform windows: one new window per
// column group that holds a waveform, whether the table is the program's own
// layout or a plain numeric table of another program.
#pragma once

#include <QString>

#include "files/paths/file_read.h"

namespace zk {

// Whole when every group was read as it stands; in part when windows were
// read but a group could not be (its window closed, the earlier ones kept),
// was cut to the most samples a curve takes, was skipped as no waveform or
// had a date that could not be read (its window dated now); none when no window was read. Each is told.
FileRead CsvImportFile(const QString& path);

}  // namespace zk
