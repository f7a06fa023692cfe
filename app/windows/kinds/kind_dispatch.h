// The window layer's operations that depend on a window's content, each
// passed to the window's kind (DocumentKind). A free or invalid window number
// gets the neutral answer and changes nothing. Record stepping (with linked
// windows) and the keys of a window's graph build on them.
#pragma once

#include <QSize>
#include <Qt>
#include <cstdint>
#include <vector>

#include "windows/kinds/document_kind.h"
#include "windows/table/window_geometry.h"

namespace zk {

// Record arguments: a relative record number (0 or negative) or a step.
inline constexpr int16_t kRecordStepFirst = 1;
inline constexpr int16_t kRecordStepPrevious = 2;
inline constexpr int16_t kRecordStepCurrent = 3;
inline constexpr int16_t kRecordStepNext = 4;
inline constexpr int16_t kRecordStepLast = 5;

// The graph face of a used window's kind; null for other windows.
GraphFace* WindowGraphFace(int16_t n);

// The one redraw of every part of the program; a window not yet shown is
// not drawn (false).
bool WindowRedraw(int16_t n, bool full);
void WindowRenderForCopy(int16_t n, PictureBox& box, bool atBaseSize);
void WindowRenderForPrint(int16_t n, int16_t item, PictureBox& box);
void WindowRenderForPreview(int16_t n, int16_t item, PictureBox& box);
// The kind unloads the window's form.
void WindowKindClose(int16_t n);
// The kind frees the window's data.
void WindowKindFreeData(int16_t n);
// The kind lays out a window whose graph it scales.
void WindowKindResize(int16_t n);

// Placed by the system, sizes from the graph, and the kind's base graph size
// for a window still to come (0 by 0 for a graph fitted to the form).
WindowGeometry WindowGeometryDefault(int16_t kind);
// The base size of the window's graph where its geometry gives none; empty
// for a graph fitted to the form (and for a free window).
QSize WindowBaseGraphSizeDefault(int16_t n);

int32_t WindowColorGet(int16_t n, int16_t index);
// 1 and nothing done when the colour is kNoColour or the one the window has;
// else the kind stores it (and redraws when asked) and the result is 0.
int16_t WindowColorSet(int32_t colour, int16_t n, int16_t index, bool redraw);
int32_t WindowBackColor(int16_t n);
// The colour of the window's texts (and description lines).
int32_t WindowTextColor(int16_t n);
double WindowDateTime(int16_t n);
// n = 0: every window is empty (a free entry counts as empty).
bool WindowIsEmpty(int16_t n);
void WindowMoveCursorKey(int16_t n, int16_t cursor, int16_t direction, bool fast);

int16_t WindowRecordCount(int16_t n);
int16_t WindowRecordFirst(int16_t n);
int16_t WindowRecordLast(int16_t n);
int16_t WindowRecordCurrent(int16_t n);

void WindowGraphTitleSet(const QString& text, int16_t n, bool redraw);
void WindowXTitleSet(const QString& text, int16_t n, bool redraw);
void WindowYTitleSet(const QString& text, int16_t n, bool redraw);
bool WindowYTitleVerticalGet(int16_t n);
void WindowYTitleVerticalSet(bool vertical, int16_t n, bool redraw);
GraphTitles WindowGraphTitlesGet(int16_t n);
void WindowTitleModesSet(int16_t xMode, int16_t yMode, int16_t n);

// Grid lines of waveform and spectrum graphs; tick marks of waveform graphs.
bool WindowGridGet(GridSwitch which, int16_t n);
void WindowGridSet(GridSwitch which, bool on, int16_t n, bool redraw);
// A waveform or spectrum graph's plot area; empty for other windows.
QRect WindowDropRect(int16_t n);

// The kind's colour dialog for a used window.
void WindowColorsCommand(int16_t n);
// The palette of a screen window; kPaletteColour and kPaletteModeNone for
// other windows, which take no palette.
int16_t WindowPaletteChoice(int16_t n);
int16_t WindowPaletteMode(int16_t n);
void WindowPaletteSet(int16_t choice, int16_t n, bool redraw);
// Selected text of a setup window, and its copy to the clipboard.
bool WindowHasSelection(int16_t n);
void WindowCopySelection(int16_t n);

bool WindowCanZoomIn(int16_t n);
bool WindowCanZoomOut(int16_t n);
bool WindowCanZoomReset(int16_t n);
// Options > Scale: a waveform window with data, any spectrum window.
bool WindowCanScale(int16_t n);

// -- Questions by kind ------------------------------------------------------------

// kRecorderReadings for a waveform window of logged readings, kRecorderWaveforms
// for another waveform window, kRecorderSetups for a setup window, else
// kRecorderNone.
int16_t WindowRecorderKind(int16_t n);
// The data of the instrument that fills the window; kNone for a free window.
FetchedData WindowFetchedData(int16_t n);
bool WindowIsWaveformNotReadings(int16_t n);
// A window whose picture is a picture file (PaletteFace).
bool WindowShowsPictureFile(int16_t n);
// The source of each trace's first run (TracesFace); none for a window
// without traces.
std::vector<int16_t> WindowTraceRunSources(int16_t n);
// Characters of the window's description lines; 0 for a free window.
int16_t WindowDescrLineWidth(int16_t n);
// The caption of the window's titles dialog; 0 for a free window.
TextId WindowTitleCaptionTextId(int16_t n);

// -- Records -------------------------------------------------------------------------

// Shows a record (a step or a relative number): kRecordOutOfRange for a free
// window or a number outside its records, kRecordUnchanged when nothing
// changed (nothing is redrawn then), else kRecordShown after a full redraw,
// with the linked window moved to the same record once.
int16_t WindowGoRecord(int16_t n, int16_t record);
void WindowGoRecordChecked(int16_t n, int16_t record);
void WindowActiveGoRecord(int16_t record);
// Whether a step back (previous) or forward is possible.
bool WindowCanStepRecord(int16_t n, bool previous);
// A waveform or screen window that can step in either direction.
bool WindowHasRecords(int16_t n);

// A key pressed on a window's graph: with the cursors shown, Left and Right
// move a cursor (Shift: cursor 2, Ctrl: fast); otherwise the paging keys and
// arrows step through the records. Nothing while the program is not ready.
void WindowOnGraphKeyDown(int16_t n, int key, Qt::KeyboardModifiers modifiers);

}  // namespace zk
