/*
 * Lays out and draws one setup into a picture. Fitting comes first: it steps the font down until
 * rows, data block and name have room, and keeps font, offsets and block rectangle in the record's
 * layout. Drawing then starts each part by restoring that font and reads the kept places, so a
 * draw without fitting relies on an earlier fit of the same record. Vertical places all derive
 * from one top margin and the line helpers of Metrics, measured in the font that is set at that
 * moment.
 */
#include "setup/views/setup_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "link/commands/setup/setup_items.h"
#include "services/core/settings/ini_locale.h"
#include "services/core/strings/time_text.h"
#include "services/core/texts/lang.h"
#include "setup/data/setup_names.h"
#include "setup/data/setup_text_ids.h"
#include "windows/drawing/picture_ops.h"

namespace zk {
namespace {

constexpr int32_t kBaseWidth = 425;
constexpr int32_t kBaseHeight = 132;
// Room between the value column and the data block.
constexpr int32_t kNameRoom = 6;
// The name frame stands so far left of and above the name's text.
constexpr int32_t kFrameGap = 2;
constexpr int32_t kBlockRows = 3;

// Nearest, halves to the even neighbour.
int32_t R(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// The product is taken in 64 bits so that it can't overflow. With base 425, a margin of 6 becomes
// 2 at extent 212 (1272 / 425, cut), stays 6 at 850, and is held at 1 at extent 50, where the
// division gives 0. The upper bound is at least 1, because clamp needs its bounds in order.
int32_t scaled(int32_t m, int32_t extent, int32_t base) {
  return std::clamp<int32_t>(static_cast<int32_t>(int64_t{m} * extent / base), 1, std::max(m, 1));
}

// The measures of the target's present font.
struct Metrics {
  // The height is read once, here; after a font change a new Metrics is needed, which is why
  // callers build one in place inside the fitting loops.
  explicit Metrics(PictureBox& box) : th(PbTextHeight(box, QString())) {}
  int32_t halfLine() const { return R(th + 1) / 2; }
  // Top of text line n.
  int32_t L(int32_t n) const { return R(static_cast<int32_t>(th) * (n - 1) + halfLine()); }
  // Height of n lines, with the margin below.
  int32_t H(int32_t n, int32_t y2) const { return R(n * th + halfLine() + y2); }
  double th;
};

// The top margin of the text: half a line and Y(3) below the graph's top.
int32_t topOf(PictureBox& box, const SetupRecord& r, const SetupView& v) {
  return R(Metrics(box).th / 2 + SetScaleY(r, v, 3) + r.layout.graphRect.top);
}

uint32_t colour(int32_t c) { return static_cast<uint32_t>(c); }

class Drawing {
 public:
  Drawing(PictureBox& box, SetupRecord& record, const SetupView& view, bool printing)
      : box_(box), r_(record), v_(view), printing_(printing), l_(record.layout) {}

  // Works in two stages: the first loop finds a font whose rows fit the height, the second shrinks
  // it further until the name fits beside the data block. Both end when no smaller font is to be
  // had, so a very small picture still gets a layout, though the text may not fit.
  void fitLayout() {
    PbFontDefault(box_);
    const bool named = SetHasName(r_, v_.type);
    const int32_t nameRows = SetNameLines(v_.type) + 2;
    const int32_t rows = nameRows > kBlockRows && named ? nameRows : kBlockRows;
    int32_t a = 0;
    int32_t b = 0;
    do {
      // Saved at the start of each pass, so that layoutFont is the font the last test was made
      // with.
      PbFontSave(box_, l_.layoutFont);
      a = topOf(box_, r_, v_);
      b = Metrics(box_).L(rows);
    } while (l_.graphRect.bottom - Y(6) < b + 2 * a && PbUseLadderFont(box_));

    for (;;) {
      // A smaller font changes the block's width and height as well, so the block is measured
      // again on each pass before the name is tested against it.
      fitDataBlock();
      l_.blockBox.right = l_.graphRect.right - X(3);
      l_.blockBox.left = l_.blockBox.right - l_.blockWidth;
      l_.blockBox.bottom = l_.blockBox.top + l_.blockHeight;
      l_.valueX = std::max(PbTextWidth(box_, LangText(setup_text::kInstrumentLabel)),
                           PbTextWidth(box_, LangText(setup_text::kSetupTextLabel))) +
                  2 * X(3);
      const int32_t w = named ? nameWidth() : PbTextWidth(box_, LangText(setup_text::kNotApplicable));
      // With the block's left edge at 302 and the value column at 70, a name of 200 fits (276 <
      // 302); one of 230 gives 306 and asks for a smaller font.
      if (l_.valueX + w + kNameRoom < l_.blockBox.left || !PbFontApplyFit(box_, l_.layoutFont)) break;
    }
  }

  void drawAll(SetupNameBox* nameBox) {
    PbFontRestore(box_, l_.layoutFont);
    const int32_t y1 = topOf(box_, r_, v_) + Metrics(box_).L(1);
    PbTextOutColor(box_, X(3), y1, LangText(setup_text::kInstrumentLabel), colour(r_.textColor));
    PbTextOutColor(box_, l_.valueX, y1, v_.instrumentName, colour(r_.textColor));
    drawNameField(nameBox);
    drawDataBlock();
    // Comes after drawNameField, which decides whether the box is visible.
    if (nameBox != nullptr) nameBox->enabled = nameBox->visible && SetHasName(r_, v_.type);
  }

 private:
  int32_t X(int32_t m) const { return SetScaleX(r_, v_, m); }
  int32_t Y(int32_t m) const { return SetScaleY(r_, v_, m); }
  int32_t nameWidth() { return SetNameWidth(v_.type) * PbTextWidth(box_, QStringLiteral("W")); }

  void fitDataBlock() {
    PbFontRestore(box_, l_.layoutFont);
    do {
      l_.labelOffset = 0;
      l_.valueOffset = 0;
      l_.blockWidth = 0;
      placeDataBlock();
      // A block that is switched off has width 0 and nothing to fit. Its box then closes up at the
      // right margin, which leaves that room to the name.
      if (l_.blockWidth == 0) break;
      l_.blockBox.top = topOf(box_, r_, v_);
    } while (l_.graphRect.bottom - Y(6) < l_.blockBox.top + l_.blockHeight &&
             PbFontApplyFit(box_, l_.layoutFont));
  }

  void placeDataBlock() {
    if (!v_.dataBlock) {
      l_.blockHeight = 0;
      return;
    }
    measureDataBlock();
    l_.blockHeight = Metrics(box_).H(kBlockRows, Y(2));
  }

  std::array<QString, kBlockRows> labels() const {
    using namespace setup_text;
    return {LangText(kLabelName), LangText(kLabelDate), LangText(kLabelTime)};
  }
  std::array<QString, kBlockRows> values() const {
    const QString prefix = LangText(setup_text::kValuePrefix);
    return {prefix + SetMemoryCaption(r_.memory), prefix + settings::IniFormatShortDate(r_.date),
            prefix + InstrFormatLongTime(r_.date)};
  }

  void measureDataBlock() {
    const auto l = labels();
    const auto v = values();
    const int32_t blank = PbTextWidth(box_, QStringLiteral(" "));
    l_.labelOffset = X(4);
    // The widest label sets the value column for all rows. With margins of 4, labels of 30, a
    // blank of 4 and values of 70, values start at 38 and the block is 112 wide, unless the title
    // with a blank on either side needs more.
    l_.valueOffset = l_.labelOffset + PbTextWidthMax(box_, l) + blank;
    l_.blockWidth = std::max(l_.valueOffset + PbTextWidthMax(box_, v) + X(4),
                             PbTextWidth(box_, LangText(setup_text::kBlockTitle)) + 2 * blank);
  }

  void drawDataBlock() {
    if (!v_.dataBlock) return;
    PbFontRestore(box_, l_.layoutFont);
    const uint32_t text = colour(r_.textColor);
    PbFrameBox(box_, l_.blockBox, colour(r_.backColor), text, text, LangText(setup_text::kBlockTitle));
    const auto l = labels();
    const auto v = values();
    const Metrics m(box_);
    for (int32_t row = 1; row <= kBlockRows; ++row) {
      const int32_t y = l_.blockBox.top + m.L(row);
      PbTextOutColor(box_, l_.blockBox.left + l_.labelOffset, y, l[std::size_t(row - 1)], text);
      PbTextOutColor(box_, l_.blockBox.left + l_.valueOffset, y, v[std::size_t(row - 1)], text);
    }
  }

  void drawNameField(SetupNameBox* nameBox) {
    PbFontRestore(box_, l_.layoutFont);
    const Metrics m(box_);
    const int32_t y3 = topOf(box_, r_, v_) + m.L(3);
    const uint32_t text = colour(r_.textColor);
    PbTextOutColor(box_, X(3), y3, LangText(setup_text::kSetupTextLabel), text);
    if (!SetHasName(r_, v_.type)) {
      if (!printing_ && nameBox != nullptr) nameBox->visible = false;
      PbTextOutColor(box_, l_.valueX, y3, LangText(setup_text::kNotApplicable), text);
      return;
    }
    const int16_t lines = SetNameLines(v_.type);
    // The frame is measured in the target's own font, so that it holds the
    // printed lines as well as the window's box.
    const int32_t width = nameWidth();
    const int32_t height = R(lines * m.th);
    const QString boxText = SetNameBoxText(r_.name, lines);
    if (!printing_) {
      if (nameBox != nullptr) {
        nameBox->visible = true;
        nameBox->font = l_.layoutFont;
        nameBox->left = l_.valueX + kFrameGap;
        nameBox->top = y3;
        nameBox->width = width;
        nameBox->height = height;
        nameBox->text = boxText;
      }
    } else {
      const QStringList shown = boxText.split(QStringLiteral("\r\n"));
      for (qsizetype i = 0; i < shown.size(); ++i)
        PbTextOutColor(box_, l_.valueX + kFrameGap, R(y3 + static_cast<double>(i) * m.th), shown[i], text);
    }
    box_.setForeColour(text);
    PictureDc dc(box_);
    dc->setNullBrush();
    // For a value column at 70, a top of 43, width 200 and height 13 the frame runs from 70, 41 to
    // 272, 56, with the text or the box at 72, 43.
    dc->rectangle(PbRect{l_.valueX, y3 - kFrameGap, l_.valueX + kFrameGap + width, y3 + height});
  }

  PictureBox& box_;
  SetupRecord& r_;
  const SetupView& v_;
  bool printing_;
  SetupLayout& l_;
};

}  // namespace

int32_t SetScaleX(const SetupRecord& record, const SetupView& view, int32_t m) {
  return scaled(m, record.layout.graphRect.right, view.baseWidth > 0 ? view.baseWidth : kBaseWidth);
}

int32_t SetScaleY(const SetupRecord& record, const SetupView& view, int32_t m) {
  return scaled(m, record.layout.graphRect.bottom, view.baseHeight > 0 ? view.baseHeight : kBaseHeight);
}

void SetDrawAll(PictureBox& target, SetupRecord& record, const SetupView& view, bool printing, bool fit,
                SetupNameBox* nameBox) {
  Drawing d(target, record, view, printing);
  if (fit) d.fitLayout();
  d.drawAll(nameBox);
}

void SetDrawInto(PictureBox& target, const SetupRecord& record, const SetupView& view, const PbRect& graph,
                 bool colourPrinter) {
  // Fitting writes into the record's layout, so it works on the copy; the window would otherwise
  // be drawn next with the font and places found for the paper.
  SetupRecord copy = record;
  copy.layout.graphRect = graph;
  if (!colourPrinter) {
    copy.backColor = static_cast<int32_t>(kPbWhite);
    copy.textColor = static_cast<int32_t>(kPbBlack);
  }
  SetDrawAll(target, copy, view, true, true, nullptr);
}

}  // namespace zk
