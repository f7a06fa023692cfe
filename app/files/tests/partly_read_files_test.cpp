// Files that cannot be read whole, opened as the user opens them: a window
// that a failed read made goes without a question about saving it, the
// file is never the current file nor the name Save As proposes (also after
// a restart), and the messages say which part could not be read while the
// windows read before it stand.
#include <QtEndian>

#include "files/container/current_file.h"
#include "files/curve/cur_errors.h"
#include "files/curve/cur_save.h"
#include "files/dispatch/files_hooks.h"
#include "files/paths/last_path.h"
#include "files/paths/zk_file_object.h"
#include "files/saveas/file_save_as.h"
#include "files/sheet/zks_save.h"
#include "files/tests/every_kind_fixture.h"
#include "files/tests/file_bytes.h"
#include "files/texts/files_text_ids.h"
#include "meter/restore/log_restore.h"
#include "services/core/settings/ini_sections.h"
#include "services/core/texts/lang.h"
#include "windows/lifecycle/lifecycle_text_ids.h"
#include "zktrace.h"

namespace zk::testing {
namespace {

// A curve file, alone or as a container's section starting at `base`: its
// links count from the section's start.
struct CurveBytes {
  const QByteArray& bytes;
  int32_t base = 0;

  int32_t link(qsizetype at) const { return base + qFromLittleEndian<int32_t>(bytes.constData() + at); }
  int32_t directory() const { return link(base + 20); }
  int32_t record(int curve) const { return link(directory() + 2 + 18 * curve + 14); }
  // The point count of a record's X dimension.
  int32_t points(int curve) const { return link(record(curve) + 60); }
};

// What the user meets while a file opens: every box with the file the
// caption names at that moment. A save question is answered Yes, the
// default, the first time (its Save As then cancelled) and No after.
struct Meeting {
  struct Box {
    QString text;
    QString captionFile;
  };
  std::vector<Box> boxes;
  int saveQuestions = 0;
  std::vector<SaveDialogCall> saveDialogs;

  static bool isSaveQuestion(const QString& text) {
    return text == LangText(lifecycle_text::kSaveOne) || text == LangText(lifecycle_text::kSaveAll);
  }
};

class PartlyReadFilesTest : public EveryKindTest {
 protected:
  void SetUp() override {
    EveryKindTest::SetUp();
    answers_->answer = [this](const MsgBoxRequest& request) {
      meeting.boxes.push_back({request.text, ZkfCurrentFileName()});
      if (!Meeting::isSaveQuestion(request.text)) return kMsgOk;
      return ++meeting.saveQuestions == 1 ? kMsgYes : kMsgNo;
    };
    files_->saveDialog = [this](const SaveDialogCall& call) {
      meeting.saveDialogs.push_back(call);
      return QString();
    };
    host_->fileSaveAsDialog = [](int16_t n) { FileSaveAsDialog(n); };
    ZkfSetCurrentFile(QString());
    settings::IniLastUsedFile() = {dir.path() + "/", QString()};
  }
  void TearDown() override {
    WindowModifiedSet(false, 0);
    EveryKindTest::TearDown();
  }

  // What Save As proposes for a new waveform window, the only one open.
  SaveDialogCall saveAsOffer() {
    WindowModifiedSet(false, 0);
    closeAll();
    waveformWindow({rampTrace(50)});
    meeting.saveDialogs.clear();
    EXPECT_FALSE(FileSaveAsDialog(WindowActiveGet()));
    WindowModifiedSet(false, 0);
    closeAll();
    return meeting.saveDialogs.empty() ? SaveDialogCall{} : meeting.saveDialogs.back();
  }

  // The settings written at the end of a run and read at the next start.
  void restart() {
    const QString ini = pathOf("zkdesk.ini");
    settings::IniWriteFileDefaults(ini);
    settings::IniLastUsedFile() = {};
    FileSplitLastPath(QStringLiteral("/elsewhere/other.zkf"));
    settings::IniReadFileDefaults(ini);
    // What the files take when the settings say they read the last path.
    FileSplitLastPath(settings::IniLastUsedFile().folder + settings::IniLastUsedFile().name);
  }

  // Opens the file through File > Open; checks what every file not read
  // whole must give, and answers the messages shown.
  std::vector<QString> openNotWhole(const QString& name, const QByteArray& bytes, bool told = true) {
    writeFile(name, bytes);
    meeting = Meeting{};
    FileOpenPaths({pathOf(name)});
    std::vector<QString> texts;
    for (const Meeting::Box& b : meeting.boxes) {
      texts.push_back(b.text);
      EXPECT_FALSE(Meeting::isSaveQuestion(b.text)) << "asked to save a window never seen whole";
      EXPECT_NE(b.captionFile, name) << "the caption named the file at: " << b.text.toStdString();
    }
    if (told) {
      EXPECT_FALSE(texts.empty()) << "the user is told";
    }
    EXPECT_TRUE(meeting.saveDialogs.empty());
    EXPECT_NE(ZkfCurrentFileName(), name);
    for (int16_t n = WindowNextUsed(0); n != 0; n = WindowNextUsed(n)) {
      EXPECT_TRUE(WindowShownGet(n)) << "window " << n << " was never shown";
      EXPECT_FALSE(WindowSavedInFile(n)) << "window " << n;
    }
    EXPECT_EQ(FileLastPath().name, QString());
    stood.clear();
    for (int16_t n = WindowNextUsed(0); n != 0; n = WindowNextUsed(n)) stood.push_back(WindowKindOf(n));
    // Closing what stands asks nothing either.
    WindowCmdCloseAll();
    EXPECT_EQ(meeting.saveQuestions, 0);
    EXPECT_EQ(WindowCountOfKind(0), 0);
    for (const bool restarted : {false, true}) {
      SCOPED_TRACE(restarted ? "after a restart" : "before a restart");
      if (restarted) restart();
      const SaveDialogCall offer = saveAsOffer();
      EXPECT_EQ(offer.name, QString());
      EXPECT_EQ(offer.filterIndex, 0) << "the first type, none of the file's";
      EXPECT_EQ(offer.folder + "/", dir.path() + "/");
    }
    return texts;
  }

  // A container of a waveform window of four traces and a setup window
  // after it, and where its curve section starts.
  QByteArray fourTraceContainer(int32_t& section) {
    const int16_t wave = waveformWindow({rampTrace(300), rampTrace(200), rampTrace(100), rampTrace(50)});
    const int16_t setup = setupWindow();
    QString path = pathOf("four.zkf");
    EXPECT_TRUE(FileSaveByExt(path, 0, listOf({wave, setup}), false));
    WindowModifiedSet(false, 0);
    closeAll();
    const QByteArray bytes = bytesOf(pathOf("four.zkf"));
    EXPECT_EQ(qFromLittleEndian<int16_t>(bytes.constData() + 36), 1) << "a curve section first";
    // The save made it the current file; a file that loads in part leaves
    // none.
    EXPECT_EQ(ZkfCurrentFileName(), "four.zkf");
    section = qFromLittleEndian<int32_t>(bytes.constData() + 28);
    return bytes;
  }

  // What a container not read whole tells: the first window that could not
  // be read while windows of it stand, else that it cannot be opened.
  static QString containerTold(const QString& name, const std::vector<int16_t>& stood, int window) {
    return stood.empty() ? LangText1(files_text::kContainerNotLoaded, name)
                         : LangText2(files_text::kWindowNotRead, name, QString::number(window));
  }

  Meeting meeting;
  // The kinds of the windows the last openNotWhole found standing, in
  // window order.
  std::vector<int16_t> stood;
  ScopedHooks<MsgBoxHooks> answers_{msgBoxHooks()};
  ScopedHooks<FilesHooks> files_{filesHooks()};
};

// The curve directory of a container counts other than the four curves its
// waveform window holds: the window cannot be read whole.
TEST_F(PartlyReadFilesTest, AContainerWhoseCurveCountIsDamaged) {
  int32_t section = 0;
  const QByteArray good = fourTraceContainer(section);
  const int32_t directory = CurveBytes{good, section}.directory();
  ASSERT_EQ(qFromLittleEndian<uint16_t>(good.constData() + directory), 4u);
  for (const uint16_t count : {1, 2, 3, 7, 100}) {
    SCOPED_TRACE(count);
    openNotWhole(QString("count%1.zkf").arg(count), with<uint16_t>(good, directory, count));
  }
}

// The curve directory counts two of the four curves of the container's
// first window; the setup in the sheet section after it loads. The message
// names the window that failed, since a window of the file stands, though
// none stood when the curve section stopped.
TEST_F(PartlyReadFilesTest, AFirstSectionThatFailsIsNamedWhenLaterWindowsStand) {
  int32_t section = 0;
  const QByteArray good = fourTraceContainer(section);
  const int32_t directory = CurveBytes{good, section}.directory();
  const std::vector<QString> told = openNotWhole("two_count2.zkf", with<uint16_t>(good, directory, 2));
  EXPECT_EQ(stood, std::vector<int16_t>{kKindSetup});
  EXPECT_EQ(told, std::vector<QString>{LangText2(files_text::kWindowNotRead, "two_count2.zkf", "1")});
}

// Every section a container's directory lists is read or told: one that
// runs past the end of the file (the file cut inside it, its length
// damaged) or is of a type no reader takes fails, and so do bytes that no
// section the directory lists holds (its count damaged, bytes added after
// the last section), as the window after those read. The first window that
// could not be read is named while windows of the file stand; else the
// file cannot be opened (never that it holds no windows). The sections, in
// file order: the curves of window 1, the sheet of windows 2 and 3, the
// curves of window 4.
TEST_F(PartlyReadFilesTest, EverySectionTheDirectoryListsIsReadOrTold) {
  const int16_t first = waveformWindow({rampTrace(300), rampTrace(200)});
  const int16_t setup = setupWindow();
  const int16_t drawing = hpglScreen();
  const int16_t last = waveformWindow({rampTrace(100)});
  QString path = pathOf("three.zkf");
  ASSERT_TRUE(FileSaveByExt(path, 0, listOf({first, setup, drawing, last}), false));
  WindowModifiedSet(false, 0);
  closeAll();
  const QByteArray good = bytesOf(pathOf("three.zkf"));
  // An entry per window, the last one free.
  ASSERT_EQ(qFromLittleEndian<int16_t>(good.constData() + 22), 4);
  const auto entry = [](int section) { return 28 + 16 * section; };
  const auto start = [&](int section) {
    return qFromLittleEndian<int32_t>(good.constData() + entry(section));
  };
  const int16_t types[] = {1, 2, 1, 0};
  for (int i = 0; i < 4; ++i)
    ASSERT_EQ(qFromLittleEndian<int16_t>(good.constData() + entry(i) + 8), types[i]) << i;
  const struct Case {
    const char* name;
    QByteArray bytes;
    std::vector<int16_t> stood;
    int window;  // the first that could not be read
  } cases[] = {
      {"cut-in-dir.zkf", good.left(entry(1) + 4), {}, 1},
      {"cut-in-1.zkf", good.left(start(0) + 40), {}, 1},
      {"cut-in-2.zkf", good.left(start(1) + 40), {kKindWaveform}, 2},
      {"cut-in-2-end.zkf", good.left(start(2) - 1), {kKindWaveform}, 2},
      {"cut-in-3.zkf", good.left(good.size() - 1), {kKindWaveform, kKindSetup, kKindScreen}, 4},
      {"type-1-unknown.zkf", with<int16_t>(good, entry(0) + 8, 7), {}, 1},
      {"type-1-free.zkf", with<int16_t>(good, entry(0) + 8, 0), {}, 1},
      {"type-2-unknown.zkf", with<int16_t>(good, entry(1) + 8, 3), {kKindWaveform}, 2},
      {"type-3-free.zkf", with<int16_t>(good, entry(2) + 8, 0), {kKindWaveform, kKindSetup, kKindScreen}, 4},
      {"length-2-past.zkf", with<int32_t>(good, entry(1) + 4, int32_t(good.size())), {kKindWaveform}, 2},
      {"length-3-past.zkf",
       with<int32_t>(good, entry(2) + 4, int32_t(good.size() - start(2) + 1)),
       {kKindWaveform, kKindSetup, kKindScreen},
       4},
      {"count-0.zkf", with<int16_t>(good, 22, 0), {}, 1},
      {"count-2.zkf", with<int16_t>(good, 22, 2), {kKindWaveform, kKindSetup, kKindScreen}, 4},
      {"added.zkf",
       good + QByteArray(64, '\x1A'),
       {kKindWaveform, kKindSetup, kKindScreen, kKindWaveform},
       5},
      // Window 1 stops in its second curve and the last section is cut:
      // the first of the two is named.
      {"stop-in-1-cut-in-3.zkf",
       with<int32_t>(good, CurveBytes{good, start(0)}.points(1), 1000000).left(good.size() - 1),
       {kKindSetup, kKindScreen},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<QString> told = openNotWhole(c.name, c.bytes);
    EXPECT_EQ(stood, c.stood);
    EXPECT_EQ(told, std::vector<QString>{containerTold(c.name, c.stood, c.window)});
  }
}

// Several files chosen together, a damaged one first: one read in part,
// whose windows stand, counts as opened, and the file after it opens; one
// of which no window stands is not opened and stops the rest, as a file
// refused whole does. The damaged file's message comes first; a file not
// opened is followed by the message that names the file it left.
TEST_F(PartlyReadFilesTest, TheFilesChosenAfterAFileReadInPartOpen) {
  const int16_t wave = waveformWindow({rampTrace(300), rampTrace(200)});
  const int16_t single = waveformWindow({rampTrace(100)});
  const int16_t setup = setupWindow();
  const int16_t drawing = hpglScreen();
  QString path = pathOf("two.zkf");
  ASSERT_TRUE(FileSaveByExt(path, 0, listOf({wave, setup}), false));
  path = pathOf("after.zkf");
  ASSERT_TRUE(FileSaveByExt(path, 0, listOf({single}), false));
  ZkFileObject sheet(kFileKindSheet);
  ASSERT_TRUE(ZksSave(sheet.get(), pathOf("two.zks"), listOf({setup, drawing})));
  ZkFileObject oneFile(kFileKindCurve);
  ASSERT_TRUE(CurSaveWindows(oneFile.get(), pathOf("one.cur"), listOf({wave})));
  ZkFileObject twoFile(kFileKindCurve);
  ASSERT_TRUE(CurSaveWindows(twoFile.get(), pathOf("two.cur"), listOf({single, wave})));
  WindowModifiedSet(false, 0);
  closeAll();
  const QByteArray container = bytesOf(pathOf("two.zkf"));
  const QByteArray sheetBytes = bytesOf(pathOf("two.zks"));
  const QByteArray oneCurve = bytesOf(pathOf("one.cur"));
  const QByteArray twoCurves = bytesOf(pathOf("two.cur"));
  const int32_t firstSection = qFromLittleEndian<int32_t>(container.constData() + 28);
  const struct {
    const char* name;
    QByteArray bytes;
    int stand;  // windows of the damaged file
  } cases[] = {
      {"cut-in-sheet.zkf", container.left(container.size() - 6), 1},
      {"cut-in-curves.zkf", container.left(firstSection + 40), 0},
      {"cut.zks", sheetBytes.left(sheetBytes.size() - 6), 1},
      {"later.cur", with<int32_t>(twoCurves, CurveBytes{twoCurves}.points(2), 1000000), 1},
      {"only.cur", with<int32_t>(oneCurve, CurveBytes{oneCurve}.points(1), 1000000), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(c.name, c.bytes);
    ZkfSetCurrentFile(QString());
    meeting = Meeting{};
    FileOpenPaths({pathOf(c.name), pathOf("after.zkf")});
    const bool opened = c.stand > 0;
    ASSERT_EQ(meeting.boxes.size(), opened ? 1u : 2u);
    if (!opened) {
      EXPECT_EQ(meeting.boxes.back().text, LangText2(files_text::kFilesNotOpened, QString::fromLatin1(c.name),
                                                     QStringLiteral("after.zkf")));
    }
    EXPECT_EQ(WindowCountOfKind(0), c.stand + (opened ? 1 : 0));
    EXPECT_EQ(ZkfCurrentFileName(), opened ? QStringLiteral("after.zkf") : QString());
    EXPECT_EQ(FileOpenByExt(pathOf(c.name), true), opened ? -1 : 0);
    WindowModifiedSet(false, 0);
    closeAll();
  }
}

// A container whose last section was left open (its length 0: it reaches
// to the end of the file) holds every byte after its directory: it is read
// whole, in silence, and is the current file.
TEST_F(PartlyReadFilesTest, AnOpenLastSectionReachesToTheEndOfTheFile) {
  int32_t section = 0;
  const QByteArray good = fourTraceContainer(section);
  ASSERT_EQ(qFromLittleEndian<int16_t>(good.constData() + 52), 2) << "a sheet section second";
  for (int entry = 2; entry < qFromLittleEndian<int16_t>(good.constData() + 22); ++entry)
    ASSERT_EQ(qFromLittleEndian<int16_t>(good.constData() + 28 + 16 * entry + 8), 0) << "no section after it";
  writeFile("open.zkf", with<int32_t>(good, 48, 0));
  meeting = Meeting{};
  FileOpenPaths({pathOf("open.zkf")});
  for (const Meeting::Box& b : meeting.boxes) ADD_FAILURE() << b.text.toStdString();
  EXPECT_EQ(WindowCountOfKind(0), 2);
  EXPECT_EQ(ZkfCurrentFileName(), "open.zkf");
  EXPECT_EQ(FileLastPath().name, "open.zkf");
}

// A curve reader that fails inside a window's third curve, in a curve file
// and in a container; a curve of more points than a curve takes, the
// window's first or a later one.
TEST_F(PartlyReadFilesTest, ACurveThatCannotBeReadOrIsTooLong) {
  const int16_t wave = waveformWindow({rampTrace(300), rampTrace(200), rampTrace(100), rampTrace(50)});
  ZkFileObject file(kFileKindCurve);
  ASSERT_TRUE(CurSaveWindows(file.get(), pathOf("four.cur"), listOf({wave})));
  WindowModifiedSet(false, 0);
  closeAll();
  const QByteArray curve = bytesOf(pathOf("four.cur"));
  int32_t section = 0;
  const QByteArray container = fourTraceContainer(section);
  const CurveBytes inCurve{curve};
  const CurveBytes inContainer{container, section};
  openNotWhole("short.cur", with<int32_t>(curve, inCurve.points(2), 1000000));
  openNotWhole("short.zkf", with<int32_t>(container, inContainer.points(2), 1000000));
  const QString tooMany = LangText1(files_text::kTooManyPoints, QString::number(CUR_MAX_POINTS));
  for (const int first : {0, 2}) {
    SCOPED_TRACE(first);
    const std::vector<QString> told =
        openNotWhole(QString("long%1.zkf").arg(first),
                     with<int32_t>(container, inContainer.points(first), CUR_MAX_POINTS + 1));
    EXPECT_EQ(told, std::vector<QString>{tooMany});
  }
}

// Tables the import refuses, and a text file that is no table at all: each
// is told once.
TEST_F(PartlyReadFilesTest, TablesThatCannotBeRead) {
  const struct {
    const char* name;
    QByteArray text;
  } cases[] = {
      {"header.csv", "Time,Voltage\r\n"},
      {"header-and-repeated-x.csv", "Time,Voltage\r\n0,1E+308\r\n0,1E+308\r\n"},
      {"overloads.csv", "0,1E+308\r\n0,1E+308\r\n"},
      {"four.csv", "0,1,2,3,4\r\n1,1,2,3,4\r\n2,1,2,3,4\r\n"},
      {"readme.csv", "Read me first.\nThis text holds no table.\n"},
      {"no-type.csv", "\"Title\",\"Sine\"\r\n\"ID\",1\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<QString> told = openNotWhole(c.name, c.text);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told.front().contains(QString::fromLatin1(c.name))) << told.front().toStdString();
  }
  openNotWhole("readme.csv", "Read me first.\nThis text holds no table.\n");
  EXPECT_EQ(meeting.boxes.size(), 1u);
  EXPECT_EQ(meeting.boxes.front().text, LangText1(files_text::kTableNotRead, QStringLiteral("readme.csv")));
}

// Every other type the program opens, refused: pictures, drawings, setups
// and reading logs.
TEST_F(PartlyReadFilesTest, EveryOtherTypeRefused) {
  files_->zkrRestoreLog = ZkrRestoreLog;
  const QByteArray junk(4000, '\xFF');
  for (const char* name : {"junk.bmp", "junk.pcx", "junk.hgl", "junk.set"}) {
    SCOPED_TRACE(name);
    const std::vector<QString> told = openNotWhole(name, junk);
    // A picture's message names it.
    if (QString(name).endsWith("bmp") || QString(name).endsWith("pcx")) {
      ASSERT_EQ(told.size(), 1u);
      EXPECT_TRUE(told.front().contains(QString::fromLatin1(name))) << told.front().toStdString();
    }
  }
  // An empty drawing holds nothing to load.
  EXPECT_EQ(openNotWhole("empty.hgl", QByteArray()),
            std::vector<QString>{LangText1(files_text::kSheetEmpty, QStringLiteral("empty.hgl"))});
  // A log the user chose that restores nothing is told, whatever it lacks:
  // the signature, or any reading.
  const QByteArray noReadings = QByteArray("ZK.ZKR ", 8) + QByteArray("\x01\x01\x00\x01", 4);
  for (const auto& [name, bytes] : {std::pair{"junk.zkr", junk}, std::pair{"empty.zkr", QByteArray()},
                                    std::pair{"none.zkr", noReadings}}) {
    SCOPED_TRACE(name);
    const std::vector<QString> told = openNotWhole(name, bytes);
    EXPECT_EQ(told, std::vector<QString>{LangText1(13800, QString::fromLatin1(name))});
  }
}

// Windows of a container or sheet file stand and a later one cannot be
// read: the message names that window instead of the file "cannot be
// opened", and the windows read are not taken for the file.
TEST_F(PartlyReadFilesTest, ALaterWindowThatCannotBeReadIsNamed) {
  const int16_t wave = waveformWindow({rampTrace(300)});
  const std::vector<int16_t> screens = {pagesScreen(wave, 2), hpglScreen(), setupWindow()};
  for (const int16_t n : screens) ASSERT_NE(n, 0);
  QString path = pathOf("all.zkf");
  ASSERT_TRUE(FileSaveByExt(path, 0, listOf({wave, screens[0], screens[1], screens[2]}), false));
  ZkFileObject sheet(kFileKindSheet);
  ASSERT_TRUE(ZksSave(sheet.get(), pathOf("all.zks"), listOf(screens)));
  WindowModifiedSet(false, 0);
  closeAll();
  const QByteArray container = bytesOf(pathOf("all.zkf"));
  const QByteArray sheetBytes = bytesOf(pathOf("all.zks"));
  // The container's second section (the sheet), cut short inside its last
  // window: the windows before it stand.
  ASSERT_EQ(qFromLittleEndian<int16_t>(container.constData() + 52), 2) << "a sheet section second";
  const int32_t sheetLength = qFromLittleEndian<int32_t>(container.constData() + 48);
  const std::vector<QString> inContainer =
      openNotWhole("cut.zkf", with<int32_t>(container, 48, sheetLength - 6));
  EXPECT_EQ(inContainer, std::vector<QString>{LangText2(files_text::kWindowNotRead, "cut.zkf", "4")});
  const std::vector<QString> inSheet = openNotWhole("cut.zks", sheetBytes.left(sheetBytes.size() - 6));
  EXPECT_EQ(inSheet, std::vector<QString>{LangText2(files_text::kWindowNotRead, "cut.zks", "3")});
}

// A sheet whose chain of sections breaks off before its end: the second
// section's tag made a byte that is no section's (the end byte, or 0 as a
// cut leaves one), with the rest of the file behind it. The windows behind
// the break are lost, and the message names the first of them.
TEST_F(PartlyReadFilesTest, ASheetWhoseChainOfSectionsBreaksOffNamesTheWindowLost) {
  const int16_t wave = waveformWindow({rampTrace(300)});
  const std::vector<int16_t> windows = {pagesScreen(wave, 2), hpglScreen(), setupWindow()};
  for (const int16_t n : windows) ASSERT_NE(n, 0);
  ZkFileObject sheet(kFileKindSheet);
  ASSERT_TRUE(ZksSave(sheet.get(), pathOf("three.zks"), listOf(windows)));
  WindowModifiedSet(false, 0);
  closeAll();
  const QByteArray bytes = bytesOf(pathOf("three.zks"));
  // The sheet's blocks are a tag and a 32-bit length from 12.
  const qsizetype second = 12 + 5 + qFromLittleEndian<uint32_t>(bytes.constData() + 13);
  for (const uint8_t tag : {uint8_t{0x70}, uint8_t{0}}) {
    SCOPED_TRACE(int{tag});
    EXPECT_EQ(openNotWhole("broken.zks", with<uint8_t>(bytes, second, tag)),
              std::vector<QString>{LangText2(files_text::kWindowNotRead, "broken.zks", "2")});
    EXPECT_EQ(stood, std::vector<int16_t>{kKindScreen});
  }
}

// A container whose directory lists no section, and that holds nothing
// else, is read whole: it holds no windows, is the current file and Save
// As proposes it.
TEST_F(PartlyReadFilesTest, AContainerThatListsNoSectionHoldsNoWindows) {
  const int16_t wave = waveformWindow({rampTrace(30)});
  QString path = pathOf("one.zkf");
  ASSERT_TRUE(FileSaveByExt(path, 0, listOf({wave}), false));
  closeAll();
  const QByteArray header = with<int16_t>(bytesOf(pathOf("one.zkf")).left(28), 22, 0);
  for (const auto& [name, bytes] :
       {std::pair{"empty.zkf", header},
        std::pair{"free.zkf", with<int16_t>(header + QByteArray(32, '\0'), 22, 2)}}) {
    SCOPED_TRACE(name);
    writeFile(name, bytes);
    meeting = Meeting{};
    FileOpenPaths({pathOf(name)});
    ASSERT_EQ(meeting.boxes.size(), 1u);
    EXPECT_EQ(meeting.boxes[0].text, LangText1(files_text::kContainerEmpty, QString::fromLatin1(name)));
    EXPECT_EQ(WindowCountOfKind(0), 0);
    EXPECT_EQ(ZkfCurrentFileName(), QString::fromLatin1(name));
    EXPECT_EQ(FileLastPath().name, QString::fromLatin1(name));
  }
}

// A container read whole is the current file once it has loaded, and Save
// As proposes it; a file that fails to open leaves the earlier current
// file as it was.
TEST_F(PartlyReadFilesTest, OnlyAContainerReadWholeIsTheCurrentFile) {
  const int16_t wave = waveformWindow({rampTrace(300)});
  QString path = pathOf("good.zkf");
  ASSERT_TRUE(FileSaveByExt(path, 0, listOf({wave}), false));
  closeAll();
  meeting = Meeting{};
  FileOpenPaths({pathOf("good.zkf")});
  EXPECT_TRUE(meeting.boxes.empty());
  EXPECT_EQ(ZkfCurrentFileName(), "good.zkf");
  EXPECT_TRUE(WindowAllSaved());
  writeFile("nothing.zkf", "not a container");
  FileOpenPaths({pathOf("nothing.zkf")});
  EXPECT_EQ(ZkfCurrentFileName(), "good.zkf");
  EXPECT_TRUE(WindowAllSaved());
  EXPECT_EQ(FileLastPath().name, QString());
  FileOpenPaths({pathOf("good.zkf")});
  EXPECT_EQ(FileLastPath().name, "good.zkf");
  EXPECT_EQ(saveAsOffer().name, "good.zkf");
}

}  // namespace
}  // namespace zk::testing
