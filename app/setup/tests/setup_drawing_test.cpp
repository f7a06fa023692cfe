// The drawing of a setup on real pictures (offscreen, no anti-aliasing): the
// margins and the font fit as tables, what each type shows in the name
// field, and a drawing for another picture that leaves the window's own
// layout and colours alone.
#include <gtest/gtest.h>

#include <set>

#include "setup/data/setup_record.h"
#include "setup/views/setup_drawing.h"
#include "windows/drawing/picture_ops.h"
#include "zkdraw_qt.h"
#include "zktest/text_fixture.h"

namespace zk {
namespace {

using M = InstrumentModel;

// The rectangle's right and bottom are inclusive, so a picture 425 wide ends at 424. The name has
// six lines of six characters, each closed by a NUL, 42 in all, enough for the type that shows the
// most.
SetupRecord recordOf(M type, int32_t w, int32_t h) {
  SetupRecord r;
  r.layout.graphRect = PbRect{0, 0, w - 1, h - 1};
  r.memory = 3;
  r.date = 45356.5;
  r.hasName = true;
  r.name = QString::fromLatin1("LINE 1\0LINE 2\0LINE 3\0LINE 4\0LINE 5\0LINE 6\0", 42);
  (void)type;
  return r;
}

// The instrument's name is the same for any type, so differences between drawings come from the
// type and the data block, not from the length of this text.
SetupView viewOf(M type, bool dataBlock = true) {
  SetupView v;
  v.type = type;
  v.instrumentName = QStringLiteral("TESSARO M41");
  v.dataBlock = dataBlock;
  return v;
}

// Draws records into one picture box that each test can go on measuring. draw() also leaves the
// fitted font and positions in the record's layout, which the tests read afterwards.
class SetupDrawing : public ::testing::Test {
 protected:
  test::ShippedTexts texts;
  test::ScopedLocale locale{LocaleValues{}};
  // Draws a fitted layout into a fresh picture of w x h.
  SetupNameBox draw(SetupRecord& r, const SetupView& v, int32_t w, int32_t h) {
    // Sized first and then cleared, so each drawing starts on an empty picture of the new size.
    PbSetSizePixels(box, static_cast<int16_t>(w), static_cast<int16_t>(h));
    PbClear(box);
    SetupNameBox name;
    SetDrawAll(box, r, v, false, true, &name);
    return name;
  }
  PictureBox box;
};

// The margin scales with the rectangle's edge over the base size, cut to a whole number and kept
// between 1 and its nominal value. For 3 at edge 424 that is 3 * 424 / 425 = 2.99, so 2; at 849 it
// would be 5 and stays 3; at 0 it is 1.
TEST_F(SetupDrawing, MarginsShrinkWithThePictureButNeverGrow) {
  struct Row {
    int32_t right, bottom, base;
    int32_t x3, x4, y2, y6;
  };
  for (const Row& r :
       {Row{424, 131, 425, 2, 3, 1, 5}, Row{849, 263, 425, 3, 4, 2, 6}, Row{212, 65, 425, 1, 1, 1, 2},
        Row{0, 0, 425, 1, 1, 1, 1}, Row{424, 131, 0, 2, 3, 1, 5}}) {
    SetupRecord rec;
    rec.layout.graphRect = PbRect{0, 0, r.right, r.bottom};
    SetupView v;
    v.baseWidth = r.base;
    // A base of 0 in both directions must give the same margins as 425 by 132, as the last row
    // shows.
    v.baseHeight = r.base == 0 ? 0 : 132;
    EXPECT_EQ(SetScaleX(rec, v, 3), r.x3) << r.right;
    EXPECT_EQ(SetScaleX(rec, v, 4), r.x4) << r.right;
    EXPECT_EQ(SetScaleY(rec, v, 2), r.y2) << r.bottom;
    EXPECT_EQ(SetScaleY(rec, v, 6), r.y6) << r.bottom;
  }
}

// The variables are named after the rows of text to fit: the name's lines plus two. At a height of
// 80 the rows limit the font, so more rows must give a smaller one.
TEST_F(SetupDrawing, TheFontFitCountsTheNameLinesAndTheDataBlock) {
  // The font each fit chooses for a picture, by type and data block.
  struct Row {
    const char* what;
    M type;
    bool named;
    bool dataBlock;
    int32_t w, h;
  };
  // The size is read from the layout after a drawing, since it is the drawing that chooses the
  // font.
  const auto sizeOf = [this](const Row& row) {
    SetupRecord r = recordOf(row.type, row.w, row.h);
    r.hasName = row.named;
    draw(r, viewOf(row.type, row.dataBlock), row.w, row.h);
    return r.layout.layoutFont.size;
  };
  const Row eightRows{"M41 with its six name lines", M::kM41, true, true, 425, 80};
  const Row sixRows{"P52B with its four", M::kP52B, true, true, 425, 80};
  const Row threeRows{"P52B without a name", M::kP52B, false, true, 425, 80};
  EXPECT_LT(sizeOf(eightRows), sizeOf(sixRows));
  EXPECT_LT(sizeOf(sixRows), sizeOf(threeRows));
  // A missing name takes one row, just like a type with a single name line.
  EXPECT_EQ(sizeOf(threeRows), sizeOf(Row{"M43, one line", M::kM43, true, true, 425, 80}));
  EXPECT_FLOAT_EQ(sizeOf(Row{"room enough", M::kM41, true, true, 425, 132}), 8.25f);

  // Without the data block the name has the width: a larger font fits.
  const Row narrow{"narrow with the block", M::kP52B, true, true, 300, 132};
  // A copy, so that the data block is the only difference between the two fits.
  Row narrowNoBlock = narrow;
  narrowNoBlock.dataBlock = false;
  EXPECT_LT(sizeOf(narrow), sizeOf(narrowNoBlock));
}

// The type and the record decide together: P52B has a box only with a name, M43 has one even
// without, and P52 has none even with a name.
TEST_F(SetupDrawing, TheNameBoxByTypeAndNotApplicableWithoutAName) {
  struct Row {
    M type;
    bool named;
    bool box;
    int16_t lines;
  };
  for (const Row& row :
       {Row{M::kM41, true, true, 6}, Row{M::kM43, false, true, 1}, Row{M::kP52B, true, true, 4},
        Row{M::kP52B, false, false, 0}, Row{M::kP52, true, false, 0}, Row{M::kR31C, true, true, 1}}) {
    SetupRecord r = recordOf(row.type, 425, 132);
    r.hasName = row.named;
    const SetupNameBox name = draw(r, viewOf(row.type), 425, 132);
    EXPECT_EQ(name.visible, row.box) << static_cast<int>(row.type);
    EXPECT_EQ(name.enabled, row.box) << static_cast<int>(row.type);
    // Without a box the remaining fields have nothing to be compared with.
    if (!row.box) continue;
    EXPECT_EQ(name.left, r.layout.valueX + 2);
    // Lines are joined by CR LF, so six lines hold five breaks. The record has six lines for any
    // type; the count shows how many the type keeps.
    EXPECT_EQ(name.text.count(QStringLiteral("\r\n")), row.lines - 1) << static_cast<int>(row.type);
    // Measured with the font that the drawing left in the box, so this must come before the box is
    // drawn into again.
    EXPECT_EQ(name.height, row.lines * PbTextHeight(box, QString()));
    EXPECT_GT(r.layout.blockBox.left, name.left + name.width) << "the name stays left of the data block";
  }
  // A name without NUL is one line.
  SetupRecord r = recordOf(M::kP52B, 425, 132);
  r.name = QStringLiteral("ONE LINE");
  EXPECT_EQ(draw(r, viewOf(M::kP52B), 425, 132).text, QStringLiteral("ONE LINE"));
}

// Pixels are converted to the colour order of the records and the kPb constants, so the set can be
// compared with both.
std::set<uint32_t> coloursOf(const QImage& picture) {
  std::set<uint32_t> out;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) out.insert(ZkQtDc::fromQRgb(picture.pixel(x, y)));
  return out;
}

// The paper is larger than the window. If the second drawing wrote its layout back into the
// record, the font size, the value column or the right edge of 424 would change.
TEST_F(SetupDrawing, ADrawingForABlackAndWhitePrinterLeavesTheWindowAlone) {
  SetupRecord r = recordOf(M::kM41, 425, 132);
  r.backColor = 0x00400000;
  r.textColor = 0x0000FFFF;
  draw(r, viewOf(M::kM41), 425, 132);
  // Copied after the first drawing, which fills the layout.
  const SetupLayout before = r.layout;

  PictureBox paper;
  PbSetSizePixels(paper, 700, 300);
  PbClear(paper);
  SetDrawInto(paper, r, viewOf(M::kM41), PbRect{0, 0, 699, 299}, false);
  // The whole set is compared, so a single pixel in the window's own colours would fail the test.
  EXPECT_EQ(coloursOf(paper.picture()), (std::set<uint32_t>{kPbWhite, kPbBlack}));
  EXPECT_EQ(r.backColor, 0x00400000);
  EXPECT_EQ(r.textColor, 0x0000FFFF);
  EXPECT_EQ(r.layout.layoutFont.size, before.layoutFont.size);
  EXPECT_EQ(r.layout.valueX, before.valueX);
  EXPECT_EQ(r.layout.graphRect.right, 424);

  // A colour printer keeps the window's colours.
  PbClear(paper);
  SetDrawInto(paper, r, viewOf(M::kM41), PbRect{0, 0, 699, 299}, true);
  // Only the text colour is looked for; what else the picture contains is left open.
  EXPECT_TRUE(coloursOf(paper.picture()).count(0x0000FFFF));
}

}  // namespace
}  // namespace zk
