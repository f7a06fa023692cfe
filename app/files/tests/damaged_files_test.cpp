// Damaged files of every type the program opens besides the curve files and
// CSV tables (their own tests cut and flip those): cut at several points,
// bytes flipped, lengths and counts made huge, unknown sections and
// versions, hostile picture headers and PCX trailers. Each opens what is
// sound or says why, and every window open before stays as it was.
#include <QtEndian>
#include <map>

#include "files/container/current_file.h"
#include "files/dispatch/files_hooks.h"
#include "files/dispatch/open_by_ext.h"
#include "files/paths/zk_file_object.h"
#include "files/pictures/picture_files.h"
#include "files/saveas/file_save_as.h"
#include "files/sheet/link_keys.h"
#include "files/sheet/zks_save.h"
#include "files/table/table_export.h"
#include "files/tests/every_kind_fixture.h"
#include "files/tests/file_bytes.h"
#include "files/texts/files_text_ids.h"
#include "screen/views/screen_form.h"
#include "services/core/texts/lang.h"
#include "windows/description/descr_window.h"

namespace zk::testing {
namespace {

constexpr int16_t kSheetFile = 2;

// What any file can suffer: cuts, flipped bytes, and four bytes anywhere
// read as a huge length or count.
std::vector<Damage> damagesOf(const QByteArray& good) {
  std::vector<Damage> out;
  const qsizetype size = good.size();
  for (const qsizetype cut : {qsizetype{0}, qsizetype{1}, qsizetype{7}, qsizetype{12}, qsizetype{30},
                              qsizetype{130}, size / 4, size / 2, size - 1}) {
    if (cut < size) out.push_back({QString("cut at %1").arg(cut), good.left(cut)});
  }
  for (int i = 1; i <= 8; ++i) {
    const qsizetype at = size * i / 9;
    QByteArray flipped = good;
    flipped[at] = static_cast<char>(~flipped[at]);
    out.push_back({QString("flipped at %1").arg(at), flipped});
    out.push_back({QString("huge at %1").arg(at), with<uint32_t>(good, at, 0x7FFFFFF0u)});
  }
  return out;
}

class DamagedFilesTest : public EveryKindTest {
 protected:
  // Every open window as a line of what it is and holds; waveforms by
  // their snapshot.
  std::map<int16_t, std::string> openWindows() {
    std::map<int16_t, std::string> out;
    for (int16_t n = 1; n <= kWindowCount; ++n) {
      if (!WindowSlotUsed(n)) continue;
      QString line = QString("kind %1 title '%2' modified %3 linked %4 descr")
                         .arg(WindowKindOf(n))
                         .arg(WindowTitleTemplate(n))
                         .arg(WindowIsModified(n))
                         .arg(WindowLinkedGet(n));
      for (int16_t l = 1; l <= WindowDescrLineCount(n); ++l) line += " '" + WindowDescrLine(n, l) + "'";
      if (const ScreenRecord* r = WindowKindOf(n) == kKindScreen ? ScrRecordOf(n) : nullptr) {
        line += QString(" screen %1 %2 %3 pages %4 hpgl %5 picture %6x%7")
                    .arg(r->type)
                    .arg(r->colBg)
                    .arg(r->colTx)
                    .arg(r->pageCount)
                    .arg(r->hpglLength)
                    .arg(ScrFormOf(n)->PbDefGraph->picture().width())
                    .arg(ScrFormOf(n)->PbDefGraph->picture().height());
      }
      if (WindowKindOf(n) == kKindSetup) {
        const SetupRecord& r = SetRecord(n);
        line += QString(" setup %1 %2 %3 %4 %5")
                    .arg(r.memory)
                    .arg(r.name)
                    .arg(r.backColor)
                    .arg(r.textColor)
                    .arg(QByteArray(reinterpret_cast<const char*>(r.setupBlock.data()),
                                    qsizetype(r.setupBlock.size()))
                             .toHex());
      }
      if (const SpData* d = spectrum::SpDataOf(n)) {
        line += QString(" spectrum %1 %2 %3")
                    .arg(spectrum::SpSettingsOf(n)->sourceTrace)
                    .arg(d->record.points)
                    .arg(d->lines);
      }
      out[n] = line.toStdString();
    }
    return out;
  }
  std::map<int16_t, WaveformSnapshot> openWaveforms() {
    std::map<int16_t, WaveformSnapshot> out;
    for (const int16_t n : windowsOfKind(kKindWaveform)) out[n] = snapshotOf(n);
    return out;
  }

  // Opens each damaged file with the workspace open: something opens (a
  // result other than 0) or the user is told, and the workspace is as it
  // was.
  void expectSafe(const char* type, const std::vector<Damage>& damages) {
    const std::map<int16_t, std::string> windows = openWindows();
    const std::map<int16_t, WaveformSnapshot> waveforms = openWaveforms();
    for (const Damage& d : damages) {
      SCOPED_TRACE(std::string(type) + ": " + d.name.toStdString());
      const QString path = pathOf(QString("damaged.") + type);
      writeFile(QString("damaged.") + type, d.bytes);
      const std::size_t messages = box.requests().size();
      const int16_t result = FileOpenByExt(path, true);
      std::vector<int16_t> made;
      for (int16_t n = 1; n <= kWindowCount; ++n) {
        if (WindowSlotUsed(n) && windows.count(n) == 0) made.push_back(n);
      }
      // An empty drawing file is passed over without a word, as designed.
      const bool quietlyEmpty = d.bytes.isEmpty() && QLatin1String(type) == QLatin1String("hgl");
      if (result == 0 && !quietlyEmpty) {
        EXPECT_GT(box.requests().size(), messages) << "the user is told";
      }
      // Closed without the question about unsaved changes.
      for (const int16_t n : made) {
        WindowModifiedSet(false, n);
        WindowClose(n);
      }
      EXPECT_EQ(openWindows(), windows);
      EXPECT_EQ(openWaveforms(), waveforms);
    }
  }

  std::vector<int16_t> workspace;

  void SetUp() override {
    EveryKindTest::SetUp();
    const int16_t wave = waveformWindow({rampTrace(300), rampTrace(200)});
    WindowDescrLineStore("kept", wave, 1);
    WindowDescrLineCountStore(1, wave);
    DescrLoadLines(wave);
    workspace = {wave, spectrumOf(wave), pagesScreen(wave, 2), hpglScreen(), setupWindow()};
    for (const int16_t n : workspace) ASSERT_NE(n, 0);
  }
};

TEST_F(DamagedFilesTest, ContainersAndSheets) {
  QString path = pathOf("good.zkf");
  ASSERT_TRUE(FileSaveByExt(path, 0, listOf(workspace), false));
  const QByteArray container = bytesOf(path);
  std::vector<Damage> damages = damagesOf(container);
  // The header's entry count at 22, entries of 16 bytes from 28: offset,
  // length, type.
  const int32_t first = qFromLittleEndian<int32_t>(container.constData() + 28);
  damages.push_back({"entry count huge", with<int16_t>(container, 22, 0x7FFF)});
  damages.push_back({"entry count negative", with<int16_t>(container, 22, -3)});
  damages.push_back({"section past the end", with<int32_t>(container, 28, 0x7FFFFF00)});
  damages.push_back({"section before the directory", with<int32_t>(container, 28, 4)});
  damages.push_back({"section length huge", with<int32_t>(container, 32, 0x7FFFFFFF)});
  damages.push_back({"section length negative", with<int32_t>(container, 32, -100)});
  damages.push_back({"unknown section type", with<int16_t>(container, 36, 7)});
  damages.push_back({"curve read as a sheet", with<int16_t>(container, 36, 2)});
  damages.push_back({"sections overlap", with<int32_t>(container, 44, first)});
  expectSafe("zkf", damages);

  ZkFileObject file(kSheetFile);
  ASSERT_TRUE(ZksSave(file.get(), pathOf("good.zks"), listOf({workspace[2], workspace[3], workspace[4]})));
  const QByteArray sheet = bytesOf(pathOf("good.zks"));
  damages = damagesOf(sheet);
  // The version at 10, the first block's tag at 12 and its length at 13.
  damages.push_back({"unknown version", with<uint16_t>(sheet, 10, 9)});
  damages.push_back({"unknown section", with<uint8_t>(sheet, 12, 0x30)});
  damages.push_back({"stepped-over section", with<uint8_t>(sheet, 12, 17)});
  damages.push_back({"section length huge", with<uint32_t>(sheet, 13, 0xFFFFFFF0u)});
  damages.push_back({"section length short", with<uint32_t>(sheet, 13, 5)});
  expectSafe("zks", damages);
}

// A curve section whose reader stops inside its last curve: the curves
// before it stand, the reader's message is shown, and the sections after
// it load as well.
TEST_F(DamagedFilesTest, ACurveSectionCutInItsLastCurveStillLetsTheNextSectionsLoad) {
  const int16_t wave = workspace[0];
  const int16_t spectrum = workspace[1];
  const int16_t setup = workspace[4];
  QString path = pathOf("good.zkf");
  ASSERT_TRUE(FileSaveByExt(path, 0, listOf({wave, spectrum, setup}), false));
  const QByteArray container = bytesOf(path);
  ASSERT_EQ(qFromLittleEndian<int16_t>(container.constData() + 36), 1) << "a curve section first";
  const int32_t length = qFromLittleEndian<int32_t>(container.constData() + 32);
  // The spectrum's curve is the section's last: its levels lose their end.
  writeFile("cut.zkf", with<int32_t>(container, 32, length - 8));
  closeAll();
  const std::size_t messages = box.requests().size();
  EXPECT_NE(FileOpenByExt(pathOf("cut.zkf"), true), 0);
  EXPECT_EQ(box.requests().size(), messages + 1) << "the curve reader's message";
  EXPECT_EQ(windowsOfKind(kKindWaveform).size(), 1u);
  EXPECT_TRUE(windowsOfKind(kKindSpectrum).empty());
  EXPECT_EQ(windowsOfKind(kKindSetup).size(), 1u) << "the sheet section after it";
}

// Bits flipped in a curve section can leave it readable but saying nothing
// to read: a directory that lists no curve, or a curve whose record is of
// no kind the library knows. Such a container opened without a word, the
// waveform left out, and became the current file, so the next save over it
// dropped the waveform. The user is told which part could not be read, and
// a file that did not load whole is not the current one: Save As asks for
// a name instead of proposing it.
TEST_F(DamagedFilesTest, ADamagedCurveSectionIsToldAndTheFileIsNotTakenAsLoaded) {
  const int16_t wave = workspace[0];
  const int16_t setup = workspace[4];
  QString path = pathOf("good.zkf");
  ASSERT_TRUE(FileSaveByExt(path, 0, listOf({wave, setup}), false));
  const QByteArray container = bytesOf(path);
  ASSERT_EQ(qFromLittleEndian<int16_t>(container.constData() + 36), 1) << "a curve section first";
  // The curve header's link to its directory, the directory's count, its
  // first entry's link to the curve's first record, which starts with its
  // kind.
  const int32_t section = qFromLittleEndian<int32_t>(container.constData() + 28);
  const auto directory = section + qFromLittleEndian<int32_t>(container.constData() + section + 20);
  const auto record = section + qFromLittleEndian<int32_t>(container.constData() + directory + 2 + 14);
  ASSERT_EQ(qFromLittleEndian<uint16_t>(container.constData() + directory), 2u) << "two traces";
  ASSERT_LT(record, container.size());
  struct Case {
    const char* file;
    QByteArray bytes;
    // The message, with the file's name where it takes one; none for the
    // sound file.
    QString message;
    std::size_t waveforms, setups;
  };
  const std::vector<Case> cases{
      {"sound.zkf", container, QString(), 1, 1},
      // The section holds nothing: it fails, and the load ends there.
      {"no-curve.zkf", with<uint16_t>(container, directory, 0),
       LangText1(files_text::kContainerNotLoaded, "no-curve.zkf"), 0, 0},
      // The curve cannot be read; the sections after it load.
      {"unknown-kind.zkf", with<uint8_t>(container, record, 0x81), LangText(files_text::kCurveKind), 0, 1},
  };
  SaveDialogCall asked;
  int dialogs = 0;
  ScopedHooks<FilesHooks> files{filesHooks()};
  files->saveDialog = [&](const SaveDialogCall& call) {
    asked = call;
    ++dialogs;
    return QString();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    WindowModifiedSet(false, 0);
    closeAll();
    writeFile(c.file, c.bytes);
    const std::size_t messages = box.requests().size();
    FileOpenPaths({pathOf(c.file)});
    if (c.message.isEmpty()) {
      EXPECT_EQ(box.requests().size(), messages);
    } else {
      ASSERT_EQ(box.requests().size(), messages + 1);
      EXPECT_EQ(box.requests().back().text, c.message);
    }
    EXPECT_EQ(windowsOfKind(kKindWaveform).size(), c.waveforms);
    EXPECT_EQ(windowsOfKind(kKindSetup).size(), c.setups);
    const bool whole = c.message.isEmpty();
    EXPECT_EQ(ZkfCurrentFileName(), whole ? QString(c.file) : QString());
    for (const auto& [n, what] : openWindows()) EXPECT_EQ(WindowSavedInFile(n), whole) << what;
    // The next save, of one window so that no choice of windows comes
    // first: the setup, or a new window when the file left none.
    if (c.setups == 0) waveformWindow({rampTrace(50)});
    if (c.setups > 0) {
      for (const int16_t n : windowsOfKind(kKindWaveform)) WindowClose(n);
    }
    ASSERT_EQ(openWindows().size(), 1u);
    dialogs = 0;
    EXPECT_FALSE(FileSaveAsDialog(WindowActiveGet()));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(asked.name, whole ? QString(c.file) : QString());
  }
  WindowModifiedSet(false, 0);
}

TEST_F(DamagedFilesTest, PicturesDrawingsAndTextTables) {
  const int16_t wave = workspace[0];
  ASSERT_TRUE(ImgSaveBmp(pathOf("good.bmp"), listOf({wave}), false));
  const QByteArray bmp = bytesOf(pathOf("good.bmp"));
  std::vector<Damage> damages = damagesOf(bmp);
  damages.push_back({"data past the end", with<uint32_t>(bmp, 10, 0x7FFFFFF0u)});
  damages.push_back({"width huge", with<int32_t>(bmp, 18, 0x7FFFFFFF)});
  damages.push_back({"height huge", with<int32_t>(bmp, 22, 0x7FFFFFFF)});
  damages.push_back({"height most negative", with<int32_t>(bmp, 22, INT32_MIN)});
  damages.push_back({"no bits per pixel", with<uint16_t>(bmp, 28, 0)});
  damages.push_back({"unknown compression", with<uint32_t>(bmp, 30, 77)});
  expectSafe("bmp", damages);

  ASSERT_TRUE(ImgSavePcx(pathOf("good.pcx"), listOf({wave}), false));
  const QByteArray pcx = bytesOf(pathOf("good.pcx"));
  const auto trailer = [](const QByteArray& lines, const QByteArray& count, const QByteArray& length) {
    return count.rightJustified(2, ' ') + lines + length.rightJustified(4, ' ') + "PCX_";
  };
  damages = damagesOf(pcx);
  damages.push_back({"right edge huge", with<uint16_t>(pcx, 8, 0xFFFF)});
  damages.push_back({"bottom edge huge", with<uint16_t>(pcx, 10, 0xFFFF)});
  damages.push_back({"edges crossed", with<uint16_t>(pcx, 4, 0xFFF0)});
  damages.push_back({"no planes", with<uint8_t>(pcx, 65, 0)});
  damages.push_back({"many planes", with<uint8_t>(pcx, 65, 200)});
  damages.push_back({"no bytes per line", with<uint16_t>(pcx, 66, 0)});
  damages.push_back({"bytes per line huge", with<uint16_t>(pcx, 66, 0xFFFF)});
  damages.push_back({"trailer longer than the file", pcx + trailer(" 6Hello\n", "1", "9999")});
  damages.push_back(
      {"trailer as long as the file", pcx + trailer(" 6Hello\n", "1", QByteArray::number(pcx.size() + 18))});
  damages.push_back({"trailer of 99 lines", pcx + trailer(" 6Hello\n", "99", "18")});
  damages.push_back({"trailer line past its block", pcx + trailer("99Hello\n", "1", "18")});
  damages.push_back({"trailer without the picture", trailer(" 6Hello\n", "1", "18")});
  expectSafe("pcx", damages);

  const QByteArray hgl = "IN;SP1;PU0,0;PD4000,3000;SP2;PD0,3000;LBHello\x03;PA100,100;CI500;";
  damages = damagesOf(hgl);
  damages.push_back({"numbers too long", "IN;PD99999999999999999999999,-99999999999999999999;"});
  damages.push_back({"pen out of range", "IN;SP-5;PD10,10;SP32767;PD20,20;"});
  damages.push_back({"label never ends", "IN;LB" + QByteArray(70000, 'x')});
  damages.push_back({"no commands", QByteArray(4000, '\xFF')});
  expectSafe("hgl", damages);

  ASSERT_TRUE(CsvSaveTxt(pathOf("good.txt"), listOf({wave}), TableMode::kSave));
  const QByteArray txt = bytesOf(pathOf("good.txt"));
  damages = damagesOf(txt);
  QByteArray sizes = txt;
  sizes.replace("300", "2147483647");
  damages.push_back({"sizes huge", sizes});
  damages.push_back({"one very long line", QByteArray(200000, '1')});
  expectSafe("txt", damages);
}

// A sound file gives a link key to two windows at most; of more, only the
// first two are linked, so that no link points one way only.
TEST_F(DamagedFilesTest, MoreThanTwoWindowsWithOneLinkKeyLinkOnlyTheFirstTwo) {
  const int16_t a = workspace[2];
  const int16_t b = workspace[3];
  const int16_t c = workspace[4];
  ZkfClearLinkKeys();
  for (const int16_t n : {a, b, c}) ZkfSetLinkKey(n, 1795);
  ZkfRelinkWindows();
  EXPECT_EQ(WindowLinkedGet(a), b);
  EXPECT_EQ(WindowLinkedGet(b), a);
  EXPECT_EQ(WindowLinkedGet(c), 0);
}

}  // namespace
}  // namespace zk::testing
