// What the Save As dialog offers for a choice of windows: the file types that
// suit exactly that choice, the one preselected and the proposed name, from
// the last file used.
#pragma once

#include <QString>
#include <cstdint>

#include "files/paths/last_path.h"
#include "windows/lists/window_list.h"

namespace zk {

struct SaveAsOffer {
  QString filter;         // label and pattern alternating, "|" after each
  int16_t preselect = 0;  // from 1; 0 the first
  int16_t allowedTypes = 0;
  QString name;
};

SaveAsOffer FileSaveAsOffer(const WindowList& list, const LastFilePath& last);

}  // namespace zk
