// The view switches of a document window (cursors, data block, description
// lines) and the View and Options commands on the active window: the
// switches, zoom, the scale dialog and the grid dialog.
#pragma once

#include <cstdint>

namespace zk {

// Switch the window's cursors, data block or description on or off and
// draw it again. The cursor and data block switches also become the
// default for new windows of the kind; a description switched on without
// lines gets an empty one.
void WindowCursorsSet(bool shown, int16_t n);
void WindowCursorsToggle(int16_t n);
void WindowDataBlockSet(bool shown, int16_t n);
void WindowDataBlockToggle(int16_t n);
void WindowDescrSet(bool shown, int16_t n);
void WindowDescrToggle(int16_t n);

// View > Cursors, Datablock, Description and Options > Description.
void WindowCmdToggleCursors();
void WindowCmdToggleDataBlock();
void WindowCmdToggleDescription();
void WindowCmdShowDescription();
// View > Zoom In, Zoom Out (one step back), Zoom Reset (the full view).
void WindowCmdZoomIn();
void WindowCmdZoomOut();
void WindowCmdZoomReset();
// Options > Scale: for a waveform window with data or a spectrum window.
void WindowCmdScaleDialog();
// View > Grid.
void WindowCmdGridDialog();

}  // namespace zk
