// The readings a script asks for: fetched once, written as the reading text
// and, unless the script said otherwise, put on the clipboard.
#pragma once

#include <QString>
#include <cstdint>

#include "services/ui/commands/dde_args.h"

namespace zk {

// kDdeStatusDone with the text of the requested readings (reading numbers,
// 0 where a place asks for none) that the instrument measures now, on the
// clipboard too when `toClipboard`; or kDdeStatusNoReading with the
// clipboard untouched.
int16_t MetGetReadingsForDde(const DdeReadingIds& ids, bool toClipboard, QString& text);

}  // namespace zk
