// Filling the reading table from the instrument: whether the connected
// model gives readings at all, the range information of its inputs, and
// the query of which readings it offers, decoded by the model's family.
#pragma once

#include <QString>
#include <array>
#include <optional>

#include "link/commands/meter/meter_reply.h"
#include "meter/data/reading_table.h"

namespace zk {

// Reads the instrument's mode (kept as the meter's current mode) and says
// whether readings can be asked: the P5x and R3x in a known mode, the M4x
// always (their input ranges are read too). Other models tell why not.
bool MetCheckLink();
// The range information of both inputs of an M4x; false for other models.
bool MetReadRanges();
// Asks which readings the instrument offers and decodes them into the
// table. False when the query failed, which has been reported; true also
// when no reading came.
bool MetQueryReadings();

// What the instrument told of the reading in one slot, and the value text
// a single query brought with it.
struct SlotReading {
  ReadingGroup group;
  QString keptValue;
};
using ReadingSlots = std::array<std::optional<SlotReading>, kReadingCount>;

// The reply to the query of all readings in its slots: by reading number for
// the M4x, by position for the others; a later group in a used slot wins.
ReadingSlots MetSlotsOfReply(const ByteArray& reply);
// The table packed from the filled slots, in slot order, each decoded by the
// connected model's family (the P5x and R3x in the current mode).
void MetDecodeSlots(const ReadingSlots& bySlot);
// The decimal exponent of the last digit a reply's number text writes, a
// written 0 included ("+1.200E+00" gives -3); 0 for a special value.
int16_t MetReplyResolution(const QString& numberText);

}  // namespace zk
