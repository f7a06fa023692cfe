// Recording a repeated transfer: the numbered files of each update in the
// recording's folder, one per curve or all in one, the recorders' answers
// that end a transfer, a recording folder that goes away during a run, the
// recording name's rules and the Rec settings.
#include <QDir>
#include <QTemporaryDir>

#include "services/core/settings/ini_file.h"
#include "transfer/state/recorders.h"
#include "transfer/tests/fake_save.h"
#include "transfer/tests/transfer_fixture.h"
#include "zksignal.h"
#include "zktest/data_folder.h"

namespace {

using namespace zk;
using namespace zk::testing;

class RecordingTest : public TransferTest {
 protected:
  void SetUp() override {
    TransferTest::SetUp();
    save.install(*transfer_.operator->());
    recordingTarget() = {root.path() + "/", "MOTOR1", "ZKF"};
    // The recorder dialog makes the recording's folder before the start.
    ASSERT_TRUE(QDir(root.path()).mkdir("MOTOR1"));
  }

  QString recording() const { return root.filePath("MOTOR1"); }
  QStringList filesRecorded() const { return QDir(recording()).entryList(QDir::Files, QDir::Name); }
  std::vector<QString> filesSaved() const {
    std::vector<QString> out;
    for (const SaveCall& c : save.calls) out.push_back(c.file);
    return out;
  }

  // A recording transfer of the kind: the settings the dialog stored.
  void recordWith(int16_t kind, int16_t mode, int16_t times, const QString& type) {
    TransferSettings s = TransferDefaults(kind);
    s.acqMode = mode;
    s.acqTimes = times;
    s.newMode = kNewModeRecord;
    transferSettingsTable()[static_cast<size_t>(kind)] = s;
    MultransSelectKind(kind, true);
    recordingTarget().fileType = type;
  }

  QTemporaryDir root;
  FakeSaveLayer save;
};

// Each update of a transfer writes the next number, and a new transfer into
// the same recording starts again at 1. Several screens of one update are
// told apart by their place in it rather than replacing each other.
TEST_F(RecordingTest, NumbersTheFilesOfEachUpdate) {
  recordWith(kTransferScreen, kAcqSingle, 3, "BMP");
  ASSERT_TRUE(MultransIsRecordMode());
  afterUpdate = [](int) { return RecSaveScreen(5); };
  EXPECT_EQ(run(kTransferScreen, 1).updateStarts.size(), 3u);
  EXPECT_EQ(filesRecorded(), (QStringList{"rec1.BMP", "rec2.BMP", "rec3.BMP"}));
  const SaveCall& first = save.calls.front();
  EXPECT_EQ(first.allowed, kSavePictures | kSaveHgl);
  EXPECT_EQ(first.windows, std::vector<int16_t>{5});
  EXPECT_EQ(first.preselect, 5);
  EXPECT_EQ(first.kindsMask, WINDOW_KIND_SCREEN);

  save.calls.clear();
  recordWith(kTransferScreen, kAcqSingle, 1, "PCX");
  afterUpdate = [](int) { return RecSaveScreen(7, 0) && RecSaveScreen(8, 1); };
  run(kTransferScreen, 2);
  EXPECT_EQ(filesSaved(), (std::vector<QString>{"rec1-1.PCX", "rec1-2.PCX"}));
}

struct CurveCase {
  const char* name;
  InstrumentModel model;
  const char* type;
  std::vector<int16_t> windows;  // by source entry
  std::vector<bool> selected;
  bool oneWindow;
  bool recorded;
  std::vector<QString> files;  // in the order saved
  int16_t allowed;             // of every save
};

class CurveRecordingTest : public RecordingTest, public ::testing::WithParamInterface<CurveCase> {};

// One file per curve window, named by the input it shows, unless the type
// is the container, which takes all windows of the update in one file.
TEST_P(CurveRecordingTest, RecordsTheWindowsOfAnUpdate) {
  const CurveCase& c = GetParam();
  linkState().model = c.model;
  recordingTarget().fileType = QString::fromLatin1(c.type);
  std::array<int16_t, kRecSourceEntries> windows{};
  std::array<bool, kRecSourceEntries> selected{};
  std::copy(c.windows.begin(), c.windows.end(), windows.begin());
  std::copy(c.selected.begin(), c.selected.end(), selected.begin());
  EXPECT_EQ(RecSaveWaveforms(windows, selected, c.oneWindow), c.recorded);
  EXPECT_EQ(filesSaved(), c.files);
  for (const SaveCall& call : save.calls) {
    EXPECT_EQ(call.allowed, c.allowed) << call.file.toStdString();
    EXPECT_EQ(call.kindsMask, WINDOW_KIND_WAVEFORM) << call.file.toStdString();
  }
}

constexpr int16_t kAnyType = kSavePictures | kSaveTables | kSaveHgl;

INSTANTIATE_TEST_SUITE_P(Cases, CurveRecordingTest,
                         ::testing::Values(CurveCase{"TwoInputsAsTables",
                                                     InstrumentModel::kP52,
                                                     "CSV",
                                                     {3, 4},
                                                     {true, true},
                                                     false,
                                                     true,
                                                     {"rec1A.CSV", "rec1B.CSV"},
                                                     kAnyType},
                                           CurveCase{"TwoInputsInTheContainer",
                                                     InstrumentModel::kP52,
                                                     "ZKF",
                                                     {3, 4},
                                                     {true, true},
                                                     false,
                                                     true,
                                                     {"rec1.ZKF"},
                                                     0},
                                           CurveCase{"FourTracesOfAnM4x",
                                                     InstrumentModel::kM42,
                                                     "TXT",
                                                     {3, 4, 5, 6},
                                                     {true, true, true, true},
                                                     false,
                                                     true,
                                                     {"rec1A.TXT", "rec1B.TXT", "rec1AN.TXT", "rec1BN.TXT"},
                                                     kAnyType},
                                           CurveCase{"UnselectedSourceLeftOut",
                                                     InstrumentModel::kR31C,
                                                     "CSV",
                                                     {3, 4},
                                                     {false, true},
                                                     false,
                                                     true,
                                                     {"rec1.CSV"},
                                                     kAnyType},
                                           // Curves without letters of their own must not share a file, nor
                                           // take the name of a later update (rec12).
                                           CurveCase{"TracesWithoutLetters",
                                                     InstrumentModel::kP59,
                                                     "CSV",
                                                     {0, 0, 0, 0, 0, 0, 0, 0, 5, 6},
                                                     {false, false, false, false, false, false, false, false,
                                                      true, true},
                                                     false,
                                                     true,
                                                     {"rec1.CSV", "rec1-10.CSV"},
                                                     kAnyType},
                                           // The one window of all curves stands in entry 0 whichever inputs
                                           // were chosen.
                                           CurveCase{"OneWindowWithoutInputA",
                                                     InstrumentModel::kP52,
                                                     "CSV",
                                                     {3, 4},
                                                     {false, true},
                                                     true,
                                                     true,
                                                     {"rec1.CSV"},
                                                     kAnyType},
                                           CurveCase{"NothingChosen",
                                                     InstrumentModel::kP52,
                                                     "CSV",
                                                     {3, 4},
                                                     {false, false},
                                                     false,
                                                     false,
                                                     {},
                                                     kAnyType}),
                         [](const auto& info) { return std::string(info.param.name); });

// A curve the save layer does not take is passed over and the next one still
// recorded; a curve whose file cannot be written ends the recording there.
TEST_F(RecordingTest, GoesOnPastARefusedCurveAndStopsAtAnUnwritableOne) {
  linkState().model = InstrumentModel::kP52;
  recordingTarget().fileType = "CSV";
  const std::array<int16_t, kRecSourceEntries> windows{3, 4};
  const std::array<bool, kRecSourceEntries> both{true, true};
  save.refused << "rec1A.CSV";
  EXPECT_TRUE(RecSaveWaveforms(windows, both, false));
  EXPECT_EQ(filesRecorded(), QStringList{"rec1B.CSV"});

  save.refused.clear();
  save.calls.clear();
  QFile::remove(QDir(recording()).filePath("rec1B.CSV"));
  ASSERT_TRUE(QDir(recording()).mkdir("rec1A.CSV"));
  EXPECT_FALSE(RecSaveWaveforms(windows, both, false));
  EXPECT_EQ(filesSaved(), std::vector<QString>{"rec1A.CSV"});
  EXPECT_EQ(save.notWritten, QStringList{"rec1A.CSV"});

  // Nothing is written where the recording name could not name a folder.
  save.calls.clear();
  recordingTarget().recordingName = "..";
  EXPECT_FALSE(RecSaveWaveforms(windows, both, false));
  EXPECT_FALSE(RecSaveScreen(5));
  EXPECT_TRUE(save.calls.empty());
}

// The recording folder removed between two updates: the next save cannot
// write its file, the save layer says so once, and the transfer ends as every
// transfer ends, without Stop on offer and without a countdown.
TEST_F(RecordingTest, EndsTheRunWhenTheRecordingFolderGoes) {
  recordWith(kTransferWaveform, kAcqContinuous, 1, "ZKF");
  transferSettingsTable()[kTransferWaveform].acqInterval = 2;
  MultransSelectKind(kTransferWaveform, true);
  const std::array<int16_t, kRecSourceEntries> windows{3};
  const std::array<bool, kRecSourceEntries> selected{true};
  afterUpdate = [&](int update) {
    if (update == 3) QDir(recording()).removeRecursively();
    return RecSaveWaveforms(windows, selected, true);
  };
  const Run r = run(kTransferWaveform, 1);
  EXPECT_EQ(r.updateStarts.size(), 3u);
  EXPECT_EQ(filesSaved(), (std::vector<QString>{"rec1.ZKF", "rec2.ZKF", "rec3.ZKF"}));
  EXPECT_EQ(save.notWritten, QStringList{"rec3.ZKF"});
  EXPECT_FALSE(transferState().running);
  EXPECT_EQ(stopState, kTransferStopIdle);
  EXPECT_EQ(panels.panels()->panelText(3), QString());
}

// A recording name names one folder inside the chosen one.
TEST_F(RecordingTest, TakesOnlyNamesOfOneFolder) {
  const std::pair<const char*, bool> names[] = {
      {"MOTOR1", true}, {"run 2 (cold)", true}, {"a\\b", true},  {"", false},
      {"a:b", false},   {"a/b", false},         {"a*b", false},  {"a|b", false},
      {"a?b", false},   {"a<b", false},         {"a>b", false},  {"a\"b", false},
      {".", false},     {"..", false},          {" .. ", false}, {"a\tb", false},
  };
  for (const auto& [name, valid] : names) EXPECT_EQ(RecNameValid(QString::fromLatin1(name)), valid) << name;
}

// The Rec section: a first start records into the data folder as "Session1";
// a stored folder keeps its case (another case names another folder here),
// only the type is upper case; written back as folder and name.type.
TEST_F(RecordingTest, ReadsAndWritesTheRecordingSettings) {
  zk::test::ScopedDataFolder data;
  texts.set(18514, "Session1");
  const QString ini = root.filePath("zkdesk.ini");
  RecReadSettings(ini);
  EXPECT_EQ(recordingTarget().folder, data.path() + "/");
  EXPECT_EQ(recordingTarget().recordingName, "Session1");
  EXPECT_EQ(recordingTarget().fileType, QString());

  QFile file(ini);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[Rec]\nPath=/data/Motor Runs\nName= MOTOR1.csv \n");
  file.close();
  RecReadSettings(ini);
  EXPECT_EQ(recordingTarget().folder, "/data/Motor Runs/");
  EXPECT_EQ(recordingTarget().recordingName, "MOTOR1");
  EXPECT_EQ(recordingTarget().fileType, "CSV");
  RecWriteSettings(ini);
  QString value;
  settings::IniReadString(ini, "Rec", "Path", QString(), value);
  EXPECT_EQ(value, "/data/Motor Runs/");
  settings::IniReadString(ini, "Rec", "Name", QString(), value);
  EXPECT_EQ(value, "MOTOR1.CSV");

  // Folders and names the code page cannot hold come back whole.
  RecSetPath(QStringLiteral("/data/Ωμέγα Данные 日本/日本.csv"));
  RecWriteSettings(ini);
  recordingTarget() = {};
  RecReadSettings(ini);
  EXPECT_EQ(recordingTarget().folder, QStringLiteral("/data/Ωμέγα Данные 日本/"));
  EXPECT_EQ(recordingTarget().recordingName, QStringLiteral("日本"));
  EXPECT_EQ(RecFileName(QString()), QStringLiteral("/data/Ωμέγα Данные 日本/日本/rec1.CSV"));
  // However long: a folder cut short would be another one.
  const QString deep = QStringLiteral("/data/") + QString(300, u'd') + u'/';
  RecSetPath(deep + QStringLiteral("Bench.zkf"));
  RecWriteSettings(ini);
  recordingTarget() = {};
  RecReadSettings(ini);
  EXPECT_EQ(recordingTarget().folder, deep);

  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write("[Rec]\nPath=\nName=Bench\n");
  file.close();
  RecReadSettings(ini);
  EXPECT_EQ(recordingTarget().folder, data.path() + "/");
  EXPECT_EQ(recordingTarget().recordingName, "Bench");
}

}  // namespace
