// A document window from its load to its layouts: where a freshly loaded
// form is placed and how big it is, its first drawing, the layout after a
// size change (at once, or once the mouse button is released while a border
// is dragged), its window state and the sizes of its graph.
#pragma once

#include <QSize>
#include <cstdint>

#include "zksignal.h"

namespace zk {

// Window states.
inline constexpr int16_t kStateNormal = 0;
inline constexpr int16_t kStateMinimized = 1;
inline constexpr int16_t kStateMaximized = 2;

// The form's load: its placement.
void WindowOnLoad(int16_t n);
// Places a freshly loaded form: the base graph size (the kind's default
// when the geometry gives none) for the entry, the position unless the
// geometry leaves it to the system (left and top both unset), and the inner
// size from the geometry's graph size or the base size. A window the
// system places goes, with that size, inside the area where it overlaps
// the open windows least.
void WindowApplyGeometry(int16_t n);
// The first display of a new or refreshed window: from now on it is drawn
// and laid out; gives the draw's result.
bool WindowShow(int16_t n);

// A size change of the form: the layout at once, or left for later while a
// shown window's border is dragged with the mouse button held.
void WindowOnResize(int16_t n);
// Fits the graph and the description band to the form and draws it again.
void WindowLayout(int16_t n);
// Each tick of the main window's timer: the layouts left for later, once
// the button is released or after 25 ticks at the latest.
void WindowDeferredLayout();
// Whether layouts are waiting, for tests and the timer.
bool WindowLayoutDeferred();
// Forgets layouts left for later (start-up, tests).
void WindowDeferredLayoutReset();

// Window states; 0 for a number that is not a loaded window.
int16_t WindowStateGet(int16_t n);
// Changes the state when it differs; unless `unguarded`, the resize the
// change causes does not lay the window out.
void WindowStateSet(int16_t state, int16_t n, bool unguarded = false);
bool WindowIsMinimized(int16_t n);
bool WindowIsMaximized(int16_t n);
bool WindowAnyMinimized();
bool WindowAnyNotMinimized();

// The graph picture's size; for a screen window the unscaled image's.
int32_t WindowGraphWidth(int16_t n);
int32_t WindowGraphHeight(int16_t n);
int32_t WindowDefGraphWidth(int16_t n);
int32_t WindowDefGraphHeight(int16_t n);
// The form's normal rectangle, its graph size and the entry's base size.
WindowGeometry WindowGeometryGet(int16_t n);
// Sets the form's normal rectangle; its state stays.
void WindowGeometryApply(const WindowGeometry& geometry, int16_t n);
// Puts a window read from a file back where and as large as it was saved:
// its normal rectangle, the graph and the description band fitted inside
// it. The frame keeps that rectangle even where the kind's layout would fit
// it to its picture's proportions: it is a rectangle the kind made, and a
// window not yet drawn has nothing to fit it to. A rectangle the display
// cannot show is brought into range first (WindowGeometryFromFile), and the
// frame is never smaller than its title bar needs.
void WindowGeometryRestore(const WindowGeometry& geometry, int16_t n);
// A geometry read from a file, for a window still to be made or placed:
// within what the main window's area and the screen can show, its graph no
// smaller than a frame (WindowGeometryRestorable).
WindowGeometry WindowGeometryFromFile(const WindowGeometry& geometry);
// The graph size a window shows a picture of `size` in at first: the
// picture's own where the display holds it, else scaled down to the
// display, its proportions kept (at least a pixel each way). A window made
// to a picture's size would otherwise take a tall or wide picture's tens
// of thousands of pixels, far past what the display can show.
QSize WindowGraphSizeOnDisplay(QSize size);
// Restores the window and sizes it so that its graph is w by h pixels,
// the description band below it.
void WindowSetGraphSize(int16_t n, int32_t w, int32_t h);
void WindowSetGraphSizeBase(int16_t n);
bool WindowSizeMatches(int16_t n, int32_t w, int32_t h);
bool WindowIsDefaultSize(int16_t n);
// Window > Default Size for the active window.
void WindowCmdDefaultSize();

// The graph of a waveform or spectrum window takes the form's inner area
// above the description band (at least one pixel high).
void FmFitGraph(int16_t n);

}  // namespace zk
