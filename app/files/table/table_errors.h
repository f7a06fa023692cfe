// The messages of the table library's codes.
#pragma once

#include <QString>
#include <cstdint>

namespace zk {

enum class TableDirection { kReading, kWriting };

// `path` names the table in the reading message of other codes.
void CsvShowError(int16_t code, TableDirection direction, const QString& path);

}  // namespace zk
