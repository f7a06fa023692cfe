// Opening an HPGL file (.HGL) as a screen window: the file's bytes become
// the HPGL text of the window's record, drawn fitted to its proportions.
#pragma once

#include <QString>
#include <cstdint>

namespace zk {

// The window opened and drawn, 0 otherwise: an empty file opens nothing and
// says that it holds nothing to load; a file that cannot be read into memory (or is larger than a
// record holds) and a drawing that cannot be drawn are told, and their
// window closed with nothing of the file kept.
int16_t HglLoadFile(const QString& path);

}  // namespace zk
