// Setup windows without an instrument: their pictures as golden images,
// the name box's rules on real keys, a name set from a record kept through
// redraws, colours, and setup files opened as windows.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <cstring>

#include "link/comm/link_state.h"
#include "setup/data/setup_defaults.h"
#include "setup/data/setup_names.h"
#include "setup/files/load_set_file.h"
#include "setup/tests/setup_fixture.h"
#include "setup/views/setup_drawing.h"
#include "windows/drawing/picture_ops.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/busy_scope.h"
#include "windows/lifecycle/window_layout.h"
#include "zktest/golden_image.h"
#include "zktest/scripted_message_box.h"
#include "zktest/text_fixture.h"

namespace zk {
namespace {

using M = InstrumentModel;

// Works on std::string because the lines go into blocks and files as bytes. A line is read up to
// its first NUL, so none can stand inside one.
std::string nul(std::initializer_list<const char*> lines) {
  std::string out;
  for (const char* l : lines) out += std::string(l) + '\0';
  return out;
}

// "#0" and one item of each id, the last marked so.
ByteArray blockOf(std::initializer_list<std::pair<uint8_t, std::string>> items) {
  // Each item is its mark, its id, a two-byte length with the high byte first, the data, and the
  // low byte of the data's sum. Item 45 with the one byte 2 becomes 20 2D 00 01 02 02 in hex when
  // another item follows, and starts with A0 when it is the last.
  ByteArray out{'#', '0'};
  std::size_t i = 0;
  for (const auto& [id, data] : items) {
    out.push_back(++i == items.size() ? 0xA0 : 0x20);
    out.push_back(id);
    out.push_back(static_cast<uint8_t>(data.size() >> 8));
    out.push_back(static_cast<uint8_t>(data.size() & 0xFF));
    unsigned sum = 0;
    for (char c : data) {
      out.push_back(static_cast<uint8_t>(c));
      // The cast keeps bytes from 0x80 up positive where char is signed.
      sum += static_cast<uint8_t>(c);
    }
    out.push_back(static_cast<uint8_t>(sum & 0xFF));
  }
  return out;
}

QString qtext(const std::string& s) {
  // The size is passed along because the text holds NULs; without it the conversion would stop at
  // the first one.
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

class SetupWindowTest : public ::testing::Test {
 protected:
  SetupWindowTest() {
    test::useProgramFolder();
    while (StatBusyDepth() > 0) StatSetReady();
    // Name boxes discard keys while the program is busy, so each test starts ready, whatever an
    // earlier one left behind.
    StatSetReadyFlag(true);
  }
  ~SetupWindowTest() override { linkState() = LinkState{}; }

  // A window of the model's setup with a name of these lines, shown.
  int16_t openSetup(M model, const std::string& name, int16_t memory = 3) {
    // Must come before the window is made, because a new window takes the connected model as its
    // type.
    linkState().model = model;
    const int16_t n = SuWinGet(
        memory,
        [&](SetupRecord& r, int16_t) {
          r.memory = memory;
          // Whole days with the time as a fraction: 0.4375 of a day is 10.5 of 24 hours.
          r.date = 46370.4375;  // 2026-12-14 10:30:00
          // The zero byte of item 131 is built by count, since a literal "\0" would convert to an
          // empty string.
          r.setupBlock = blockOf({{45, "\x02"}, {130, name}, {131, std::string(1, '\0')}});
          r.name = qtext(name);
          // Reads the block, so it runs after the block is set. Types such as the P52B show a name
          // only if this finds item 130.
          SetUpdateNameFlag(r);
        },
        false);
    EXPECT_NE(n, 0);
    return n;
  }
  QImage rendered(int16_t n) {
    PictureBox picture;
    SetRenderImage(n, picture);
    return picture.picture();
  }

  test::ShippedTexts texts;
  test::ScopedLocale locale{LocaleValues{}};
  test::ScriptedMessageBox boxes;
  // Declared last and therefore destroyed first: the windows go while the texts, the locale and
  // the message boxes they may use still exist.
  testing::SetupWindows windows;
};

TEST_F(SetupWindowTest, TheWindowAsPicturesAtTwoSizesAndForABlackAndWhitePrinter) {
  const int16_t n =
      openSetup(M::kP52B, nul({"FIRST LINE", "SECOND", "", "FOURTH 12345678", "14/12/2026", "10:30:00"}));
  EXPECT_EQ(SetForm(n)->PbGraph->size(), QSize(425, 132)) << "the base size";
  EXPECT_TRUE(test::MatchesGolden(rendered(n), QStringLiteral("setup_p52b_base")));

  WindowSetGraphSize(n, 600, 180);
  EXPECT_EQ(SetForm(n)->PbGraph->size(), QSize(600, 180));
  EXPECT_TRUE(test::MatchesGolden(rendered(n), QStringLiteral("setup_p52b_600x180")));

  const int16_t m = openSetup(M::kM41, nul({"M41", "SETUP", "", "", "", "SIX"}), 0);
  WindowColorSet(0x00800000, m, kSetupBackColour, false);
  WindowColorSet(0x0000FFFF, m, kSetupTextColour, true);
  PictureBox paper;
  PbSetSizePixels(paper, 700, 220);
  PbClear(paper);
  // The corners are inclusive, so a sheet of 700 by 220 pixels ends at 699 and 219. The drawing
  // goes into a picture of its own, and dropping the colours for paper must not change the record,
  // which is checked below.
  SetDrawInto(paper, SetRecord(m), SetViewOf(m), PbRect{0, 0, 699, 219}, false);
  EXPECT_TRUE(test::MatchesGolden(paper.picture(), QStringLiteral("setup_m41_print_black_white")));
  EXPECT_EQ(SetRecord(m).backColor, 0x00800000) << "the window keeps its colours";
  EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().join(u'\n').toStdString();
}

TEST_F(SetupWindowTest, AFourLineNameFromARecordSurvivesRedrawsAndItsBoxTakesNoMoreTyping) {
  const std::string full =
      nul({"ABCDEFGHIJKLMNOP", "QRSTUVWXYZ012345", "6789 ABCDEFGHIJK", "LMNOPQRSTUVWXYZ0"});
  const int16_t n = openSetup(M::kP59B, full);
  // A redraw passes the name through the box, whose changes are written back to the record, so a
  // line lost on the way would show up in the record's name.
  for (int redraw = 0; redraw < 2; ++redraw) {
    WindowRedraw(n, true);
    EXPECT_EQ(SetRecord(n).name, qtext(full)) << redraw;
  }
  SetupNameEdit& box = *SetForm(n)->TbSetup;
  EXPECT_EQ(box.boxText().size(), 70);
  QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(&box, "X");
  EXPECT_EQ(SetRecord(n).name, qtext(full)) << "every line is full";
}

TEST_F(SetupWindowTest, TheNameBoxKeepsTypingInsideTheGrid) {
  // M41: six lines of nine.
  struct Row {
    const char* what;
    std::function<void(SetupNameEdit&)> keys;
    std::string name;
  };
  QGuiApplication::clipboard()->setText(QStringLiteral("PASTED TEXT\r\nLINE"));
  const Row rows[] = {
      {"ten letters break onto line 2", [](SetupNameEdit& b) { QTest::keyClicks(&b, "ABCDEFGHIJ"); },
       nul({"ABCDEFGHI", "J", "", "", "", ""})},
      {"Enter moves to the next line, inserting none",
       [](SetupNameEdit& b) {
         QTest::keyClicks(&b, "AB");
         QTest::keyClick(&b, Qt::Key_Return);
         QTest::keyClicks(&b, "C");
       },
       nul({"AB", "C", "", "", "", ""})},
      {"Enter on the last line does nothing",
       [](SetupNameEdit& b) {
         for (int i = 0; i < 5; ++i) QTest::keyClick(&b, Qt::Key_Return);
         QTest::keyClicks(&b, "Z");
         QTest::keyClick(&b, Qt::Key_Return);
         QTest::keyClicks(&b, "Y");
       },
       nul({"", "", "", "", "", "ZY"})},
      {"Tab types four blanks", [](SetupNameEdit& b) { QTest::keyClick(&b, Qt::Key_Tab); },
       nul({"    ", "", "", "", "", ""})},
      {"Ctrl+V types the clipboard through the rules",
       [](SetupNameEdit& b) { QTest::keyClick(&b, Qt::Key_V, Qt::ControlModifier); },
       nul({"PASTED TE", "XT", "LINE", "", "", ""})},
      {"Shift+Insert does the same",
       [](SetupNameEdit& b) { QTest::keyClick(&b, Qt::Key_Insert, Qt::ShiftModifier); },
       nul({"PASTED TE", "XT", "LINE", "", "", ""})},
      {"characters outside 32 to 126 are refused",
       [](SetupNameEdit& b) {
         // The accented letter and the euro sign are dropped one by one; the A before them and the
         // B after them still go in.
         for (const QChar c : QString::fromUtf8("A\u00e9\u20acB")) {
           // Keys the test tool cannot name: sent as the keyboard gives them.
           QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
           QCoreApplication::sendEvent(&b, &key);
         }
       },
       nul({"AB", "", "", "", "", ""})},
      {"Page Down is discarded",
       [](SetupNameEdit& b) {
         // Had the key moved the caret, the P would stand on a lower line.
         QTest::keyClick(&b, Qt::Key_PageDown);
         QTest::keyClicks(&b, "P");
       },
       nul({"P", "", "", "", "", ""})},
      {"a selection is replaced",
       [](SetupNameEdit& b) {
         QTest::keyClicks(&b, "ABCDEFGHI");
         QTest::keyClick(&b, Qt::Key_Home, Qt::ShiftModifier);
         QTest::keyClicks(&b, "Q");
       },
       nul({"Q", "", "", "", "", ""})},
  };
  for (const Row& r : rows) {
    const int16_t n = openSetup(M::kM41, nul({"", "", "", "", "", ""}));
    SetupNameEdit& box = *SetForm(n)->TbSetup;
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Home, Qt::ControlModifier);
    r.keys(box);
    EXPECT_EQ(SetRecord(n).name, qtext(r.name)) << r.what;
    WindowClose(n);
  }

  // Not ready: every key is discarded.
  const int16_t n = openSetup(M::kM41, nul({"", "", "", "", "", ""}));
  // Paired with the StatSetReady below; left out, the busy state would last beyond this check.
  StatSetBusy();
  QTest::keyClicks(SetForm(n)->TbSetup, "AB");
  StatSetReady();
  EXPECT_EQ(SetRecord(n).name, qtext(nul({"", "", "", "", "", ""})));
}

TEST_F(SetupWindowTest, ColoursBecomeTheDefaultsOfNewWindowsAndTheDataBlockFollowsTheSwitch) {
  const int16_t n = openSetup(M::kM43, nul({"NAME"}));
  EXPECT_EQ(WindowColorGet(n, kSetupBackColour), 0xFFFFFF);
  // Colouring one window also stores the colour as the default, which the window opened further
  // down picks up.
  WindowColorSet(0x00112233, n, kSetupBackColour, true);
  WindowColorSet(0x00445566, n, 1, true);
  EXPECT_EQ(WindowColorGet(n, 1), 0) << "only colours 0 and 3";
  EXPECT_EQ(setupDefaults().backColor, 0x00112233);
  // The switch is read when a window opens: the new window has no data block and a block width of
  // 0, while the one already open keeps its block.
  setupDefaults().dataBlock = false;
  const int16_t m = openSetup(M::kM43, nul({"OTHER"}));
  EXPECT_EQ(WindowColorGet(m, kSetupBackColour), 0x00112233);
  EXPECT_FALSE(WindowDataBlockShown(m));
  EXPECT_EQ(SetRecord(m).layout.blockWidth, 0);
  EXPECT_TRUE(WindowDataBlockShown(n));
  EXPECT_EQ(WindowDateTime(m), 46370.4375);
}

class SetupFileWindow : public SetupWindowTest {
 protected:
  // Writes a setup file byte by byte: the mark "SET_", the version as an eight-byte double, the
  // identity, two zero words, the memory number, the block and the name. Each text has its length
  // in front as a 16-bit word.
  QString write(const std::string& identity, int16_t memory, const std::string& block,
                const std::string& name) {
    ByteArray out{'S', 'E', 'T', '_'};
    const double version = 1.0;
    uint64_t bits = 0;
    std::memcpy(&bits, &version, sizeof bits);
    // Shifting the bit pattern out puts the low byte first whatever the byte order of the machine
    // that runs the test.
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    // Low byte first, unlike the item lengths inside the block, which have the high byte first.
    const auto put16 = [&out](int v) {
      out.push_back(static_cast<uint8_t>(v & 0xFF));
      out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    };
    const auto text = [&](const std::string& s) {
      put16(static_cast<int>(s.size()));
      out.insert(out.end(), s.begin(), s.end());
    };
    text(identity);
    put16(0);
    put16(0);
    put16(memory);
    text(block);
    text(name);
    // The counter gives each file a new name, so a test can write several without overwriting one.
    const QString path = dir.filePath(QStringLiteral("file%1.set").arg(++files));
    QFile f(path);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has to
    // return the path.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<qint64>(out.size()));
    return path;
  }
  QTemporaryDir dir;
  int files = 0;
};

TEST_F(SetupFileWindow, ASetupFileOpensAsAWindowOfItsOwnInstrument) {
  linkState().model = M::kP52B;
  // The eight bytes of 1 in front of the text are what nameHead must hold after loading.
  const ByteArray block = blockOf({{130, std::string(8, '\x01') + nul({"FROM FILE"})}});
  const std::string name = nul({"FROM FILE"}) + "unused tail beyond 22";
  ASSERT_TRUE(SetLoadSetFile(write("TESSARO R31C;V7.03", 7, std::string(block.begin(), block.end()), name)));
  ASSERT_EQ(windows.open().size(), 1u);
  const int16_t n = windows.open()[0];
  EXPECT_EQ(WindowInstrumentGet(n), static_cast<int16_t>(M::kR31C)) << "not the connected P52B";
  EXPECT_EQ(SetRecord(n).memory, 7);
  EXPECT_EQ(WindowSourceGet(n), 7);
  EXPECT_TRUE(SetRecord(n).hasName) << "from the block, whatever is connected";
  EXPECT_EQ(SetRecord(n).nameHead, ByteArray(8, 1));
  EXPECT_TRUE(SetForm(n)->TbSetup->isVisible());

  // No name item, and a type that only names when it has one.
  ASSERT_TRUE(SetLoadSetFile(write("TESSARO P59B;V6.10", 0, "", "IGNORED")));
  // The file does carry a name text, but its block is empty. A P59B shows its name box only when
  // the block has a name item, so the box stays hidden.
  ASSERT_EQ(windows.open().size(), 2u);
  EXPECT_FALSE(SetForm(windows.open()[1])->TbSetup->isVisible()) << "Not applicable.";
  EXPECT_TRUE(boxes.requests().empty());
}

// A file may keep a name without its line breaks. The name box flows text
// only as it changes, and nothing changes it while the file opens (no key is
// taken then): the name is flowed into the grid on opening, not left on one
// clipped line until the user types.
TEST_F(SetupFileWindow, ANameWithoutLineBreaksIsFlowedIntoTheGridOnOpening) {
  const ByteArray block = blockOf({{130, nul({"L1", "L2", "L3", "L4", "14/12/2026", "10:30:00"})}});
  const auto open = [&](const std::string& name) {
    // Lives until the lambda returns, so the whole load runs busy, and the program is ready again
    // before the results are checked.
    const BusyScope opening;  // as File > Open runs it
    EXPECT_TRUE(
        SetLoadSetFile(write("TESSARO P59B;V6.10", 3, std::string(block.begin(), block.end()), name)));
    return windows.open().back();
  };
  const int16_t n = open("ABCDEFGHIJKLMNOPQRSTUV");
  EXPECT_EQ(SetForm(n)->TbSetup->boxText(), QStringLiteral("ABCDEFGHIJKLMNOP\r\nQRSTUV\r\n\r\n"));
  const std::string flowed = nul({"ABCDEFGHIJKLMNOP", "QRSTUV", "", ""});
  EXPECT_EQ(SetRecord(n).name, QString::fromLatin1(flowed.data(), qsizetype(flowed.size())));

  // A name with its lines keeps them as they are.
  const std::string lines = nul({"ONE", "TWO"});
  // Two lines stay two: a name that already has its NULs is not filled up to the four lines of the
  // grid.
  EXPECT_EQ(SetRecord(open(lines)).name, QString::fromLatin1(lines.data(), qsizetype(lines.size())));
}

TEST_F(SetupFileWindow, AFileThatIsNoSetupFileGivesItsMessageAndNoWindow) {
  struct Row {
    QString path;
    int32_t message;
  };
  const QString bad = dir.filePath("bad.set");
  {
    // The inner block ends the QFile before the file is loaded, which closes it and writes out
    // what it still buffered.
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("set_");
  }
  // The first file starts with "set_" in small letters and stops there, so it is not recognised at
  // all. The second is well formed but names an instrument that is not known, and so gets a
  // different message.
  for (const Row& r : {Row{bad, 14100}, Row{write("TESSARO X1;V1.00", 0, "", ""), 14110}}) {
    EXPECT_FALSE(SetLoadSetFile(r.path));
    ASSERT_FALSE(boxes.requests().empty());
    EXPECT_EQ(boxes.requests().back().helpId, r.message);
  }
  EXPECT_TRUE(windows.open().empty());
}

}  // namespace
}  // namespace zk
