// A save never costs the user the file that was there: killed in the
// middle, refused by a read-only file or folder, or cut short by a full
// disk, every writer leaves the earlier file as it was, says so and marks
// no window as saved. The kill and the full disk happen to a child: this
// test program run again with one of its disabled tests.
#include <linux/capability.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <cstdio>
#include <functional>

#include "files/container/zkf_save.h"
#include "files/curve/cur_save.h"
#include "files/paths/zk_file_object.h"
#include "files/pictures/picture_files.h"
#include "files/sheet/zks_save.h"
#include "files/table/table_export.h"
#include "files/tests/every_kind_fixture.h"
#include "services/core/failure/failure_report.h"
#include "services/ui/progress/progress.h"

namespace zk::testing {
namespace {

constexpr int16_t kCurveFile = 1;
constexpr int16_t kSheetFile = 2;
constexpr int kBenchPoints = 54000;
const char* const kTargetVariable = "ZK_TEST_SAVE_TARGET";
const QByteArray kEarlier = "earlier contents";
const QByteArray kWriting = "writing\n";

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The names in the folder besides `keep`: what a save left behind.
QStringList othersIn(const QString& folder, const QString& keep) {
  QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
  names.removeAll(keep);
  return names;
}

// This program again, running only the disabled test `test`.
void startChild(QProcess& child, const char* test, const QProcessEnvironment& env) {
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_also_run_disabled_tests"),
               QStringLiteral("--gtest_filter=SaveSafetyTest.") + QLatin1String(test)});
}

// Root without the capabilities that let it write what its permissions
// forbid.
bool dropPermissionOverride() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2] = {};
  if (::syscall(SYS_capget, &header, data) != 0) return false;
  for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
    data[cap / 32].effective &= ~(1u << (cap % 32));
    data[cap / 32].permitted &= ~(1u << (cap % 32));
  }
  return ::syscall(SYS_capset, &header, data) == 0;
}

class SaveSafetyTest : public EveryKindTest {
 protected:
  // A disabled test of this program run alone as a child passes.
  void expectChildPasses(const char* test) {
    QProcess child;
    startChild(child, test, QProcessEnvironment::systemEnvironment());
    ASSERT_TRUE(child.waitForStarted());
    ASSERT_TRUE(child.waitForFinished(240000));
    const QByteArray said = child.readAllStandardOutput();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << said.toStdString();
    EXPECT_TRUE(said.contains("[  PASSED  ] 1 test")) << said.toStdString();
  }

  struct Writer {
    const char* name;
    const char* file;
    std::vector<int16_t> windows;
    std::function<bool(const QString& path, const WindowList& list)> save;
  };

  // Every writer with windows of the kinds it takes, each large enough
  // that its file outgrows a small limit.
  std::vector<Writer> writers() {
    const int16_t wave = waveformWindow({rampTrace(4000), rampTrace(3000)});
    const int16_t spectrum = spectrumOf(wave);
    const int16_t screen = pagesScreen(wave, 2);
    const int16_t drawing = hpglScreen(600);
    const int16_t setup = setupWindow();
    return {
        {"container", "all.zkf", {wave, spectrum, screen, setup}, ZkfSave},
        {"sheet",
         "screens.zks",
         {screen, drawing, setup},
         [](const QString& path, const WindowList& list) {
           ZkFileObject file(kSheetFile);
           return ZksSave(file.get(), path, list);
         }},
        {"curve",
         "curves.zkc",
         {wave, spectrum},
         [](const QString& path, const WindowList& list) {
           ZkFileObject file(kCurveFile);
           return CurSaveWindows(file.get(), path, list);
         }},
        {"CSV table", "table.csv", {wave}, CsvSaveCsv},
        {"TXT table",
         "table.txt",
         {wave},
         [](const QString& path, const WindowList& list) {
           return CsvSaveTxt(path, list, TableMode::kSave);
         }},
        {"BMP",
         "shot.bmp",
         {wave},
         [](const QString& path, const WindowList& list) { return ImgSaveBmp(path, list, false); }},
        {"PCX",
         "shot.pcx",
         {wave},
         [](const QString& path, const WindowList& list) { return ImgSavePcx(path, list, false); }},
        {"HGL", "plot.hgl", {drawing}, ImgSaveHgl},
    };
  }

  // The writer refused: it said so, the earlier file (if any) is as it was,
  // nothing else was left in the folder and its windows are still modified.
  void expectRefused(const Writer& w, const QString& folder, const QByteArray* earlier) {
    const QString path = folder + "/" + w.file;
    for (const int16_t n : w.windows) WindowModifiedSet(true, n);
    const std::size_t messages = box.requests().size();
    EXPECT_FALSE(w.save(path, listOf(w.windows))) << w.name;
    EXPECT_GT(box.requests().size(), messages) << w.name << ": the user is told";
    if (earlier) {
      EXPECT_EQ(bytesOf(path), *earlier) << w.name;
    } else {
      EXPECT_FALSE(QFile::exists(path)) << w.name;
    }
    EXPECT_EQ(othersIn(folder, w.file), QStringList()) << w.name;
    for (const int16_t n : w.windows) {
      EXPECT_TRUE(WindowIsModified(n)) << w.name;
      EXPECT_FALSE(WindowSavedInFile(n)) << w.name;
    }
  }

  static bool isDrawing(const Writer& w) { return QLatin1String(w.file).endsWith(QLatin1String(".hgl")); }

  // A folder of the writer's own, so that what it leaves behind is seen.
  QString folderFor(const char* prefix, const Writer& w) {
    const QString folder =
        pathOf(QLatin1String(prefix) + "-" + QString::fromLatin1(w.name).replace(' ', '-'));
    EXPECT_TRUE(QDir().mkpath(folder));
    return folder;
  }

  void writeEarlier(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kEarlier);
  }

  // Four waveform windows of a trace of 54000 points each.
  std::vector<int16_t> benchWindows() {
    std::vector<int16_t> out;
    for (int i = 0; i < 4; ++i) {
      out.push_back(waveformWindow({rampTrace(kBenchPoints)}));
      const int16_t t = WavWindowActiveTrace(out.back());
      EXPECT_EQ(WavRecord(WavTraceFirstRecord(t))->points, kBenchPoints);
    }
    return out;
  }
};

// The child of the kill: saves the bench into the target and, half way
// through the writing, tells the parent and waits to be killed.
TEST_F(SaveSafetyTest, DISABLED_ChildSavesTheBenchAndWaitsHalfWay) {
  const QString target = qEnvironmentVariable(kTargetVariable);
  ASSERT_FALSE(target.isEmpty());
  const std::vector<int16_t> windows = benchWindows();
  progressHooks().remoteBar = []() -> ProgressBox* {
    const ProgressState& s = ProgressCurrent();
    if (s.active == kProgressCounting && s.done * 2 >= s.total && s.done > 0) {
      std::fwrite(kWriting.constData(), 1, std::size_t(kWriting.size()), stdout);
      std::fflush(stdout);
      for (;;) pause();
    }
    return nullptr;
  };
  QString path = target;
  FileSaveByExt(path, 0, listOf(windows), false);
  ADD_FAILURE() << "the save ended before it was half way";
}

TEST_F(SaveSafetyTest, AKillInTheMiddleOfASaveLeavesTheEarlierFileAndTheNextSaveWorks) {
  const QString target = pathOf("bench.zkf");
  QString path = target;
  ASSERT_TRUE(FileSaveByExt(path, 0, listOf({waveformWindow({rampTrace(500)})}), false));
  const QByteArray earlier = bytesOf(target);
  ASSERT_FALSE(earlier.isEmpty());

  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(kTargetVariable, target);
  startChild(child, "DISABLED_ChildSavesTheBenchAndWaitsHalfWay", env);
  ASSERT_TRUE(child.waitForStarted());
  QByteArray said;
  QElapsedTimer clock;
  clock.start();
  while (!said.contains(kWriting) && child.state() == QProcess::Running && clock.elapsed() < 120000) {
    child.waitForReadyRead(1000);
    said += child.readAllStandardOutput();
  }
  ASSERT_TRUE(said.contains(kWriting)) << said.toStdString();
  const QStringList during = othersIn(dir.path(), "bench.zkf");
  ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
  ASSERT_TRUE(child.waitForFinished(30000));
  EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
  EXPECT_FALSE(during.isEmpty()) << "the new file is written beside the target";

  EXPECT_EQ(bytesOf(target), earlier);
  closeAll();
  EXPECT_EQ(FileOpenByExt(target, true), -1);
  EXPECT_EQ(windowsOfKind(kKindWaveform).size(), 1u);

  // What the killed save left beside the target is not in the next one's way.
  closeAll();
  const std::vector<int16_t> windows = benchWindows();
  path = target;
  ASSERT_TRUE(FileSaveByExt(path, 0, listOf(windows), false));
  EXPECT_EQ(path, target);
  EXPECT_TRUE(WindowAllSaved());
  closeAll();
  EXPECT_EQ(FileOpenByExt(target, true), -1);
  EXPECT_EQ(windowsOfKind(kKindWaveform).size(), 4u);
  for (const MsgBoxRequest& r : box.requests()) ADD_FAILURE() << r.text.toStdString();
}

// The child of the read-only cases. Root obeys the permissions only once
// it gives up overriding them.
TEST_F(SaveSafetyTest, DISABLED_ChildRefusesEveryReadOnlyTarget) {
  if (geteuid() == 0) {
    ASSERT_TRUE(dropPermissionOverride());
  }
  for (const Writer& w : writers()) {
    const QString folder = folderFor("file", w);
    writeEarlier(folder + "/" + w.file);
    QFile::setPermissions(folder + "/" + w.file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    expectRefused(w, folder, &kEarlier);
  }
  for (Writer w : writers()) {
    // A new .HGL file is written only where none is: it gets a new name.
    const bool drawing = isDrawing(w);
    if (drawing) w.file = "new.hgl";
    const QString folder = folderFor("folder", w);
    if (!drawing) writeEarlier(folder + "/" + w.file);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    expectRefused(w, folder, drawing ? nullptr : &kEarlier);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  // The file commands ask before any writer runs: the path comes back
  // empty, so that nothing counts as saved there. The refusal is a
  // program failure box.
  QStringList failures;
  ScopedHooks<FailureHooks> failureBox(failureHooks());
  failureBox->systemBox = [&failures](const QString&, const QString& text) { failures << text; };
  for (const Writer& w : writers()) {
    const QString target = folderFor("command", w) + "/" + w.file;
    writeEarlier(target);
    QFile::setPermissions(target, QFile::ReadOwner);
    QString path = target;
    const qsizetype messages = box.requests().size() + failures.size();
    for (const int16_t n : w.windows) WindowModifiedSet(true, n);
    const bool typeKnown =
        FileSaveByExt(path, kFileTypePicture | kFileTypeTable | kFileTypeDrawing, listOf(w.windows), false);
    EXPECT_GT(qsizetype(box.requests().size()) + failures.size(), messages) << w.name;
    EXPECT_TRUE(!typeKnown || path.isEmpty()) << w.name;
    EXPECT_EQ(bytesOf(target), kEarlier) << w.name;
    for (const int16_t n : w.windows) EXPECT_TRUE(WindowIsModified(n)) << w.name;
  }
}

TEST_F(SaveSafetyTest, NoWriterReplacesAReadOnlyFileOrWritesIntoAReadOnlyFolder) {
  expectChildPasses("DISABLED_ChildRefusesEveryReadOnlyTarget");
}

// The child of the full disk: files may not grow past a few hundred bytes,
// so every writer meets EFBIG half way.
TEST_F(SaveSafetyTest, DISABLED_ChildMeetsAFullDiskWithEveryWriter) {
  std::vector<Writer> table = writers();
  for (const Writer& w : table) {
    const QString folder = folderFor("disk", w);
    // A drawing is written only as a new file.
    if (!isDrawing(w)) writeEarlier(folder + "/" + w.file);
  }
  ::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{512, RLIM_INFINITY};
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  for (const Writer& w : table) expectRefused(w, folderFor("disk", w), isDrawing(w) ? nullptr : &kEarlier);
}

TEST_F(SaveSafetyTest, AFullDiskLeavesEveryEarlierFileAndSaysSo) {
  expectChildPasses("DISABLED_ChildMeetsAFullDiskWithEveryWriter");
}

}  // namespace
}  // namespace zk::testing
