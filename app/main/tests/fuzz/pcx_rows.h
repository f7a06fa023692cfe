// Whether a PCX file's coded rows end early, read from the file's own
// bytes: the run-length code after its header gives fewer bytes than its
// planes, lines and rows take. The open_file fuzz target holds that such a
// file is told, not opened whole with rows it never held.
#pragma once

#include <QByteArray>

namespace zk::fuzz {

// False for a file that is no PCX of a layout the program reads (16
// colours in four planes of one bit, or 24 bits in three planes of eight),
// or whose header gives no rows.
bool PcxRowsEndEarly(const QByteArray& file);

}  // namespace zk::fuzz
