// The name grid and the rules that keep a name inside it: box text made from
// a name and back, the reflow of a changed box text with its caret, and the
// characters a box takes.
#include <gtest/gtest.h>

#include "link/commands/setup/setup_items.h"
#include "setup/data/setup_names.h"
#include "setup/data/setup_record.h"

namespace zk {
namespace {

using M = InstrumentModel;
const QString kCrLf = QStringLiteral("\r\n");

// A name as the record holds it: a NUL ends each line, the last one too, so {"AB", "", "C"}
// becomes six characters, with two NULs side by side around the empty line.
QString nul(std::initializer_list<const char*> lines) {
  QString out;
  for (const char* l : lines) out += QString::fromLatin1(l) + QChar(u'\0');
  return out;
}
// The same lines as the box holds them: CR LF stands between lines but not behind the last, so
// four lines have three breaks, and a final "" leaves the text ending in a break.
QString box(std::initializer_list<const char*> lines) {
  QStringList out;
  for (const char* l : lines) out << QString::fromLatin1(l);
  return out.join(kCrLf);
}

TEST(SetupNames, TheGridOfEachType) {
  struct Row {
    M type;
    int16_t lines;
    int16_t width;
  };
  // Zero lines and zero width together say that the type has no name grid. The bare value 3 must
  // get that answer too, not the grid of some other type.
  for (const Row& r :
       {Row{M::kM41, 6, 9}, Row{M::kM42, 6, 9}, Row{M::kM43, 1, 16}, Row{M::kP52B, 4, 16},
        Row{M::kP59Tomo, 4, 16}, Row{M::kR31C, 1, 16}, Row{M::kR32C, 1, 16}, Row{M::kM41Firmware2, 0, 0},
        Row{M::kP52, 0, 0}, Row{M::kP59, 0, 0}, Row{static_cast<M>(3), 0, 0}}) {
    EXPECT_EQ(SetNameLines(r.type), r.lines) << static_cast<int>(r.type);
    EXPECT_EQ(SetNameWidth(r.type), r.width) << static_cast<int>(r.type);
  }
}

TEST(SetupNames, CaretLineAndLineLengths) {
  const QString text = box({"ABC", "DE", ""});  // A B C CR LF D E CR LF
  struct Row {
    int32_t caret;
    int16_t line;
  };
  for (const Row& r : {Row{0, 0}, Row{1, 1}, Row{3, 1}, Row{5, 2}, Row{7, 2}, Row{9, 3}, Row{10, 0}})
    EXPECT_EQ(SetCaretLine(text, r.caret), r.line) << r.caret;
  EXPECT_EQ(SetLineLength(text, 1), 3);
  EXPECT_EQ(SetLineLength(text, 2), 2);
  EXPECT_EQ(SetLineLength(text, 3), 0);
  // A line break shrinks to its CR here: the LF is dropped, so a break counts as one character
  // instead of two.
  EXPECT_EQ(SetClipboardTextOf(QStringLiteral("AB\r\nCD\r\n")), QStringLiteral("AB\rCD\r"));
}

TEST(SetupNames, ABoxTextFromANameShowsTheGridLinesOnly) {
  // The name carries a date and a time behind its text lines. With a grid of four lines the parts
  // from the fifth on must not reach the box.
  const QString decoded = nul({"LINE 1", "LINE 2", "LINE 3", "LINE 4", "14/12/2026", "10:30:00"});
  EXPECT_EQ(SetNameBoxText(decoded, 4), box({"LINE 1", "LINE 2", "LINE 3", "LINE 4"}));
  // A name without NUL is one line, whatever the grid.
  EXPECT_EQ(SetNameBoxText(QStringLiteral("ONE LINE"), 6), QStringLiteral("ONE LINE"));
  // What the name item cannot hold shows as blanks.
  EXPECT_EQ(SetNameBoxText(QString::fromLatin1("A\tB\xB5") + QChar(u'\0'), 1), QStringLiteral("A Bu"));
  // Two breaks make three lines, and the empty one in the middle keeps its own NUL. In the next
  // check a lone break would make two lines, but a grid of one line keeps just the first.
  EXPECT_EQ(SetNameFromBoxText(box({"AB", "", "C"}), 3), nul({"AB", "", "C"}));
  EXPECT_EQ(SetNameFromBoxText(kCrLf, 1), nul({""}));
}

TEST(SetupNames, AChangedBoxTextIsFlowedIntoTheGrid) {
  struct Row {
    const char* what;
    QString before;
    int32_t caret;
    int16_t lines;
    int16_t width;
    QString after;
    int32_t caretAfter;
  };
  const Row rows[] = {
      {"a tenth letter breaks onto line 2, the caret behind it", box({"ABCDEFGHIJ", "", "", "", "", ""}), 10,
       6, 9, box({"ABCDEFGHI", "J", "", "", "", ""}), 12},
      {"the moved letter pushes line 2 on; the lines below stay", box({"ABCDEFGHIJ", "KL", "MN", "", "", ""}),
       10, 6, 9, box({"ABCDEFGHI", "JKL", "MN", "", "", ""}), 12},
      {"a full line 2 pushes into line 3", box({"ABCDEFGHIJ", "KLMNOPQRS", "T", "", "", ""}), 3, 6, 9,
       box({"ABCDEFGHI", "JKLMNOPQR", "ST", "", "", ""}), 3},
      {"a letter typed in the middle keeps the caret", box({"ABCXDEFGHI", "", "", "", "", ""}), 4, 6, 9,
       box({"ABCXDEFGH", "I", "", "", "", ""}), 4},
      {"the ninth letter leaves the caret at the line's end", box({"ABCDEFGHI", "", "", "", "", ""}), 9, 6, 9,
       box({"ABCDEFGHI", "", "", "", "", ""}), 9},
      {"lines past the grid go", box({"A", "B", "C"}), 0, 2, 16, box({"A", "B"}), 0},
      {"missing lines come empty", QStringLiteral("A"), 1, 4, 16, box({"A", "", "", ""}), 1},
      {"an emptied single line becomes one line break", QString(), 0, 1, 16, kCrLf, 0},
      {"a full single line keeps its sixteen letters", QStringLiteral("ABCDEFGHIJKLMNOPQ"), 17, 1, 16,
       QStringLiteral("ABCDEFGHIJKLMNOP"), 16},
      {"a full four-line grid is left as it is",
       box({"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"}), 0, 4, 16,
       box({"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"}), 0},
  };
  for (const Row& r : rows) {
    const ReflowedName out = SetReflowName(r.before, r.caret, r.lines, r.width);
    EXPECT_EQ(out.text, r.after) << r.what;
    EXPECT_EQ(out.caret, r.caretAfter) << r.what;
    // Flowed text is in form: flowing it again changes nothing.
    EXPECT_EQ(SetReflowName(out.text, out.caret, r.lines, r.width).text, out.text) << r.what;
  }
}

TEST(SetupNames, AFourLineNameSurvivesRedrawsUnchanged) {
  // 70 characters in the box with its line breaks, more than a name box
  // lets the user type.
  const QString name = nul({"ABCDEFGHIJKLMNOP", "QRSTUVWXYZ012345", "6789 ABCDEFGHIJK", "LMNOPQRSTUVWXYZ0"});
  QString held = name;
  // Each pass feeds its result to the next, so a character lost or a line shifted by one redraw
  // would show. The 70 characters are 4 lines of 16 plus 3 breaks of 2.
  for (int redraw = 0; redraw < 3; ++redraw) {
    const QString text = SetNameBoxText(held, 4);
    EXPECT_EQ(text.size(), 70);
    held = SetNameFromBoxText(SetReflowName(text, 0, 4, 16).text, 4);
    EXPECT_EQ(held, name) << redraw;
  }
}

TEST(SetupNames, TypedCharactersGoInOnlyWhereTheGridHasRoom) {
  const QString full = box({"ABCDEFGHI", "ABCDEFGHI"});
  const QString roomBelow = box({"ABCDEFGHI", "AB"});
  struct Row {
    const char* what;
    QString text;
    int32_t caret;
    bool selection;
    QChar c;
    bool takes;
  };
  const Row rows[] = {
      {"room on a line below", roomBelow, 3, false, u'X', true},
      {"room at the very start", roomBelow, 0, false, u'X', true},
      {"every line full", full, 3, false, u'X', false},
      {"every line full, a selection replaced", full, 3, true, u'X', true},
      {"room only above the caret", box({"AB", "ABCDEFGHI"}), 13, false, u'X', false},
      {"a blank and a tilde are printable", roomBelow, 3, false, u'~', true},
      {"an accented letter never", roomBelow, 3, false, QChar(0xE9), false},
      {"nor over a selection", roomBelow, 3, true, QChar(0xE9), false},
      {"a control character never", roomBelow, 3, false, QChar(0x7F), false},
  };
  for (const Row& r : rows)
    EXPECT_EQ(SetNameTakesChar(r.text, r.caret, r.selection, r.c, 2, 9), r.takes) << r.what;
}

TEST(SetupRecord, TheNameFlagComesFromTheBlockAndCountsOnlyWhereTheTypeHasOne) {
  SetupRecord r;
  // An item is a mark, an id, a length with the high byte first, the data and a checksum. Item 130
  // has ten data bytes: eight that become nameHead, then "AB".
  r.setupBlock = {'#',  '0', 0x20, 45, 0, 1, 2, 2,  // item 45
                  0xA0, 130, 0,    10, 1, 2, 3, 4, 5, 6, 7, 8, 'A', 'B', 0};
  // The checksum is the low byte of the sum of the data, here 36 + 65 + 66 = 167.
  r.setupBlock.back() = static_cast<uint8_t>(1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 'A' + 'B');
  SetUpdateNameFlag(r);
  EXPECT_TRUE(r.hasName);
  EXPECT_EQ(r.nameHead, (ByteArray{1, 2, 3, 4, 5, 6, 7, 8}));

  struct Row {
    M type;
    bool withItem;
    bool withoutItem;
  };
  // Three cases: the M41 and M43 have a name whatever the flag says, the P52, P59 and
  // kM41Firmware2 have none even when it is set, and for the P52B and R32C the flag decides.
  for (const Row& row : {Row{M::kM41, true, true}, Row{M::kM43, true, true}, Row{M::kP52, false, false},
                         Row{M::kP59, false, false}, Row{M::kP52B, true, false}, Row{M::kR32C, true, false},
                         Row{M::kM41Firmware2, false, false}}) {
    r.hasName = true;
    EXPECT_EQ(SetHasName(r, row.type), row.withItem) << static_cast<int>(row.type);
    r.hasName = false;
    EXPECT_EQ(SetHasName(r, row.type), row.withoutItem) << static_cast<int>(row.type);
  }

  // A block without a name item, or one cut inside it, has none.
  r.setupBlock.resize(r.setupBlock.size() - 3);
  // The cut takes the checksum, the B and the A, so the item's length of 10 now reaches past the
  // end of the block. The eight head bytes are still there, yet nameHead must be emptied and not
  // keep its earlier value.
  SetUpdateNameFlag(r);
  EXPECT_FALSE(r.hasName);
  EXPECT_TRUE(r.nameHead.empty());
}

}  // namespace
}  // namespace zk
