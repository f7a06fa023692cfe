// The description editor driven key by key, without widgets. A state is
// written line by line: "|" is the caret of the box with the focus, "[" and
// "]" enclose a box's selection (a "|" at one of its ends is its caret).
// Mouse steps: <press:box,column>, <move:box,column>, <release>.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "windows/description/descr_editor.h"

namespace zk {
namespace {

using namespace descr_key;

// Stands in for the window behind the editor: it counts or keeps what the editor asks for and does
// none of it, so the checks can read the calls afterwards.
class RecordingHost : public DescrEditorHost {
 public:
  bool ready() override { return isReady; }
  void lineCountChanged(int count) override { counts.push_back(count); }
  void fitWindowHeight() override { ++fits; }
  void modified() override { ++modifications; }
  void descriptionRemoved() override { removed = true; }
  void beep() override { ++beeps; }
  QString clipboardText() override { return clipboard; }
  void setClipboardText(const QString& text) override { clipboard = text; }
  void copyGraphics() override { ++graphicsCopies; }
  void showHelp() override { ++helpShown; }

  bool isReady = true;
  std::vector<int> counts;
  int fits = 0;
  int modifications = 0;
  bool removed = false;
  int beeps = 0;
  // Copy and paste share this text: what a test puts in is still there afterwards unless a copy or
  // cut replaces it.
  QString clipboard;
  int graphicsCopies = 0;
  int helpShown = 0;
};

using Lines = std::vector<std::string>;

std::string rep(int n, char c) { return std::string(static_cast<size_t>(n), c); }

// Sets the editor to the written state, as a shown band holds it.
void load(DescrEditor& editor, int width, const Lines& lines) {
  editor.setLineWidth(width);
  editor.setMaxLength(width + 1);
  editor.setCount(static_cast<int>(lines.size()));
  // A state without "|" leaves no box with the focus; play() then sends its keys to box 0.
  editor.setFocus(-1);
  for (int i = 0; i < kDescrLines; ++i) {
    QString text;
    // Each mark's column is the length of the text read before it, so marks take up no column
    // themselves. "a[b|]" gives the text "ab" with open 1, bar 2 and close 2; -1 means the mark is
    // absent.
    int open = -1, close = -1, bar = -1;
    if (i < static_cast<int>(lines.size())) {
      for (char c : lines[static_cast<size_t>(i)]) {
        if (c == '[') {
          open = static_cast<int>(text.size());
        } else if (c == ']') {
          close = static_cast<int>(text.size());
        } else if (c == '|') {
          bar = static_cast<int>(text.size());
        } else {
          text.append(QChar::fromLatin1(c));
        }
      }
    }
    editor.loadText(i, text);
    editor.setVisible(i, i < static_cast<int>(lines.size()));
    editor.setEnabled(i, i < static_cast<int>(lines.size()));
    if (bar >= 0) {
      editor.setFocus(i);
      editor.setCaret(i, bar);
    }
    if (open >= 0) {
      // A caret at the left end means a selection built backward, so the ends are passed in
      // reverse and the caret comes second.
      if (bar == open) {
        editor.setSelection(i, close, open);
      } else {
        editor.setSelection(i, open, close);
      }
    }
  }
}

// Writes a box in the notation load() reads. The order of the three checks puts the caret inside
// the brackets at either end, as in "[|b]" and "[b|]", and the loop runs one step past the last
// character to reach a mark at the line's end.
std::string render(const DescrEditor& editor, int i) {
  const DescrBoxState& b = editor.box(i);
  std::string out;
  const std::string text = b.text.toLatin1().toStdString();
  for (int p = 0; p <= b.length(); ++p) {
    if (b.hasSelection() && p == b.selStart()) out += '[';
    if (i == editor.focus() && p == b.caret) out += '|';
    if (b.hasSelection() && p == b.selEnd()) out += ']';
    if (p < b.length()) out += text[static_cast<size_t>(p)];
  }
  return out;
}

// Takes count() lines only, so a removed description gives an empty list.
Lines state(const DescrEditor& editor) {
  Lines lines;
  for (int i = 0; i < editor.count(); ++i) lines.push_back(render(editor, i));
  return lines;
}

// Plays a sequence; keys go to the box with the focus, as a keyboard's do.
void play(DescrEditor& editor, const std::string& sequence) {
  // Tokens are split at blanks, so a blank to be typed has to be written as the Space token.
  std::istringstream in(sequence);
  std::string token;
  while (in >> token) {
    // Read again for each token, because a key can move the focus. Within a run of plain
    // characters the box stays fixed, so characters that follow a change of line need a token of
    // their own.
    const int box = editor.focus() >= 0 ? editor.focus() : 0;
    if (token.front() != '<') {
      for (char c : token) editor.keyPress(box, static_cast<unsigned char>(c));
      continue;
    }
    const std::string name = token.substr(1, token.size() - 2);
    if (name.rfind("press:", 0) == 0 || name.rfind("move:", 0) == 0) {
      const size_t colon = name.find(':');
      const size_t comma = name.find(',');
      const int b = std::stoi(name.substr(colon + 1, comma - colon - 1));
      const int c = std::stoi(name.substr(comma + 1));
      if (name[0] == 'p') {
        editor.mouseDown(b, c);
      } else {
        editor.mouseMove(b, c);
      }
      continue;
    }
    if (name == "release") {
      editor.mouseUp();
      continue;
    }
    struct Press {
      const char* name;
      int code;
    };
    // These go in as character codes through keyPress. They are looked up whole before the
    // modifier prefixes are cut off, since C-C would otherwise become Ctrl with the unknown key C.
    static const Press presses[] = {
        {"BS", kBackspace},   {"Tab", kTab},  {"Enter", kEnter}, {"C-Enter", kCtrlEnter},
        {"Esc", kEscape},     {"C-C", kCopy}, {"C-V", kPaste},   {"C-X", kCut},
        {"C-Y", kDeleteLine}, {"C-Z", 26},    {"Space", kBlank}};
    bool done = false;
    for (const Press& p : presses) {
      if (name == p.name) {
        editor.keyPress(box, p.code);
        done = true;
      }
    }
    if (done) continue;
    int modifiers = 0;
    // The prefix becomes the modifier bits and the rest names the key: SC-End is End with kShift |
    // kCtrl. These keys go through keyDown, the editor's other entry for the keyboard.
    std::string key = name;
    if (key.rfind("SC-", 0) == 0) {
      modifiers = kShift | kCtrl;
      key = key.substr(3);
    } else if (key.rfind("S-", 0) == 0) {
      modifiers = kShift;
      key = key.substr(2);
    } else if (key.rfind("C-", 0) == 0) {
      modifiers = kCtrl;
      key = key.substr(2);
    }
    struct Down {
      const char* name;
      int key;
    };
    static const Down downs[] = {{"End", kEnd},     {"Home", kHome}, {"Left", kLeft},  {"Up", kUp},
                                 {"Right", kRight}, {"Down", kDown}, {"Ins", kInsert}, {"Del", kDelete}};
    for (const Down& d : downs) {
      if (key == d.name) {
        editor.keyDown(box, d.key, modifiers);
        done = true;
      }
    }
    // In a helper ASSERT_TRUE leaves only play(), so the test goes on to its comparisons with the
    // rest of the sequence unplayed.
    ASSERT_TRUE(done) << "unknown token " << token;
  }
}

// One row of the table: the state before, the keys, and what is expected after them. A row that
// leaves out the last members expects no beep and an empty clipboard.
struct Sequence {
  std::string name;
  int width;
  Lines before;
  std::string keys;
  Lines after;
  int beeps = 0;
  std::string clipboardAfter = "";
  // Stands after the expected text, so a row that pastes gives both, the same text twice, as a
  // paste leaves the clipboard alone.
  std::string clipboardBefore = "";
};

// Eight characters, as long as the lines of the rows with width 8, so one more character has to
// overflow.
const std::string kFull = "abcdefgh";

TEST(DescrEditor, KeySequencesGiveTheirTextAndCaret) {
  // Ten full lines have no room left and no line can be added, so typing and pasting can only
  // beep.
  const Lines tenFull(10, kFull);
  Lines tenFullCaret = tenFull;
  tenFullCaret[3] = "ab|cdefgh";
  Lines tenFullAtNine = tenFull;
  tenFullAtNine[9] = "abc|defgh";
  // In the fifth line Enter cannot split, since the ten lines are used up, and only moves the
  // caret to the start of the sixth.
  Lines tenFullAtFive = tenFull;
  tenFullAtFive[4] = "abc|defgh";
  Lines tenFullAtSix = tenFull;
  tenFullAtSix[5] = "|abcdefgh";
  // Two characters short of the width of 72, so of "bcdef" the line takes "bc" and "def" stays
  // below.
  const std::string a70 = rep(70, 'a');

  // With width 8, X typed in "ab|cdefgh" makes nine characters, so h moves to the front of
  // "ijklmnop", which in turn gives p to "qr". Deleting from the middle of "bbb" over "ccc" into
  // "ddd" takes the middle line away and keeps "b" and "d" as separate lines. With the caret in
  // the empty line below the selected "bc", that line end belongs to the selection as well: a cut
  // puts "bc" and a line end on the clipboard and removes the empty line.
  const std::vector<Sequence> table = {
      // Typing and the overflow into the next lines.
      {"typing at the end of a full last line starts a new line and the caret follows",
       72,
       {rep(72, 'a') + "|"},
       "x",
       {rep(72, 'a'), "x|"}},
      {"typing at the end of a full line that has a next line",
       8,
       {"abcdefgh|", "ij"},
       "x",
       {"abcdefgh", "x|ij"}},
      {"typing in the middle of a full line pushes one character down a chain of full lines",
       8,
       {"ab|cdefgh", "ijklmnop", "qr"},
       "X",
       {"abX|cdefg", "hijklmno", "pqr"}},
      {"a chain of full lines down to the last one gets a new line",
       8,
       {"ab|cdefgh", "ijklmnop"},
       "X",
       {"abX|cdefg", "hijklmno", "p"}},
      {"ten full lines: typing beeps and changes nothing", 8, tenFullCaret, "X", tenFullCaret, 1},
      {"Tab types four blanks", 8, {"a|b"}, "<Tab>", {"a    |b"}},
      {"Ctrl+Z undoes nothing, Esc and Ctrl+Enter do nothing", 8, {"|"}, "xy <C-Z> <Esc> <C-Enter>", {"xy|"}},
      // Enter.
      {"Enter in the middle of line 3 of 5",
       8,
       {"a", "b", "cd|ef", "g", "h"},
       "<Enter>",
       {"a", "b", "cd", "|ef", "g", "h"}},
      {"Enter in the tenth line beeps", 8, tenFullAtNine, "<Enter>", tenFullAtNine, 1},
      {"Enter in another line of ten goes to the start of the next", 8, tenFullAtFive, "<Enter>",
       tenFullAtSix},
      // Backspace, Delete, Ctrl+Y.
      {"Backspace at a line's start moves what fits to the end of the line above",
       72,
       {a70, "|bcdef"},
       "<BS>",
       {a70 + "|bc", "def"}},
      {"Backspace at a line's start joins a line that fits whole",
       8,
       {"abc", "|de", "f"},
       "<BS>",
       {"abc|de", "f"}},
      {"Backspace after a full line only moves the caret there",
       8,
       {kFull, "|ij"},
       "<BS>",
       {kFull + "|", "ij"}},
      {"Backspace inside a line deletes the character before the caret", 8, {"ab|c"}, "<BS>", {"a|c"}},
      {"Delete at the end of a line joins the next one", 8, {"ab|", "cd", "e"}, "<Del>", {"ab|cd", "e"}},
      {"Delete at the end of a full line removes the next line's first character",
       8,
       {kFull + "|", "ij"},
       "<Del>",
       {kFull + "|", "j"}},
      {"Delete at the end of a full line before an empty one removes that line",
       8,
       {kFull + "|", "", "k"},
       "<Del>",
       {kFull + "|", "k"}},
      {"Delete at the end of the last line beeps", 8, {"ab", "cd|"}, "<Del>", {"ab", "cd|"}, 1},
      {"Backspace in the only, empty line removes the description", 8, {"|"}, "<BS>", {}},
      {"Delete in the only, empty line removes the description", 8, {"|"}, "<Del>", {}},
      {"Ctrl+Y in the only line removes the description", 8, {"a|b"}, "<C-Y>", {}},
      {"Ctrl+Y deletes a line, the caret stays in its column",
       8,
       {"ab", "cd|e", "fgh"},
       "<C-Y>",
       {"ab", "fg|h"}},
      {"Ctrl+Y in the last line goes up", 8, {"abc", "d|e"}, "<C-Y>", {"a|bc"}},
      // Moving between lines.
      {"Down and Up keep the column",
       8,
       {"abc|d", "ef", "ghij"},
       "<Down> <Down> <Up>",
       {"abcd", "ef|", "ghij"}},
      {"Right at a line's end and Left at its start cross lines",
       8,
       {"ab|", "cd"},
       "<Right> <Right> <Left> <Left>",
       {"ab|", "cd"}},
      {"Ctrl+End and Ctrl+Home", 8, {"a|b", "cd", "efg"}, "<C-End>", {"ab", "cd", "efg|"}},
      {"Ctrl+Home", 8, {"ab", "cd", "e|fg"}, "<C-Home>", {"|ab", "cd", "efg"}},
      // Paste.
      {"pasting two pieces into an empty line gives two lines",
       8,
       {"|"},
       "<C-V>",
       {"ab", "cd|"},
       0,
       "ab\r\ncd",
       "ab\r\ncd"},
      {"a line end at the end of the paste leaves the caret on a new line",
       8,
       {"|"},
       "<S-Ins>",
       {"ab", "|"},
       0,
       "ab\r\n",
       "ab\r\n"},
      {"a paste stops at the first character that does not fit", 8, tenFullCaret, "<C-V>", tenFullCaret, 1,
       "xyz", "xyz"},
      {"a paste replaces the selection", 8, {"a[bc|]d"}, "<C-V>", {"axy|d"}, 0, "xy", "xy"},
      // Selections with the keys.
      {"Shift+Down twice from the middle of line 1",
       8,
       {"abc|def", "ghijkl", "mnopqr", "st"},
       "<S-Down> <S-Down>",
       {"abc[def]", "[ghijkl]", "[mno|]pqr", "st"}},
      {"Shift+Right runs over a line's end into the next line",
       8,
       {"ab|c", "de"},
       "<S-Right> <S-Right> <S-Right>",
       {"ab[c]", "[d|]e"}},
      {"Shift+Left builds backward across lines",
       8,
       {"ab", "c|d"},
       "<S-Left> <S-Left> <S-Left>",
       {"a[|b]", "[c]d"}},
      {"Shift+Up from the middle of a line builds backward",
       8,
       {"abcd", "ef|gh"},
       "<S-Up>",
       {"ab[cd|]", "[ef]gh"}},
      {"Shift+Ctrl+End selects to the end and goes to the last line",
       8,
       {"ab|cd", "ef", "gh"},
       "<SC-End>",
       {"ab[cd]", "[ef]", "[gh|]"}},
      {"Shift+Ctrl+End after Shift+Down keeps the lines already selected",
       8,
       {"ab|cd", "efgh", "ij"},
       "<S-Down> <SC-End>",
       {"ab[cd]", "[efgh]", "[ij|]"}},
      {"Shift+Ctrl+End while building backward does nothing",
       8,
       {"ab", "cd|ef"},
       "<S-Left> <SC-End>",
       {"ab", "c[|d]ef"}},
      {"Shift+Ctrl+Home selects to the start, the caret at box 0's start",
       8,
       {"ab", "cd", "ef|gh"},
       "<SC-Home>",
       {"[|ab]", "[cd]", "[ef]gh"}},
      {"Shift+Ctrl+Home in the first line selects up to the caret only",
       8,
       {"ab|cd", "ef"},
       "<SC-Home>",
       {"[|ab]cd", "ef"}},
      {"a plain arrow ends the selection", 8, {"ab|cd", "ef"}, "<S-Down> <Down>", {"abcd", "|ef"}},
      // Copy, cut, delete of selections.
      {"Ctrl+C copies the selected parts joined by line ends",
       8,
       {"a[b]", "[cd]", "[e|]f"},
       "<C-C>",
       {"a[b]", "[cd]", "[e|]f"},
       0,
       "b\r\ncd\r\ne"},
      {"Ctrl+Insert copies too", 8, {"a[b|]", "c"}, "<C-Ins>", {"a[b|]", "c"}, 0, "b"},
      {"selecting lines 2 to 4 whole and pressing Delete leaves line 2 empty",
       8,
       {"a", "[bb]", "[cc]", "[dd|]", "e", "f"},
       "<Del>",
       {"a", "|", "e", "f"}},
      {"deleting from the middle of line 2 to the middle of line 4 leaves two lines",
       8,
       {"a", "b[bb]", "[ccc]", "[dd|]d", "e"},
       "<Del>",
       {"a", "b|", "d", "e"}},
      {"deleting every line whole keeps one empty line", 8, {"[ab]", "[cd|]"}, "<BS>", {"|"}},
      {"cut takes the caret's empty line after the selection",
       8,
       {"a[bc]", "|", "d"},
       "<C-X>",
       {"a|", "d"},
       0,
       "bc\r\n"},
      {"Shift+Delete cuts", 8, {"a[bc]", "[d|]e"}, "<S-Del>", {"a|", "e"}, 0, "bc\r\nd"},
      {"Ctrl+C without a selection leaves the clipboard", 8, {"ab|"}, "<C-C>", {"ab|"}, 0, "kept", "kept"},
      {"typing over a selection across lines", 8, {"a[bc]", "[d|]e"}, "X", {"aX|", "e"}},
      {"Enter over a selection deletes it, then splits", 8, {"ab[cd|]ef"}, "<Enter>", {"ab", "|ef"}},
      // The mouse.
      {"a drag from line 2 to line 4 and back into line 2",
       8,
       {"aaaa", "bbbb", "cccc", "dddd", "eeee"},
       "<press:1,2> <move:3,2> <move:1,1> <release>",
       {"aaaa", "b[|b]bb", "cccc", "dddd", "eeee"}},
      {"a drag from line 2 to line 4, then Shift+Down goes on with it",
       8,
       {"aaaa", "bbbb", "cccc", "dddd", "eeee"},
       "<press:1,2> <move:3,2> <release> <S-Down>",
       {"aaaa", "bb[bb]", "[cccc]", "[dddd]", "[ee|]ee"}},
      {"a drag upward",
       8,
       {"aaaa", "bbbb", "cccc", "dddd"},
       "<press:3,2> <move:1,1> <release>",
       {"aaaa", "b[bbb|]", "[cccc]", "[dd]dd"}},
      {"keys are ignored while the button is held",
       8,
       {"ab", "cd"},
       "<press:1,1> xy <BS> <release>",
       {"ab", "c|d"}},
  };
  for (const Sequence& s : table) {
    SCOPED_TRACE(s.name);
    RecordingHost host;
    host.clipboard = QString::fromLatin1(s.clipboardBefore.c_str());
    DescrEditor editor(host);
    load(editor, s.width, s.before);
    play(editor, s.keys);
    EXPECT_EQ(state(editor), s.after);
    EXPECT_EQ(host.beeps, s.beeps);
    EXPECT_EQ(host.clipboard, QString::fromLatin1(s.clipboardAfter.c_str()));
    // Holds after the rows that end in a beep or remove the description as well: no way out may
    // leave the flag set.
    EXPECT_FALSE(editor.state().busy);
  }
}

TEST(DescrEditor, TheLineCountFollowsEveryEditAndTheWindowItsHeight) {
  RecordingHost host;
  DescrEditor editor(host);
  load(editor, 8, {"a", "b", "cd|ef", "g", "h"});
  play(editor, "<Enter>");
  // One Enter reports the new count once and fits the window once, though it moves the lines below
  // it as well.
  EXPECT_EQ(host.counts, std::vector<int>{6});
  EXPECT_EQ(host.fits, 1);
  EXPECT_EQ(host.modifications, 1);
  EXPECT_TRUE(editor.box(5).visible);

  // After the Enter the caret is in box 3, before "ef". The first Ctrl+Y deletes that line and the
  // second the "g" that moved up into its place, so the counts go from 6 to 5 and 4.
  play(editor, "<C-Y> <C-Y>");
  EXPECT_EQ(host.counts, (std::vector<int>{6, 5, 4}));
  EXPECT_FALSE(editor.box(4).visible);
  EXPECT_FALSE(editor.box(4).enabled);
  EXPECT_TRUE(editor.box(4).text.isEmpty());

  RecordingHost single;
  DescrEditor only(single);
  load(only, 8, {"|"});
  play(only, "<BS>");
  EXPECT_EQ(single.counts, std::vector<int>{0});
  EXPECT_TRUE(single.removed);
  EXPECT_FALSE(only.box(0).visible);
}

TEST(DescrEditor, CopyWithoutASelectionCopiesTheGraphicsAndANotReadyWindowTakesNoKey) {
  RecordingHost host;
  DescrEditor editor(host);
  load(editor, 8, {"ab|"});
  play(editor, "<C-C>");
  EXPECT_EQ(host.graphicsCopies, 1);

  host.isReady = false;
  // The tokens take both ways in: x, BS and Enter through keyPress and Left through keyDown.
  // Readiness is asked of the host, so changing it after the editor was built takes effect.
  play(editor, "x <BS> <Left> <Enter>");
  EXPECT_EQ(state(editor), Lines{"ab|"});
  EXPECT_EQ(host.modifications, 0);
}

TEST(DescrEditor, PastedTextKeepsOnlyCharactersALineCanHold) {
  RecordingHost host;
  DescrEditor editor(host);
  // Width 20 leaves room for the pasted pieces, so only the line feed can make a second line.
  load(editor, 20, {"|"});
  // A Tab is four blanks, a lone line feed ends a line, a NUL and a lone
  // carriage return go, characters outside the code page become "?".
  host.clipboard = QString::fromUtf16(u"a\tb\0c\rd\ne\u00e9\u20ac\u4e2d", 12);
  play(editor, "<C-V>");
  EXPECT_EQ(editor.count(), 2);
  EXPECT_EQ(editor.box(0).text, QStringLiteral("a    bcd"));
  // Read from the box and not through render(), whose Latin-1 conversion has no euro sign.
  EXPECT_EQ(editor.box(1).text, QString::fromUtf16(u"e\u00e9\u20ac?"));
}

TEST(DescrEditor, TheHelpLineShowsWhileThePointerMovesWithoutADrag) {
  RecordingHost host;
  DescrEditor editor(host);
  load(editor, 8, {"ab", "cd"});
  // No mouseDown came before, so the move is no drag: it asks for the help and leaves the
  // selection alone.
  editor.mouseMove(1, 1);
  EXPECT_EQ(host.helpShown, 1);
  EXPECT_FALSE(editor.hasSelection());
}

}  // namespace
}  // namespace zk
