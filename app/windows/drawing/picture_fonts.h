// Fonts of picture boxes: setting, saving and restoring a box's font, and the
// font ladder, the fonts tried in turn when a text must become smaller. A
// caller shrinks a group of texts by repeating three steps while they do not
// fit and PbFontApplyFit (or PbUseLadderFont) still answers true: restore the
// group's font, draw, measure.
#pragma once

#include <QString>
#include <cstdint>

#include "windows/drawing/picture_box.h"

namespace zk {

// A group's font: name and size in points.
struct PbFont {
  QString name;
  float size = 0;
};

// Sets name and size (a size of 0 or below leaves the size alone), bold and
// italic off. A name that is not installed, or a size the box refuses,
// leaves that part as it was.
void PbFontSet(PictureBox& box, const QString& name, double size);
// "MS Sans Serif" 8.25, the default font of a box.
void PbFontDefault(PictureBox& box);
void PbFontSave(const PictureBox& box, PbFont& font);
void PbFontRestore(PictureBox& box, const PbFont& font);

// Steps the size by `delta` (callers use -0.1) until the size the font is
// drawn at changes, at most 5 points and not below 1 point; true when it
// changed, else the size is put back and false.
bool PbFontStep(PictureBox& box, double delta);

// The fonts of the ladder, largest first.
inline constexpr int16_t kPbLadderFonts = 3;
// Sets ladder font `index` at its nominal size and gives its smallest
// size; -1 for an index outside the ladder, 0 (font left alone) when the
// font is not installed.
double PbFontLadder(PictureBox& box, int16_t index);
// The first ladder font and size whose text height is below `height`; when
// none is, the box keeps the last one tried.
void PbFontFitHeight(PictureBox& box, double height);
// A font for `rows` rows of text in `height` pixels.
void PbFontFitRows(PictureBox& box, int32_t height, int16_t rows);
// Switches to the first ladder font and size whose text is lower than the
// present one; true when it found one.
bool PbUseLadderFont(PictureBox& box);
// Restores the group's font and goes one rung down the ladder; the new font
// becomes the group's when there was one.
bool PbFontApplyFit(PictureBox& box, PbFont& font);

}  // namespace zk
