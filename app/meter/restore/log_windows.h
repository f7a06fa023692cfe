// The windows whose readings the default log holds: those a restore filled
// from it and those the run that writes it logs into. The log is their only
// copy until each is saved, or until a person answers the save question
// with No. Closed any other way (a script's Exit, an overwrite), or left
// open at an ending that asks nobody (SIGTERM, SIGHUP, a script's Exit),
// their readings would be lost with the log, so shut-down keeps it.
#pragma once

#include <cstdint>

#include "meter/data/reading_table.h"

namespace zk {

// Window w now holds readings restored from the default log.
void MetLogWindowAdd(int16_t w);
// The windows of the listed readings now log into the default log.
void MetLogWindowsOfReadings(const SlotList& list);
// Window w closes or takes a new document: if it held readings of the log
// that are still modified, they went unsaved.
void MetLogWindowGoing(int16_t w);
// Whether readings of the default log went, or would go at shut-down,
// unsaved.
bool MetLogReadingsUnsaved();

}  // namespace zk
