// The description lines of a window by its number: their count and width,
// the band under the graph (shown, hidden, laid out, its font fitted to the
// graph's width, its colours, the window's height following it), the
// transfer of the lines between the boxes, the window's entry and the stored
// form, and the selection as the menus and other windows ask for it.
//
// The lines live in the window's entry (WindowDescription); while the window
// is open its boxes are the live text: DescrStoreLines brings the entry up to
// date before a file is written. Whatever writes the entry otherwise (every
// file's loader, some through a format library that writes it directly)
// writes it for the boxes too: the band takes the entry's lines whenever
// they changed since it last took or gave them, at the next look at the
// band, so that no loader has to and no writer can take lines the file did
// not hold. A window that takes another document first keeps the lines its
// boxes show in its entry. A window without a form has no band: the band's
// operations do nothing for it, the entry's still work.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <cstdint>

namespace zk {

// -- Counts and sizes ---------------------------------------------------------------
// The stored count; 0 for a free entry.
int16_t DescrLineCount(int16_t n);
// A count outside 0 to 10 is ignored; 0 switches the description off.
void DescrSetLineCount(int16_t count, int16_t n);
void DescrAddLines(int16_t delta, int16_t n);
// Characters a line holds: 72 for waveform and spectrum windows, 50 for
// setup windows, 36 or 72 for screen windows (36 unless a picture file
// whose image is neither square nor of the screen's own width), 0 for a free
// entry.
int16_t DescrLineWidth(int16_t n);
// Pixels of one blank in the description font.
int16_t DescrSpaceWidth(int16_t n);
// 0 while the description is off.
int16_t DescrLineWidthPixels(int16_t n);
// The width a line should fill: the graph's, less 2.
int32_t DescrAvailWidth(int16_t n);
int16_t DescrLineHeight(int16_t n);
// Height of the band under the graph: count x line height + 2 while the
// description is on, else 0.
int16_t DescrHeight(int16_t n);

// -- The band -------------------------------------------------------------------------
// Shows the band of a visible form that does not show it yet: font fitted to
// the graph's width, boxes laid out and coloured, the window as high as
// graph and band, the focus in the first line.
void DescrShow(int16_t n);
void DescrHide(int16_t n);
// The rule at the graph's lower edge, the boxes of the lines below it.
void DescrLayout(int16_t n);
// After every drawing of a window: the band follows the description's switch.
void DescrRefresh(int16_t n);
// The window as high as its graph and the band.
void DescrFitWindowHeight(int16_t n);
// Fits the description font so that a line is `width` pixels wide (a shown
// description only).
void DescrFitFontToWidth(int16_t n, int32_t width);
// The fit of the screen and setup windows' resizes, from the graph's present
// width to `width`; gives the band's height.
int16_t DescrFitFont(int16_t n, int32_t width);
// Empties the first line's box.
void DescrClearFirstBox(int16_t n);

// -- Colours --------------------------------------------------------------------------
void DescrColors(int16_t n, int32_t& background, int32_t& text);
void DescrRuleColor(int16_t n);
void DescrApplyColors(int16_t n);

// -- Storage --------------------------------------------------------------------------
// The entry's lines from the boxes (lines past the count empty).
void DescrStoreLines(int16_t n);
// The lines the window shows, 1 to the count: its boxes' live text, or the
// entry's without a band. What a copy of the window draws under its graph.
QStringList DescrShownLines(int16_t n);
// The entry's lines without trailing blanks and cut to the line width, into
// the entry and all ten boxes (which the band does by itself at its next
// look once the entry changed).
void DescrLoadLines(int16_t n);
// The stored form of the entry's lines 1 to count.
QByteArray DescrPack(int16_t n);
// The entry's lines and count (at least 1) from a stored form, and the
// boxes of a band that exists already; lines past the count and the switch
// stay as they were.
void DescrUnpack(int16_t n, const QByteArray& packed);

// -- Selection ------------------------------------------------------------------------
bool DescrHasSelection(int16_t n);
void DescrClearSelection(int16_t n);
void DescrCopySelection(int16_t n);

// Backspace or Delete removed a window's only, empty line (the waveform
// window then leaves its own Delete key alone); the window clears it at
// each key-down.
bool DescrDeleteHandledGet();
void DescrDeleteHandledSet(bool handled);

// The window layer reaches the band through descrHooks(): this installs the
// operations above there (the wiring at start-up, tests of the band).
void DescrInstallBandHooks();

}  // namespace zk
