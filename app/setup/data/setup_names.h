// The setup name as a grid of lines: the grid of each instrument type, the
// name box's text made from a name and back, and the rules that keep typed
// text inside the grid. The name keeps its lines separated by NUL; the box
// separates them by CR LF.
#pragma once

#include <QString>
#include <cstdint>

#include "services/core/instrument/instrument_model.h"

namespace zk {

// Characters a name line takes: 9 for M41 and M42, 16 for M43, the
// new-generation P5x and the R3x, 0 for types without a name. The lines are
// the link's SetNameLines.
int16_t SetNameWidth(InstrumentModel type);

// The CR-separated line (from 1) that holds the character before the caret;
// 0 with the caret before the first character or beyond the text.
int16_t SetCaretLine(const QString& text, int32_t caret);
// Length of line n (SetSplitField with CR).
int16_t SetLineLength(const QString& text, int16_t n);
// A clipboard text as the box's keys take it: the character after each CR
// dropped, so CR LF becomes CR.
QString SetClipboardTextOf(const QString& clipboard);

// The box text of a name: lines 1 to `lines` of the name, each with the
// characters outside 32 to 126 made blanks, joined by CR LF; a name without
// NUL is one line.
QString SetNameBoxText(const QString& name, int16_t lines);
// The name of a box text: lines 1 to `lines`, each followed by NUL.
QString SetNameFromBoxText(const QString& boxText, int16_t lines);

// The box text flowed into `lines` lines of at most `width` characters: a
// line that grows too long breaks, and what the break moved down joins the
// next line; lines past the grid are dropped, missing ones added empty.
// `caret` moves with the text.
struct ReflowedName {
  QString text;
  int32_t caret = 0;
};
ReflowedName SetReflowName(const QString& boxText, int32_t caret, int16_t lines, int16_t width);

// A name that keeps no line breaks (as setup files may hold it) flowed into
// the grid as the box flows what is typed: the grid lines each followed by
// NUL. A name with its lines is returned as it stands.
QString SetFlowNameIntoGrid(const QString& name, int16_t lines, int16_t width);

// Whether a typed character goes into the box: characters outside 32 to
// 126 never (the name item holds only those); others replace a selection,
// or go in while a line from the caret's on has room.
bool SetNameTakesChar(const QString& boxText, int32_t caret, bool hasSelection, QChar c, int16_t lines,
                      int16_t width);

}  // namespace zk
