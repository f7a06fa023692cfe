// The drawing of a setup: on line 1 "Instrument:" and the model, on line 3
// "Setup Text:" and the name in a frame (the window's name box, or its lines
// when printing) or "Not applicable.", at the right a framed data block with
// the memory, the date and the time. Margins scale down with the picture
// (never up) and the font steps down the ladder until the text fits. The
// same drawing serves the window, the copies, the printer and the preview.
#pragma once

#include <QString>
#include <cstdint>

#include "setup/data/setup_record.h"
#include "windows/drawing/picture_box.h"

namespace zk {

// What the drawing takes of the window besides the document.
struct SetupView {
  InstrumentModel type = InstrumentModel::kNone;
  QString instrumentName;
  bool dataBlock = true;
  int32_t baseWidth = 0;  // the base graph size; 0 or less: 425 x 132
  int32_t baseHeight = 0;
};

// Where the window's name box goes and what it shows.
struct SetupNameBox {
  bool visible = false;
  bool enabled = false;
  PbFont font;
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  QString text;  // lines separated by CR LF
};

// The margin m scaled to the picture's width (X) or height (Y): at most m,
// at least 1.
int32_t SetScaleX(const SetupRecord& record, const SetupView& view, int32_t m);
int32_t SetScaleY(const SetupRecord& record, const SetupView& view, int32_t m);

// Draws the setup into `target` within the record's graph rectangle; with
// `fit` the layout (font, data block, value column) is found first and kept
// in the record. Printing draws the name's lines itself; otherwise `nameBox`
// receives the box's place and text.
void SetDrawAll(PictureBox& target, SetupRecord& record, const SetupView& view, bool printing, bool fit,
                SetupNameBox* nameBox);

// Draws into `graph` of another picture with the layout of its own, on a
// copy of the record: the window's layout and colours stay as they are. A
// printer without colour gets black on white.
void SetDrawInto(PictureBox& target, const SetupRecord& record, const SetupView& view, const PbRect& graph,
                 bool colourPrinter);

}  // namespace zk
