/*
 * Searches for a font by setting candidates on the box itself and measuring, so the box's own font
 * is the working state and changes during a search. Fitting walks the ladder from the top through
 * PbFontLadder, moves down inside a rung with PbFontStep and stops at the first height that is low
 * enough. PbFontApplyFit writes a group's PbFont only once a lower font was found.
 */
#include "windows/drawing/picture_fonts.h"

#include <algorithm>

#include "font_aliases.h"
#include "windows/drawing/picture_ops.h"

namespace zk {
namespace {

struct LadderFont {
  const char* name;
  double nominal;
  double smallest;
};

constexpr LadderFont kLadder[kPbLadderFonts] = {
    {"MS Sans Serif", 8.25, 7.8},
    {"MS Dialog Light", 6, 6},
    {"Small Fonts", 7, 1},
};

constexpr double kStepRange = 5.0;
constexpr double kSmallestSize = 1.0;
// Sizes add up in steps of a tenth; this keeps the last step inside its
// range.
constexpr double kSlack = 1e-9;

double emptyTextHeight(PictureBox& box) { return PbTextHeight(box, QString()); }

}  // namespace

void PbFontSet(PictureBox& box, const QString& name, double size) {
  box.setFontName(name);
  if (size > 0) box.setFontSize(size);
  box.setFontBold(false);
  box.setFontItalic(false);
}

void PbFontDefault(PictureBox& box) {
  PbFontSet(box, QString::fromLatin1(kLadder[0].name), kLadder[0].nominal);
}

void PbFontSave(const PictureBox& box, PbFont& font) {
  font.name = box.fontName();
  font.size = static_cast<float>(box.fontSize());
}

void PbFontRestore(PictureBox& box, const PbFont& font) { PbFontSet(box, font.name, font.size); }

bool PbFontStep(PictureBox& box, double delta) {
  const double start = box.fontSize();
  if (delta == 0) return false;
  const double floor = std::max(start - kStepRange, kSmallestSize);
  // Each try is counted from start, and the box rounds it to whole pixels. From 8.25 (11 pixels)
  // by -0.1, the sizes 8.15, 8.05 and 7.95 still give 11; 7.85 gives 10, read back as 7.5, so the
  // answer is true.
  for (int i = 1;; ++i) {
    const double t = start + i * delta;
    if (delta > 0 ? t > start + kStepRange + kSlack : t < floor - kSlack) break;
    box.setFontSize(t);
    if (delta > 0 ? box.fontSize() > start : box.fontSize() < start) return true;
  }
  box.setFontSize(start);
  return false;
}

double PbFontLadder(PictureBox& box, int16_t index) {
  if (index < 0 || index >= kPbLadderFonts) return -1;
  const LadderFont& rung = kLadder[index];
  const QString name = QString::fromLatin1(rung.name);
  if (!draw::faceInstalled(name)) return 0;
  PbFontSet(box, name, rung.nominal);
  return rung.smallest;
}

void PbFontFitHeight(PictureBox& box, double height) {
  for (int16_t index = 0; index < kPbLadderFonts; ++index) {
    const double smallest = PbFontLadder(box, index);
    if (smallest < 0) return;
    if (smallest == 0) continue;
    // The smallest size is tried first: if even that is too high, the rung is passed over without
    // stepping through its sizes.
    box.setFontSize(smallest);
    if (!(emptyTextHeight(box) < height)) continue;
    PbFontLadder(box, index);
    while (box.fontSize() >= smallest) {
      if (emptyTextHeight(box) < height) return;
      if (!PbFontStep(box, -0.1)) break;
    }
  }
}

// The added 0.1 lets rows fit exactly, as the comparison is strict: 40 pixels for 2 rows give
// 20.1, so a text 20 high passes.
void PbFontFitRows(PictureBox& box, int32_t height, int16_t rows) {
  // No rows would divide by zero; a single row is the nearest sense.
  PbFontFitHeight(box, static_cast<double>(height) / std::max<int16_t>(rows, 1) + 0.1);
}

bool PbUseLadderFont(PictureBox& box) {
  const double before = emptyTextHeight(box);
  PbFontFitHeight(box, before);
  return emptyTextHeight(box) < before;
}

bool PbFontApplyFit(PictureBox& box, PbFont& font) {
  PbFontRestore(box, font);
  // On false the box may be left in the last font tried, while the group's record still holds the
  // old one.
  const bool smaller = PbUseLadderFont(box);
  if (smaller) PbFontSave(box, font);
  return smaller;
}

}  // namespace zk
