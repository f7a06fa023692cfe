// The messages of the table library's codes.
#pragma once

#include <QString>
#include <cstdint>

namespace zk {

enum class TableDirection { kReading, kWriting };

// `path` names the table in the reading message of other codes. Where
// windows of the table stand (`windowsRead`, read whole before the failure),
// the reading message of every code names the first window that cannot be
// read instead of saying what the table holds or that it cannot be read.
void CsvShowError(int16_t code, TableDirection direction, const QString& path, int windowsRead = 0);

}  // namespace zk
