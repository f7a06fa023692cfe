// The transfer dialog and the recorder dialog on screen (offscreen), answered
// by the test: the kind the transfer dialog opens on, its checks and what
// Start, Close and Cancel keep; the recorder dialog's folder, name and type
// and its checks; and the two shown one after the other before a transfer.
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "transfer/dialogs/fm_mult_trans.h"
#include "transfer/dialogs/fm_rec.h"
#include "transfer/dialogs/transfer_commands.h"
#include "transfer/tests/transfer_fixture.h"
#include "zktest/data_folder.h"
#include "zktest/text_fixture.h"

namespace {

using namespace zk;
using namespace zk::testing;

class TransferDialogTest : public TransferTest {
 protected:
  void SetUp() override {
    TransferTest::SetUp();
    ModelCapabilities& caps = linkState().capabilities;
    caps.waveformSourceCount = 2;
    caps.readingsAvailable = true;
    transfer_->activeWindowData = [this] { return active; };
    transfer_->startScreens = [this] { started << "screens"; };
    transfer_->startWaveforms = [this] { started << "waveforms"; };
    transfer_->startMeterLogging = [this] { started << "meter"; };
  }

  // Shows the dialog as the program does; `act` runs once it is on screen.
  template <typename T>
  int16_t show(std::function<void(T*)> act) {
    onDialog<T>(std::move(act));
    T form;
    return DialogShowModal(&form);
  }

  static void type(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClicks(box, text);
  }

  zk::test::ShippedTexts shipped;
  FetchedData active = FetchedData::kNone;
  QStringList started;
  QTemporaryDir root;
};

// The kind the dialog opens on: the one asked for, or with -1 the active
// window's (readings and other windows: the data last chosen, screens when
// none was); never one the connected model cannot fetch.
TEST_F(TransferDialogTest, OpensOnTheKindOfTheActiveWindow) {
  // Unless a case says otherwise: asked from the window, no data chosen
  // before, a model that fetches waveforms and readings.
  struct Case {
    FetchedData active;
    int16_t asked = kTransferKindFromWindow;
    int16_t lastData = kTransferKindNone;
    int16_t waveformSources = 2;
    bool readings = true;
    int16_t shown;
    bool waveformsOffered = true;
  };
  const Case cases[] = {
      {.active = FetchedData::kWaveforms, .shown = kTransferWaveform},
      {.active = FetchedData::kNone, .shown = kTransferScreen},
      {.active = FetchedData::kReadings, .lastData = kTransferWaveform, .shown = kTransferWaveform},
      {.active = FetchedData::kReadings, .shown = kTransferScreen},
      {.active = FetchedData::kScreens, .lastData = kTransferWaveform, .shown = kTransferScreen},
      {.active = FetchedData::kWaveforms,
       .lastData = kTransferScreen,
       .waveformSources = 0,
       .shown = kTransferScreen,
       .waveformsOffered = false},
      {.active = FetchedData::kNone,
       .asked = kTransferMeter,
       .lastData = kTransferScreen,
       .readings = false,
       .shown = kTransferScreen},
      {.active = FetchedData::kNone,
       .asked = kTransferMeter,
       .lastData = kTransferScreen,
       .shown = kTransferMeter},
  };
  for (const Case& c : cases) {
    active = c.active;
    transferState().dialogKind = c.asked;
    transferState().lastDataKind = c.lastData;
    linkState().capabilities.waveformSourceCount = c.waveformSources;
    linkState().capabilities.readingsAvailable = c.readings;
    int16_t shown = -9;
    bool offered = false;
    bool meterLayout = false;
    show<FmMultTrans>([&](FmMultTrans* d) {
      shown = d->shownKind();
      offered = d->OpTrans[1]->isEnabled();
      meterLayout = d->FrData->isHidden() && d->OpDispMode[2]->isHidden();
      d->BtCancel->click();
    });
    EXPECT_EQ(shown, c.shown) << static_cast<int>(c.active) << " " << c.asked;
    EXPECT_EQ(offered, c.waveformsOffered) << static_cast<int>(c.active) << " " << c.asked;
    EXPECT_EQ(meterLayout, c.shown == kTransferMeter);
    EXPECT_EQ(transferState().dialogKind, c.asked) << "Cancel keeps nothing";
  }
}

// No updates at all is refused in Single mode, with the count's message and
// the dialog still open, by Close and by Start alike; counting nothing in
// Continuous mode is accepted. An interval above 9999 cannot be typed.
TEST_F(TransferDialogTest, ChecksTheCountBeforeItKeepsIt) {
  transferState().dialogKind = kTransferScreen;
  std::vector<std::vector<int32_t>> asked;
  std::vector<bool> open;
  const int16_t result = show<FmMultTrans>([&](FmMultTrans* d) {
    d->OpAcqMode[0]->click();
    type(d->TbTimes, "0");
    for (QPushButton* b : {d->BtClose, d->BtOk}) {
      questions.clear();
      b->click();
      asked.push_back(questions);
      open.push_back(d->isVisible());
    }
    type(d->TbInterval, "123456");
    EXPECT_EQ(d->TbInterval->text(), "1234");
    questions.clear();
    d->OpAcqMode[1]->click();
    d->BtClose->click();
  });
  EXPECT_EQ(asked, (std::vector<std::vector<int32_t>>{{14160}, {14160}}));
  EXPECT_EQ(open, (std::vector<bool>{true, true}));
  EXPECT_TRUE(questions.empty());
  EXPECT_EQ(result, kDialogAccepted);
  const TransferSettings& s = transferSettingsTable()[kTransferScreen];
  EXPECT_EQ(s.acqMode, kAcqContinuous);
  EXPECT_EQ(s.acqInterval, 1234);
}

// The dialog edits its own copy: Cancel keeps none of it; Start keeps all
// three kinds, the kind shown and, for screens and waveforms, the data last
// chosen. The result choices in the order shown: Overwrite, New, Record, and
// one window, separate windows; screens always take one window each.
TEST_F(TransferDialogTest, KeepsItsCopyOnlyWithStartOrClose) {
  transferState().dialogKind = kTransferWaveform;
  const auto edit = [](FmMultTrans* d) {
    d->OpDispMode[1]->click();
    EXPECT_EQ(d->edited(kTransferWaveform).newMode, kNewModeNew);
    d->OpDispMode[2]->click();
    EXPECT_EQ(d->edited(kTransferWaveform).newMode, kNewModeRecord);
    d->OpDispMode[0]->click();
    EXPECT_EQ(d->edited(kTransferWaveform).newMode, kNewModeOverwrite);
    d->OpDispMode[1]->click();
    d->OpMultiple[1]->click();
    EXPECT_EQ(d->edited(kTransferWaveform).multiple, kMultipleNo);
    d->OpAcqMode[0]->click();
    type(d->TbTimes, "007");
    EXPECT_EQ(d->TbTimes->text(), "7");
    type(d->TbInterval, "12");
  };
  EXPECT_EQ(show<FmMultTrans>([&](FmMultTrans* d) {
              edit(d);
              d->BtCancel->click();
            }),
            kDialogCancelled);
  const TransferSettings defaults = TransferDefaults(kTransferWaveform);
  EXPECT_EQ(transferSettingsTable()[kTransferWaveform].newMode, defaults.newMode);
  EXPECT_EQ(transferSettingsTable()[kTransferWaveform].acqTimes, defaults.acqTimes);

  EXPECT_EQ(show<FmMultTrans>([&](FmMultTrans* d) {
              edit(d);
              d->BtOk->click();
            }),
            kDialogStart);
  const TransferSettings& s = transferSettingsTable()[kTransferWaveform];
  EXPECT_EQ(s.acqMode, kAcqSingle);
  EXPECT_EQ(s.acqTimes, 7);
  EXPECT_EQ(s.acqInterval, 12);
  EXPECT_EQ(s.newMode, kNewModeNew);
  EXPECT_EQ(s.multiple, kMultipleNo);
  EXPECT_EQ(transferState().lastDataKind, kTransferWaveform);

  bool windowChoices = true;
  show<FmMultTrans>([&](FmMultTrans* d) {
    d->OpTrans[0]->click();
    windowChoices =
        d->OpMultiple[0]->isEnabled() || d->OpMultiple[0]->isChecked() || d->OpMultiple[1]->isChecked();
    d->BtOk->click();
  });
  EXPECT_FALSE(windowChoices);
  EXPECT_EQ(transferState().dialogKind, kTransferScreen);
  EXPECT_EQ(transferState().lastDataKind, kTransferScreen);

  transferState().dialogKind = kTransferMeter;
  show<FmMultTrans>([](FmMultTrans* d) { d->BtOk->click(); });
  EXPECT_EQ(transferState().dialogKind, kTransferMeter);
  EXPECT_EQ(transferState().lastDataKind, kTransferScreen);
}

// A first start offers the data folder, "Session1" and the first type; a
// stored type is chosen where the kind's list has it, else the container.
TEST_F(TransferDialogTest, RecorderOffersTheStoredRecording) {
  zk::test::ScopedDataFolder data;
  RecReadSettings(root.filePath("none.ini"));
  struct Case {
    int16_t kind;
    QString stored;  // empty: the first start
    QStringList types;
    QString chosen;
  };
  const QStringList screens{"ZKF", "BMP", "PCX"};
  const QStringList waveforms{"ZKF", "CSV", "TXT", "BMP", "PCX"};
  const Case cases[] = {
      {kTransferWaveform, {}, waveforms, "ZKF"},
      {kTransferScreen, "/data/MOTOR1.CSV", screens, "ZKF"},
      {kTransferWaveform, "/data/MOTOR1.CSV", waveforms, "CSV"},
      {kTransferScreen, "/data/MOTOR1.PCX", screens, "PCX"},
  };
  for (const Case& c : cases) {
    if (!c.stored.isEmpty()) RecSetPath(c.stored);
    transferState().dialogKind = c.kind;
    QStringList types;
    QString chosen;
    QString folder;
    QString name;
    EXPECT_EQ(show<FmRec>([&](FmRec* d) {
                types = d->listedTypes();
                chosen = types.value(d->CbType->currentIndex());
                folder = d->TbPath->text();
                name = d->TbName->text();
                d->BtCancel->click();
              }),
              kDialogCancelled);
    EXPECT_EQ(types, c.types) << c.stored.toStdString();
    EXPECT_EQ(chosen, c.chosen) << c.stored.toStdString();
    EXPECT_EQ(folder, c.stored.isEmpty() ? data.path() + "/" : QString("/data/"));
    EXPECT_EQ(name, c.stored.isEmpty() ? QString("Session1") : QString("MOTOR1"));
  }
  EXPECT_EQ(recordingTarget().fileType, "PCX") << "Cancel keeps the recording as it was";
}

// Start checks the folder, the name and the recording's own folder in this
// order, each failure with its message and the dialog left open: an earlier
// recording is overwritten only when the user says so, a folder that cannot
// be made says why. Then the recording is kept and its folder is there.
TEST_F(TransferDialogTest, RecorderChecksBeforeItStarts) {
  transferState().dialogKind = kTransferWaveform;
  ASSERT_TRUE(QDir(root.path()).mkdir("MOTOR1"));
  QFile taken(root.filePath("taken"));
  ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
  taken.close();
  struct Step {
    QString folder;
    QString name;
    int16_t answer;
    std::vector<int32_t> asked;
  };
  const Step steps[] = {
      {root.filePath("missing"), "MOTOR1", kMsgNone, {14220}},
      {root.path(), "a/b", kMsgNone, {14210}},
      {root.path(), "..", kMsgNone, {14210}},
      {root.path(), "taken", kMsgNone, {13630}},
      {root.path(), "MOTOR1", kMsgNo, {14200}},
  };
  std::vector<std::vector<int32_t>> asked;
  std::vector<bool> open;
  const int16_t result = show<FmRec>([&](FmRec* d) {
    for (const Step& s : steps) {
      questions.clear();
      answer = s.answer;
      d->TbPath->setText(s.folder);
      d->TbName->setText(s.name);
      d->BtOk->click();
      asked.push_back(questions);
      open.push_back(d->isVisible());
    }
    questions.clear();
    answer = kMsgYes;
    d->TbPath->setText(" " + root.path() + " ");
    d->CbType->setCurrentIndex(static_cast<int>(d->listedTypes().indexOf("BMP")));
    d->BtOk->click();
  });
  for (size_t i = 0; i < std::size(steps); ++i) {
    EXPECT_EQ(asked.at(i), steps[i].asked) << i;
    EXPECT_TRUE(open.at(i)) << i;
  }
  EXPECT_EQ(questions, std::vector<int32_t>{14200});
  EXPECT_EQ(result, kDialogStart);
  EXPECT_EQ(recordingTarget().folder, root.path() + "/");
  EXPECT_EQ(recordingTarget().recordingName, "MOTOR1");
  EXPECT_EQ(recordingTarget().fileType, "BMP");

  questions.clear();
  show<FmRec>([&](FmRec* d) {
    d->TbName->setText("Run 2");
    d->BtOk->click();
  });
  EXPECT_TRUE(questions.empty());
  EXPECT_TRUE(QFileInfo(root.filePath("Run 2")).isDir());
}

// A folder typed without its root is taken inside the data folder, where
// the default recordings go, never inside whatever folder the program was
// started from.
TEST_F(TransferDialogTest, RecorderTakesARelativeFolderInsideTheDataFolder) {
  zk::test::ScopedDataFolder data;
  transferState().dialogKind = kTransferWaveform;
  ASSERT_TRUE(QDir(root.path()).mkdir("elsewhere"));
  ASSERT_TRUE(QDir(data.path()).mkdir("runs"));
  struct CurrentFolder {
    QString before = QDir::currentPath();
    ~CurrentFolder() { QDir::setCurrent(before); }
  } current;
  ASSERT_TRUE(QDir::setCurrent(root.path()));
  std::vector<int32_t> firstAsked;
  const int16_t result = show<FmRec>([&](FmRec* d) {
    d->TbName->setText("MOTOR2");
    d->TbPath->setText("elsewhere");  // a folder of the current folder only
    d->BtOk->click();
    firstAsked = questions;
    questions.clear();
    d->TbPath->setText(" runs ");
    d->BtOk->click();
  });
  EXPECT_EQ(firstAsked, std::vector<int32_t>{14220});
  EXPECT_EQ(result, kDialogStart);
  EXPECT_TRUE(questions.empty());
  EXPECT_EQ(recordingTarget().folder, data.path() + "/runs/");
  EXPECT_TRUE(QFileInfo(data.path() + "/runs/MOTOR2").isDir());
  EXPECT_FALSE(QFileInfo::exists(root.filePath("runs")));
  EXPECT_FALSE(QFileInfo::exists(root.filePath("elsewhere/MOTOR2")));
}

// The transfer dialog, for a recording the recorder dialog, then the fetch
// command of the kind; Cancel in the recorder starts nothing but keeps what
// the transfer dialog stored, and Close starts nothing.
TEST_F(TransferDialogTest, StartsTheTransferTheDialogsAgreeOn) {
  recordingTarget() = {root.path() + "/", "MOTOR1", "ZKF"};
  transferSettingsTable()[kTransferWaveform].newMode = kNewModeRecord;
  const auto start = [](FmMultTrans* d) { d->BtOk->click(); };

  onDialog<FmMultTrans>(start);
  onDialog<FmRec>([](FmRec* d) { d->BtCancel->click(); });
  MsgStartMultipleTransfer(kTransferWaveform);
  EXPECT_TRUE(started.isEmpty());
  EXPECT_EQ(transferState().dialogKind, kTransferWaveform);

  onDialog<FmMultTrans>(start);
  onDialog<FmRec>([](FmRec* d) { d->BtOk->click(); });
  MsgStartMultipleTransfer(kTransferKindFromWindow);
  EXPECT_EQ(started, QStringList{"waveforms"});
  EXPECT_TRUE(QFileInfo(root.filePath("MOTOR1")).isDir());

  started.clear();
  onDialog<FmMultTrans>([](FmMultTrans* d) {
    d->OpTrans[0]->click();
    d->BtOk->click();
  });
  MsgStartMultipleTransfer(kTransferWaveform);
  EXPECT_EQ(started, QStringList{"screens"});

  started.clear();
  onDialog<FmMultTrans>([](FmMultTrans* d) { d->BtClose->click(); });
  MsgStartMultipleTransfer(kTransferMeter);
  onDialog<FmMultTrans>(start);
  MsgStartMultipleTransfer(kTransferMeter);
  EXPECT_EQ(started, QStringList{"meter"});
  EXPECT_EQ(DialogStackTop(), nullptr);
}

}  // namespace
