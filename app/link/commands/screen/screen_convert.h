// Turning a fetched screen into a page of a screen document's record,
// through the picture library's decoders.
#pragma once

#include <cstdint>

#include "services/core/general/bytes.h"
#include "services/core/instrument/instrument_model.h"
#include "zkpict.h"

namespace zk {

// Conversion modes: the form a screen was fetched in.
inline constexpr int16_t kConvertPrinterDump = 0;
inline constexpr int16_t kConvertCompressed = 1;
inline constexpr int16_t kConvertPng = 2;
inline constexpr int16_t kConvertRunLength = 3;

// Converts `dump` into page `page` of the record of a screen of `model`:
// its size, colour mode, date and picture, and the record's palette mode,
// palette choice, palettes, mid colour and text colour. False when the
// picture could not be made (the page keeps its size and palette settings).
bool InstrScreenToRecord(ScreenRecord& record, int16_t page, int16_t mode, const ByteArray& dump,
                         InstrumentModel model);

// Frees what a record owns: the pages' pictures, the palettes whatever the
// palette mode says (a failed conversion can leave them with mode 0), the
// HPGL text and the metafile name. Every handle becomes 0, so a second call
// does nothing.
void ScreenRecordFreeBlocks(ScreenRecord& record);

}  // namespace zk
