// A document window to the clipboard: Copy Graphics puts its picture there
// (graph, data block and description as drawn for export), Copy Data the
// numbers of a waveform or spectrum window as the text of the table export.
#pragma once

#include <QString>
#include <cstdint>

namespace zk {

// Edit > Copy Graphics for the active window, as one command.
void WindowCmdCopyGraphics();
// The window's picture, or the text selected in a setup window instead.
void WindowCopyGraphics(int16_t n);
// Edit > Copy Data for window n, as one command.
void ClipCmdCopyData(int16_t n);
// The window's table through a private temporary file, which is gone
// afterwards whatever happened. Nothing for an empty window. True when the
// text is on the clipboard.
bool ClipCopyData(int16_t n);
// The text file (Windows-1252) onto the clipboard as text, up to its first
// zero byte; the file is deleted. A missing file does nothing; a file that
// cannot be read, or a clipboard that does not take the text, is reported.
bool ClipFileToClipboard(const QString& path);

}  // namespace zk
