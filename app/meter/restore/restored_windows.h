// The windows a restore filled from the default log: the log is their only
// copy until each is saved, or until a person answers the save question
// with No. Closed any other way (a script's Exit, an overwrite), their
// readings would be lost with the log, so shut-down keeps it.
#pragma once

#include <cstdint>

namespace zk {

// Window w now holds readings restored from the default log.
void MetRestoredWindowAdd(int16_t w);
// Window w closes or takes a new document: if it held restored readings
// that are still modified, they went unsaved.
void MetRestoredWindowGoing(int16_t w);
// Whether restored readings went, or would go at shut-down, unsaved.
bool MetRestoredReadingsUnsaved();

}  // namespace zk
