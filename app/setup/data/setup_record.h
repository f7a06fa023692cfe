// One setup document: the settings block the instrument gave for its active
// setup or one of its memories, the memory, the date and the name text, with
// the window's colours and the working values of its last full draw.
#pragma once

#include <QString>
#include <cstdint>

#include "services/core/general/bytes.h"
#include "services/core/instrument/instrument_model.h"
#include "windows/drawing/picture_fonts.h"

namespace zk {

// What the drawing of a setup computes and reuses until the next full draw;
// never stored in files.
struct SetupLayout {
  PbFont layoutFont;   // the font the fit chose
  PbRect graphRect{};  // the picture being drawn
  int32_t blockWidth = 0;
  PbRect blockBox{};
  int32_t blockHeight = 0;
  int32_t labelOffset = 0;  // inside the data block
  int32_t valueOffset = 0;
  int32_t valueX = 0;  // the value column: model name and name box
};

struct SetupRecord {
  int16_t windowNumber = 0;
  int16_t kindSlot = 0;
  int16_t memory = 0;  // 0: the active setup
  double date = 0;     // day number
  int32_t backColor = 0x00FFFFFF;
  int32_t textColor = 0;
  SetupLayout layout;
  // Exactly as the instrument gave it: "#0" and the items.
  ByteArray setupBlock;
  // The first 8 data bytes of the name item (an R3x keeps its time there).
  ByteArray nameHead;
  // The name lines, each ended by NUL.
  QString name;
  // The block holds a name item.
  bool hasName = false;
};

// Whether a setup of instrument `type` has a name the user sees and edits:
// always for the M4x, for the new-generation P5x and the R3x when the block
// holds a name item, never for the others.
bool SetHasName(const SetupRecord& record, InstrumentModel type);

// The name item's presence and head taken from the block; the name text is
// left as it is.
void SetUpdateNameFlag(SetupRecord& record);

}  // namespace zk
