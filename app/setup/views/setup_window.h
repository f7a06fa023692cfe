// Setup documents by window: the record of each setup window, the creation
// of a window for a setup, and what the window layer asks of a setup window
// (drawing, layout after a resize, the renders for copies, printing and the
// preview, colours, the name box's selection).
#pragma once

#include <cstdint>
#include <functional>

#include "setup/data/setup_record.h"
#include "setup/views/mf_su.h"
#include "setup/views/setup_drawing.h"
#include "windows/kinds/document.h"

namespace zk {

// The record of a setup window (by its slot of the kind); a spare record
// for any other number.
SetupRecord& SetRecord(int16_t n);
MfSu* SetForm(int16_t n);
// How many setup windows are open.
int16_t SetWindowCount();
// What the drawing takes of the window: type, model name, data block, base
// size.
SetupView SetViewOf(int16_t n);

// Opens a setup window for a document of memory `memory` (its source
// number) through the window layer's one protocol: the record cleared and
// given the defaults, the form loaded, `fill` putting the document in, the
// first drawing (left to a loader that reads more of the window and shows
// it itself, OpenDocument::shownByLoader); a fetched document is marked
// modified. The window, or 0 when none could be had or the document went
// before it was shown (the user has been told). A failure is reported as
// "SuWinGet".
using SetupFill = std::function<void(SetupRecord& record, int16_t n)>;
enum class SetupShown { kByOpen, kByLoader };
int16_t SuWinGet(int16_t memory, const SetupFill& fill, bool modified,
                 SetupShown shown = SetupShown::kByOpen);
// The window's document, which announces the changes of its name and
// colours.
Document* SetDocument(int16_t n);
// The record empty of any earlier document, with the defaults of new windows.
void SetInitRecord(SetupRecord& record, int16_t n);
// The slot's document is released.
void SetClearRecord(int16_t n);

// Draws a shown window; `relayout` fits the layout anew. A failure closes
// the window (reported as "SuDraw").
bool SuDraw(int16_t n, bool relayout);
// After a size change: while the windows are cascaded, the form takes the
// base graph size and the description below it; the picture then fills the
// form above the description, drawn anew.
void SetResize(int16_t n);
// The picture with the name's lines where the box is and the description
// lines below, for the clipboard and picture files.
void SetRenderImage(int16_t n, PictureBox& target);
// For the printer (700 pixels wide, the item's proportions) and the
// preview (the window's width); on a copy of the record.
void SetPrintRender(int16_t n, int16_t item, PictureBox& target);
void SetPreviewRender(int16_t n, int16_t item, PictureBox& target);

// Colour 0 the background, 3 the texts; a colour set becomes the default of
// new windows. Other indexes: 0, and nothing is set.
inline constexpr int16_t kSetupBackColour = 0;
inline constexpr int16_t kSetupTextColour = 3;
int32_t SetGetColor(int16_t n, int16_t index);
void SetSetColor(int32_t colour, int16_t n, int16_t index, bool redraw);

bool SetHasSelection(int16_t n);
// The name box's selected text to the clipboard, as plain text.
void SetCopySelection(int16_t n);

}  // namespace zk
