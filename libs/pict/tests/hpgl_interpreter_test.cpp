// The HPGL interpreter, read through the metafile it writes.
#include <gtest/gtest.h>

#include <string>

#include "hpgl_interpreter.h"
#include "pict_test_support.h"
#include "wmf_records.h"

namespace {

using namespace pictest;
using zk::pict::HpglDrawing;

constexpr int32_t kPens[SCR_HPGL_PENS] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF};

struct Converted {
  HpglDrawing drawing;
  WmfFile file;
};

Converted convert(const std::string& hpgl, int16_t penCount = 0, HpglOptions options = programHpglOptions()) {
  zk::pict::WmfWriter writer;
  Converted c;
  c.drawing = zk::pict::interpretHpgl(reinterpret_cast<const uint8_t*>(hpgl.data()), hpgl.size(), options,
                                      penCount, kPens, 0xFFFFFF, writer);
  c.file = readWmf(writer.finish(c.drawing.right, c.drawing.bottom, 1000));
  EXPECT_EQ(c.file.error, "") << hpgl;
  return c;
}

// The moves and lines of a drawing.
std::vector<std::string> strokes(const WmfFile& f) {
  std::vector<std::string> out;
  for (const std::string& r : f.records)
    if (r.rfind("move", 0) == 0 || r.rfind("line", 0) == 0) out.push_back(r);
  return out;
}

using Strokes = std::vector<std::string>;

TEST(HpglInterpreter, SquareOfOneHundredUnits) {
  const Converted c = convert("IN;SP1;PU0,0;PD0,0,100,0,100,100;");
  EXPECT_EQ(c.drawing.pensUsed, 1);
  EXPECT_DOUBLE_EQ(c.drawing.drawingWidth, 100);
  EXPECT_DOUBLE_EQ(c.drawing.drawingHeight, 100);
  EXPECT_EQ(c.drawing.right, 100);  // trunc(100 x 1.05 x 0.96) = trunc(100.8)
  EXPECT_EQ(c.drawing.bottom, 100);
  EXPECT_EQ(c.file.bbox[2], 100);
  EXPECT_EQ(c.file.unitsPerInch, 1000);
  // Drawing rectangle 2..98 (inset 2 on each side), 97 units wide; y up.
  EXPECT_EQ(strokes(c.file), Strokes({"move 2 98", "line 2 98", "line 98 98", "line 98 2"}));
  const std::vector<std::string> head(c.file.records.begin(), c.file.records.begin() + 7);
  EXPECT_EQ(head, Strokes({"mapmode 8", "windoworg 0 0", "windowext 100 100", "bkmode 1", "bkcolour FFFFFF",
                           "textalign 8", "charextra 0"}));
  EXPECT_EQ(c.file.only("patblt"), Strokes({"patblt 0 0 100 100 rop 00F00021"}));
  EXPECT_EQ(c.file.only("pen").size(), 5u);
  // With no earlier conversion one used pen takes the first colour.
  EXPECT_EQ(c.file.only("textcolour"), Strokes({"textcolour 0000FF"}));
}

// An editor that saves the text as UTF-8 may put a byte-order mark before
// it: an encoding mark, never a command or a label's text.
TEST(HpglInterpreter, AByteOrderMarkDrawsNothing) {
  for (const std::string hpgl :
       {"IN;SP1;PU0,0;PD0,0,100,0,100,100;", "SP1;PU0,0;PD0,0,100,0;LBAB\x03;", "IN;SP1;LBOK\x03;"}) {
    const Converted plain = convert(hpgl);
    const Converted marked = convert("\xEF\xBB\xBF" + hpgl);
    EXPECT_EQ(marked.file.records, plain.file.records) << hpgl;
  }
}

TEST(HpglInterpreter, NumbersAndCommandBoundaries) {
  const struct {
    const char* name;
    std::string hpgl;
    Strokes strokes;
  } cases[] = {
      {"next command ends the number", "IN;SP1;PU0,0PD0,0,100,100", {"move 2 98", "line 2 98", "line 98 2"}},
      {"blanks do not separate", "IN;SP1;PU0,0;PD0,0,1 0 0,1 0 0;", {"move 2 98", "line 2 98", "line 98 2"}},
      {"ignored command swallows up to the terminator",
       "IN;SP1;PU0,0;PD0,0;XX1,2PD50,50;PD100,100;",
       {"move 2 98", "line 2 98", "line 98 2"}},
      {"lower case", "in;sp1;pu0,0;pd0,0,100,100;", {"move 2 98", "line 2 98", "line 98 2"}},
      {"incomplete pair ends the command",
       "IN;SP1;PU0,0;PD0,0,100,100,7;PU;",
       {"move 2 98", "line 2 98", "line 98 2"}},
      {"CAN ends the text",
       "IN;SP1;PU0,0;PD0,0,100,100;\x18PD0,100;",
       {"move 2 98", "line 2 98", "line 98 2"}},
      {"device commands skip their parameters",
       "IN;SP1;\x1b.@1;2:PU0,0;PD0,0;\x1b.YPD100,100;",
       {"move 2 98", "line 2 98", "line 98 2"}},
      {"IW sets P1 and P2 as IP does",
       "IN;IW0,0,100,100;SC0,100,0,100;SP1;PU0,0;PD0,0,100,100;",
       {"move 2 98", "line 2 98", "line 98 2"}},
      {"more than 10 number characters are dropped",
       "IN;SP1;PU0,0;PD0,0,100,100,00000000100,100;",
       {"move 2 98", "line 2 98", "line 98 2", "line 12 2"}},
  };
  for (const auto& c : cases) EXPECT_EQ(strokes(convert(c.hpgl).file), c.strokes) << c.name;
}

TEST(HpglInterpreter, UserWindowAndPointsOutsideIt) {
  // The extent counts only points inside the window; outside points are
  // drawn, held only at the right and top edges of the drawing rectangle.
  const Converted c = convert("IN;IP0,0,100,100;SC0,100,0,100;SP1;PU0,0;PD0,0,100,100;PU-50,50;PD200,-50;");
  EXPECT_EQ(strokes(c.file), Strokes({"move 2 98", "line 2 98", "line 98 2", "move -46 49", "line 98 146"}));
  EXPECT_DOUBLE_EQ(c.drawing.drawingWidth, 100);
}

// The strokes that leave ink: a move counts only when a line follows it.
std::vector<std::string> inked(const WmfFile& f) {
  std::vector<std::string> out;
  const std::vector<std::string> all = strokes(f);
  for (size_t i = 0; i < all.size(); ++i) {
    const bool lineFollows = i + 1 < all.size() && all[i + 1].rfind("line", 0) == 0;
    if (all[i].rfind("line", 0) == 0 || lineFollows) out.push_back(all[i]);
  }
  return out;
}

// Only what the pen draws makes the drawing's extent: a pen moved up and
// parked away from the drawing, before its first stroke or after its last,
// neither shrinks the strokes nor moves them off the middle.
TEST(HpglInterpreter, APenParkedAwayLeavesTheDrawingAsItIs) {
  const std::string square = "PU200,300;PD200,300,300,300,300,400;";
  const Strokes drawn = {"move 2 98", "line 2 98", "line 98 98", "line 98 2"};
  for (const std::string& hpgl :
       {"IN;SP1;" + square, "IN;SP1;" + square + "PU0,0;", "IN;SP1;PU9000,7000;" + square,
        "IN;SP1;PA9000,7000;" + square + "PU;PA0,0;"}) {
    const Converted c = convert(hpgl);
    EXPECT_EQ(inked(c.file), drawn) << hpgl;
    EXPECT_DOUBLE_EQ(c.drawing.drawingWidth, 100) << hpgl;
    EXPECT_DOUBLE_EQ(c.drawing.drawingHeight, 100) << hpgl;
    EXPECT_EQ(c.drawing.right, 100) << hpgl;
    EXPECT_EQ(c.drawing.bottom, 100) << hpgl;
  }
}

TEST(HpglInterpreter, RotationReversesTheYAxisOnlyAtNinety) {
  const Strokes normal = {"move 2 98", "line 2 98", "line 98 2"};
  EXPECT_EQ(strokes(convert("IN;RO45;SP1;PU0,0;PD0,0,100,100;").file), normal);
  EXPECT_EQ(strokes(convert("IN;RO90;SP1;PU0,0;PD0,0,100,100;").file),
            Strokes({"move 2 2", "line 2 2", "line 98 98"}));
  EXPECT_EQ(strokes(convert("IN;RO90;RO0;SP1;PU0,0;PD0,0,100,100;").file), normal);
}

TEST(HpglInterpreter, PaperSizeCountsOnlyWhileMeasuring) {
  // PS 0 makes P2 (15200, 10000) for the measuring pass, so a point at
  // 12000, 9000 is inside and counts; the drawing pass runs IN again.
  EXPECT_DOUBLE_EQ(convert("IN;PS0;SP1;PU0,0;PD0,0,12000,9000;").drawing.drawingWidth, 12000);
  EXPECT_DOUBLE_EQ(convert("IN;SP1;PU0,0;PD0,0,12000,9000;").drawing.drawingWidth, 0);
}

TEST(HpglInterpreter, CharacterSizes) {
  auto font = [](const std::string& hpgl) {
    const std::vector<std::string> fonts = convert(hpgl).file.only("font");
    return fonts.empty() ? std::string() : fonts.back().substr(fonts.back().find("height"));
  };
  const std::string standard = font("IN;SP1;PD0,0,100,100;");
  // 0.269 cm: 161.4 user units, 0.96 a unit, plus 30 percent: 201; width 107.
  EXPECT_EQ(standard, "height 201 width 107 weight 400 pitch 1 face ''");
  EXPECT_EQ(font("IN;SP1;SI0.187,0.269;PD0,0,100,100;"), standard);
  EXPECT_EQ(font("IN;SP1;SI0,0.5;PD0,0,100,100;"), standard);
  EXPECT_EQ(font("IN;SP1;SI128,0.5;PD0,0,100,100;"), standard);
  EXPECT_NE(font("IN;SP1;SI0.3,0.4;PD0,0,100,100;"), standard);
  EXPECT_NE(font("IN;SP1;SR1,2;PD0,0,100,100;"), standard);
  // Each new font is selected before the one it replaces is deleted.
  const std::vector<std::string> records = convert("IN;SP1;SI0.3,0.4;PD0,0,100,100;").file.records;
  const auto second = std::find_if(records.begin(), records.end(),
                                   [](const std::string& r) { return r.rfind("font 7", 0) == 0; });
  ASSERT_NE(second, records.end());
  EXPECT_EQ(*(second + 1), "select 7");
  EXPECT_EQ(*(second + 2), "delete 6");
}

TEST(HpglInterpreter, PensAndTheirColours) {
  // Pen 6 selects like pen 1 (6 mod 5 = 1).
  const Converted same = convert("IN;SP1;PD0,0,10,10;SP6;PD20,20;");
  const std::vector<std::string> pens = same.file.only("pen");
  std::vector<std::string> selects;
  for (const std::string& r : same.file.only("select "))
    if (std::atoi(r.c_str() + 7) < 5) selects.push_back(r);  // the five pens come first
  EXPECT_EQ(same.drawing.pensUsed, 2);
  ASSERT_EQ(selects.size(), 2u);
  EXPECT_EQ(selects[0], selects[1]);

  // Two pens, no earlier conversion: the j-th pen takes the colour at
  // place (used - j): pen 1 the second colour, pen 2 the first.
  const Converted two = convert("IN;SP1;PD0,0,10,10;SP2;PD20,20;");
  EXPECT_EQ(two.file.only("textcolour"), Strokes({"textcolour 00FF00", "textcolour 0000FF"}));
  // An earlier count of 3 rotates the colours one place to the front.
  const Converted rotated = convert("IN;SP1;PD0,0,10,10;SP2;PD20,20;", 3);
  EXPECT_EQ(std::vector<int32_t>(rotated.drawing.penColours, rotated.drawing.penColours + 5),
            std::vector<int32_t>({0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0x0000FF}));
  EXPECT_EQ(rotated.file.only("textcolour"), Strokes({"textcolour FF0000", "textcolour 00FF00"}));
  // Six distinct pens: five enter the list.
  EXPECT_EQ(convert("IN;SP1;SP2;SP3;SP4;SP7;SP9;PD0,0,10,10;").drawing.pensUsed, 5);
  // Pens outside 1 to 16 are not pens.
  EXPECT_EQ(convert("IN;SP0;SP17;SP-1;PD0,0,10,10;").drawing.pensUsed, 0);
}

TEST(HpglInterpreter, LabelsAsStringsAndCharacters) {
  const std::string long130(130, 'x');
  Converted c = convert("IN;SP1;PA0,0;PD1000,1000;PU0,0;LB" + long130 + "\x03;LB\x03;");
  const std::vector<std::string> texts = c.file.only("text ");
  ASSERT_EQ(texts.size(), 1u);  // the empty label draws nothing
  EXPECT_EQ(texts[0].substr(texts[0].rfind(' ') + 1), std::string(100, 'x'));

  HpglOptions perCharacter = programHpglOptions();
  perCharacter.labelMode = 0;
  c = convert("IN;SP1;PA0,0;PD1000,1000;PU0,0;LBab\x01\x03;", 0, perCharacter);
  const std::vector<std::string> characters = c.file.only("text ");
  ASSERT_EQ(characters.size(), 3u);  // control characters are text too
  EXPECT_EQ(characters[1].back(), 'b');
  EXPECT_NE(characters[0].substr(0, 9), characters[1].substr(0, 9));  // each at its own place
}

TEST(HpglInterpreter, DegenerateDrawingsStayInsideTheRectangle) {
  // All points on one vertical line, a user window of zero width, and no
  // points at all: no division by zero, every coordinate in the box.
  for (const char* hpgl : {"IN;SP1;PA50,0;PD50,100;", "IN;SC5,5,0,100;SP1;PA5,0;PD5,100;", "IN;SP1;",
                           "IN;IP0,0,0,0;SP1;PD0,0,10,10;"}) {
    const Converted c = convert(hpgl);
    EXPECT_GE(c.drawing.right, 1) << hpgl;
    for (const std::string& s : strokes(c.file)) {
      int x = 0, y = 0;
      ASSERT_EQ(std::sscanf(s.c_str() + 5, "%d %d", &x, &y), 2) << s;
      EXPECT_TRUE(x >= 0 && x <= c.drawing.right && y >= 0 && y <= c.drawing.bottom) << hpgl << ": " << s;
    }
  }
}

TEST(HpglInterpreter, MalformedCommandsAreSkipped) {
  const std::string malformed[] = {
      "IN;SP;PD,,;SI1;SR;IP1,2,3;SC;RO;PS;LB",
      "IN;SP1;PD0,0,1e9,--5,.,+;",
      "\x1b",
      "\x1b.",
      "P",
      "IN;SP1;PD0,0;LBno end",
      std::string("IN;SP1;PD0,0,\0,10;", 19),
  };
  for (const std::string& hpgl : malformed) convert(hpgl);
}

}  // namespace
