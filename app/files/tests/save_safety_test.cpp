// A save never costs the user the file that was there: killed in the
// middle, refused by a read-only file or folder, or cut short by a full
// disk, every writer (the documents', the settings', the reading log's)
// leaves the earlier file as it was and nothing beside it, says so and
// marks no window as saved; a file it replaces keeps its mode and a new one
// gets the umask's. The kill, the full disk and root's giving up its
// override of the permissions happen to a child: this test program run
// again with one of its disabled tests.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>

#include "files/container/zkf_save.h"
#include "files/curve/cur_save.h"
#include "files/paths/zk_file_object.h"
#include "files/pictures/picture_files.h"
#include "files/sheet/zks_save.h"
#include "files/table/table_export.h"
#include "files/tests/every_kind_fixture.h"
#include "files/texts/files_text_ids.h"
#include "meter/log/reading_log_writer.h"
#include "profile/profile.h"
#include "services/core/failure/failure_report.h"
#include "services/core/texts/lang.h"
#include "services/ui/progress/progress.h"
#include "zktest/failing_sync.h"
#include "zktest/file_mode.h"
#include "zktest/test_child.h"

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

QString childTest(const char* test) { return QStringLiteral("SaveSafetyTest.") + QLatin1String(test); }

// What is at a path, a link as a link: what a refused save must leave. A
// pipe is never opened (that would wait for a writer).
struct FileState {
  mode_t type = 0;  // 0: nothing there
  QString linkText;
  QByteArray bytes;  // of a regular file
  bool operator==(const FileState&) const = default;
};

FileState FileStateOf(const QString& path) {
  FileState state;
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return state;
  state.type = st.st_mode & S_IFMT;
  if (S_ISLNK(st.st_mode)) state.linkText = QFileInfo(path).symLinkTarget();
  if (S_ISREG(st.st_mode)) state.bytes = bytesOf(path);
  return state;
}

void PrintTo(const FileState& s, std::ostream* out) {
  *out << "type " << std::oct << s.type << std::dec << " link '" << s.linkText.toStdString() << "' bytes '"
       << s.bytes.left(40).toStdString() << "'";
}

// Opens a pipe for reading if a save still runs after a while: a save that
// waits for a reader of the pipe comes back then, and the test fails
// instead of hanging.
class PipeReaderIfWaiting {
 public:
  explicit PipeReaderIfWaiting(const QString& pipe)
      : thread_([this, name = QFile::encodeName(pipe)] {
          std::unique_lock lock(mutex_);
          if (done_.wait_for(lock, std::chrono::seconds(5), [this] { return finished_; })) return;
          reader_ = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
          waited_ = true;
        }) {}
  ~PipeReaderIfWaiting() {
    finish();
    if (reader_ >= 0) ::close(reader_);
  }
  // True when the save had to be given a reader.
  bool finish() {
    {
      const std::lock_guard lock(mutex_);
      finished_ = true;
    }
    done_.notify_all();
    if (thread_.joinable()) thread_.join();
    return waited_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  bool waited_ = false;
  int reader_ = -1;
  std::thread thread_;
};

// A settings value that outgrows a small limit.
const std::string kLongValue(2000, 'v');

class SaveSafetyTest : public EveryKindTest {
 protected:
  void expectChildPasses(const char* test) { test::ExpectTestChildPasses(childTest(test)); }

  struct Writer {
    const char* name;
    const char* file;
    std::vector<int16_t> windows;
    std::function<bool(const QString& path, const WindowList& list)> save;
    // Shows its own failure; the others tell their caller only.
    bool tells = true;
    // A file command saves the type: all documents but sheet and curve
    // files of their own, which only a container holds.
    bool command = true;
  };

  // The reading log, as logging starts it: a header for each reading.
  static bool startReadingLog(const QString& path, int16_t wave) {
    const WvRecord* record = WavRecord(WavTraceFirstRecord(WavWindowActiveTrace(wave)));
    const std::vector<const WvRecord*> readings(40, record);
    ZkrCreateLogOf(path, readings, false);
    const bool sound = ZkrCommitLog();
    ZkrCloseLog();
    return sound;
  }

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
         },
         true,
         false},
        {"curve",
         "curves.zkc",
         {wave, spectrum},
         [](const QString& path, const WindowList& list) {
           ZkFileObject file(kCurveFile);
           return CurSaveWindows(file.get(), path, list);
         },
         true,
         false},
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
        {"settings",
         "zkdesk.ini",
         {},
         [](const QString& path, const WindowList&) {
           return profile::writeString(QFile::encodeName(path).toStdString(), "Section", "Key", kLongValue);
         },
         false,
         false},
        {"reading log",
         "ZKD.ZKR",
         {},
         [wave](const QString& path, const WindowList&) { return startReadingLog(path, wave); },
         false,
         false},
    };
  }

  // The writer refused: it said so, the earlier file (if any) is as it was,
  // nothing else was left in the folder and its windows are still modified.
  void expectRefused(const Writer& w, const QString& folder, const QByteArray* earlier) {
    const QString path = folder + "/" + w.file;
    for (const int16_t n : w.windows) WindowModifiedSet(true, n);
    const std::size_t messages = box.requests().size();
    EXPECT_FALSE(w.save(path, listOf(w.windows))) << w.name;
    if (w.tells) {
      EXPECT_GT(box.requests().size(), messages) << w.name << ": the user is told";
    }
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

  // A file command that saves the writer's type asks before any writer
  // runs: a target it may not write gives back an empty path, so that
  // nothing counts as saved there, and one program failure box. A type no
  // file command saves is refused as unknown. Either way the target is
  // left as it was and its windows stay modified.
  void expectCommandRefuses(const Writer& w, const QString& target) {
    QStringList failures;
    ScopedHooks<FailureHooks> failureBox(failureHooks());
    failureBox->systemBox = [&failures](const QString&, const QString& text) { failures << text; };
    for (const int16_t n : w.windows) WindowModifiedSet(true, n);
    const FileState before = FileStateOf(target);
    const std::size_t messages = box.requests().size();
    QString path = target;
    const bool known =
        FileSaveByExt(path, kFileTypePicture | kFileTypeTable | kFileTypeDrawing, listOf(w.windows), false);
    EXPECT_EQ(known, w.command) << w.name;
    if (w.command) {
      EXPECT_TRUE(path.isEmpty()) << w.name;
      EXPECT_EQ(failures.size(), 1) << w.name;
      EXPECT_EQ(box.requests().size(), messages) << w.name;
    } else {
      EXPECT_EQ(failures, QStringList()) << w.name;
      ASSERT_EQ(box.requests().size(), messages + 1) << w.name;
      EXPECT_EQ(box.requests().back().text, LangText(files_text::kUnknownType)) << w.name;
    }
    EXPECT_EQ(FileStateOf(target), before) << w.name << ": the target as it was";
    for (const int16_t n : w.windows) EXPECT_TRUE(WindowIsModified(n)) << w.name;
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
  // What the killed child cannot remove lands in this test's folder.
  const QString childTemp = pathOf("child-temp");
  ASSERT_TRUE(QDir().mkpath(childTemp));
  env.insert(QStringLiteral("TMPDIR"), childTemp);
  test::StartTestChild(child, childTest("DISABLED_ChildSavesTheBenchAndWaitsHalfWay"), env);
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
    ASSERT_TRUE(test::DropPermissionOverride());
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
  // The file commands ask before any writer runs.
  for (const Writer& w : writers()) {
    // Only documents are saved by a file command.
    if (w.windows.empty()) continue;
    const QString target = folderFor("command", w) + "/" + w.file;
    writeEarlier(target);
    QFile::setPermissions(target, QFile::ReadOwner);
    expectCommandRefuses(w, target);
    EXPECT_EQ(bytesOf(target), kEarlier) << w.name;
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

TEST_F(SaveSafetyTest, AReplacedFileKeepsItsModeAndANewFileGetsTheUmasks) {
  const mode_t umaskBefore = ::umask(022);
  for (const Writer& w : writers()) {
    const QString folder = folderFor("mode", w);
    // A drawing is written only as a new file.
    if (!isDrawing(w)) {
      const QString path = folder + "/" + w.file;
      writeEarlier(path);
      ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0604), 0);
      EXPECT_TRUE(w.save(path, listOf(w.windows))) << w.name;
      EXPECT_NE(bytesOf(path), kEarlier) << w.name;
      EXPECT_EQ(test::FileModeOf(path), 0604u) << w.name << ": the mode the user gave the file";
    }
    const QString fresh = folder + "/new-" + w.file;
    EXPECT_TRUE(w.save(fresh, listOf(w.windows))) << w.name;
    EXPECT_EQ(test::FileModeOf(fresh), 0644u) << w.name << ": the mode the umask gives";
    EXPECT_EQ(othersIn(folder, w.file).filter(QStringLiteral(".tmp-")), QStringList()) << w.name;
  }
  ::umask(umaskBefore);
  for (const MsgBoxRequest& r : box.requests()) ADD_FAILURE() << r.text.toStdString();
}

// A save through a symbolic link means the file it leads to: the link stays
// and that file gets the new content. A link that leads nowhere, or into a
// folder that may not be written, is refused as an unwritable file is.
TEST_F(SaveSafetyTest, ASaveThroughALinkReplacesTheLinkedFileAndKeepsTheLink) {
  for (const Writer& w : writers()) {
    // A drawing is written only as a new file.
    if (isDrawing(w)) continue;
    const QString folder = folderFor("linked", w);
    const QString link = folder + "/" + w.file;
    const QString linked = folder + "/files/" + w.file;
    ASSERT_TRUE(QDir().mkpath(folder + "/files"));
    writeEarlier(linked);
    ASSERT_TRUE(QFile::link(QStringLiteral("files/") + w.file, link));
    EXPECT_TRUE(w.save(link, listOf(w.windows))) << w.name;
    EXPECT_TRUE(QFileInfo(link).isSymLink()) << w.name;
    EXPECT_NE(bytesOf(linked), kEarlier) << w.name;
    EXPECT_FALSE(bytesOf(linked).isEmpty()) << w.name;
    EXPECT_EQ(othersIn(folder + "/files", w.file), QStringList()) << w.name;

    const QString dangling = folderFor("dangling", w);
    ASSERT_TRUE(QFile::link(QStringLiteral("missing/") + w.file, dangling + "/" + w.file));
    expectRefused(w, dangling, nullptr);
    EXPECT_TRUE(QFileInfo(dangling + "/" + w.file).isSymLink()) << w.name;
    if (!w.windows.empty()) {
      expectCommandRefuses(w, dangling + "/" + w.file);
      EXPECT_EQ(othersIn(dangling, w.file), QStringList()) << w.name;
      EXPECT_FALSE(QFile::exists(dangling + "/" + w.file)) << w.name;
    }
  }
  expectChildPasses("DISABLED_ChildRefusesALinkIntoAReadOnlyFolder");
}

// The child of a link into a read-only folder: writers and file commands
// refuse it as they refuse the folder itself.
TEST_F(SaveSafetyTest, DISABLED_ChildRefusesALinkIntoAReadOnlyFolder) {
  if (geteuid() == 0) {
    ASSERT_TRUE(test::DropPermissionOverride());
  }
  for (const Writer& w : writers()) {
    if (isDrawing(w)) continue;
    const QString folder = folderFor("locked-link", w);
    ASSERT_TRUE(QDir().mkpath(folder + "/locked"));
    writeEarlier(folder + "/locked/" + w.file);
    ASSERT_TRUE(QFile::link(QStringLiteral("locked/") + w.file, folder + "/" + w.file));
    QFile::setPermissions(folder + "/locked", QFile::ReadOwner | QFile::ExeOwner);
    expectRefused(w, folder, &kEarlier);
    EXPECT_TRUE(QFileInfo(folder + "/" + w.file).isSymLink()) << w.name;
    if (!w.windows.empty()) {
      expectCommandRefuses(w, folder + "/" + w.file);
      EXPECT_EQ(bytesOf(folder + "/" + w.file), kEarlier) << w.name;
    }
    QFile::setPermissions(folder + "/locked", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
}

// Only bytes on the disk may take the earlier file's place: a replacement
// renamed before its bytes were committed is an empty or torn file after a
// power cut. A disk whose sync fails is a full disk to every writer.
TEST_F(SaveSafetyTest, AFileTheDiskCannotCommitLeavesEveryEarlierFileAndSaysSo) {
  for (const Writer& w : writers()) {
    // A drawing is written only as a new file.
    if (isDrawing(w)) continue;
    const QString folder = folderFor("sync", w);
    writeEarlier(folder + "/" + w.file);
    test::FailingSync failing(QFile::encodeName(folder).toStdString());
    expectRefused(w, folder, &kEarlier);
    EXPECT_GT(failing.failures(), 0) << w.name;
  }
}

// The child of a container whose first run fits on the disk and whose
// later runs do not.
TEST_F(SaveSafetyTest, DISABLED_ChildSavesAContainerWhoseLaterRunsDoNotFit) {
  const int16_t wave = waveformWindow({rampTrace(200)});
  const int16_t screen = pagesScreen(waveformWindow({rampTrace(300)}), 2);
  const int16_t spectrum = spectrumOf(wave);
  const std::vector<int16_t> windows{wave, screen, spectrum};
  // What the first run takes: a container of the waveform alone, with the
  // two more directory entries the whole list has.
  QString first = pathOf("first.zkf");
  ASSERT_TRUE(FileSaveByExt(first, 0, listOf({wave}), false));
  const qint64 fits = QFileInfo(first).size() + 2 * 16 + 64;
  QFile::remove(first);
  QString whole = pathOf("whole.zkf");
  ASSERT_TRUE(FileSaveByExt(whole, 0, listOf(windows), false));
  ASSERT_GT(QFileInfo(whole).size(), fits + 1024);
  QFile::remove(whole);

  // A folder of its own, so that what the save leaves behind is seen.
  const QString folder = pathOf("partial");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString target = folder + "/all.zkf";
  writeEarlier(target);
  for (const int16_t n : windows) WindowModifiedSet(true, n);
  const std::size_t messages = box.requests().size();
  ::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{static_cast<rlim_t>(fits), RLIM_INFINITY};
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  QString path = target;
  EXPECT_TRUE(FileSaveByExt(path, 0, listOf(windows), false));
  EXPECT_TRUE(path.isEmpty()) << "nothing counts as saved there";
  EXPECT_EQ(box.requests().size(), messages + 1) << "the failure is told once";
  EXPECT_EQ(bytesOf(target), kEarlier);
  EXPECT_EQ(othersIn(folder, "all.zkf"), QStringList());
  for (const int16_t n : windows) {
    EXPECT_TRUE(WindowIsModified(n));
    EXPECT_FALSE(WindowSavedInFile(n));
  }
}

TEST_F(SaveSafetyTest, AContainerThatCannotHoldEveryWindowLeavesTheEarlierFile) {
  expectChildPasses("DISABLED_ChildSavesAContainerWhoseLaterRunsDoNotFit");
}

// A pipe, or a socket, where the file should be is no document: every
// writer and every file command refuses it at once (nothing opens the pipe
// and waits for a reader), says so, and leaves it as it was.
TEST_F(SaveSafetyTest, ATargetThatIsNoRegularFileIsRefusedAtOnceAndLeftAsItWas) {
  const auto makePipe = [](const QString& path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0666) == 0;
  };
  std::vector<int> sockets;
  const auto makeSocket = [&sockets](const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (fd < 0 || std::size_t(name.size()) >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    sockets.push_back(fd);
    return ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  };
  const std::pair<const char*, std::function<bool(const QString&)>> kinds[] = {{"pipe", makePipe},
                                                                               {"socket", makeSocket}};
  for (const auto& [kind, make] : kinds) {
    for (const Writer& w : writers()) {
      // A drawing is written only as a new file. The settings are read
      // before they are written, as at every start: a pipe in the settings'
      // place is no target of a save.
      if (isDrawing(w) || (std::string_view(kind) == "pipe" && std::string_view(w.file) == "zkdesk.ini"))
        continue;
      // Short folder names: a socket's path has a small limit.
      const QString folder = pathOf(QStringLiteral("%1-%2").arg(QLatin1String(kind)).arg(w.file));
      ASSERT_TRUE(QDir().mkpath(folder));
      const QString target = folder + "/" + w.file;
      ASSERT_TRUE(make(target)) << kind << " " << w.name;
      const FileState before = FileStateOf(target);
      for (const int16_t n : w.windows) WindowModifiedSet(true, n);
      const std::size_t messages = box.requests().size();
      {
        PipeReaderIfWaiting reader(target);
        EXPECT_FALSE(w.save(target, listOf(w.windows))) << kind << " " << w.name;
        EXPECT_FALSE(reader.finish()) << kind << " " << w.name << ": the save waited for a reader";
      }
      if (w.tells) {
        EXPECT_GT(box.requests().size(), messages) << kind << " " << w.name << ": the user is told";
      }
      for (const int16_t n : w.windows) EXPECT_TRUE(WindowIsModified(n)) << kind << " " << w.name;
      if (!w.windows.empty()) {
        PipeReaderIfWaiting reader(target);
        expectCommandRefuses(w, target);
        EXPECT_FALSE(reader.finish()) << kind << " " << w.name << ": the command waited for a reader";
      }
      EXPECT_EQ(FileStateOf(target), before) << kind << " " << w.name;
      EXPECT_EQ(othersIn(folder, w.file), QStringList()) << kind << " " << w.name;
    }
  }
  for (const int fd : sockets) ::close(fd);
}

// Every name the file system takes can be saved by every writer, the
// longest too (255 bytes, in ASCII and in characters of two and three
// bytes): the temporary file beside it takes a name that fits.
TEST_F(SaveSafetyTest, EveryWriterSavesUnderANameOfTheLongestLength) {
  const auto nameOf = [](const QString& fill, const QString& file) {
    const QString ext = file.mid(file.lastIndexOf(u'.'));
    QString name;
    while (QFile::encodeName(name + fill + ext).size() <= 255) name += fill;
    // Made up to 255 bytes with plain letters.
    while (QFile::encodeName(name + ext).size() < 255) name += u'x';
    return name + ext;
  };
  for (const QString& fill : {QStringLiteral("a"), QStringLiteral("\u03A9"), QStringLiteral("\u65E5")}) {
    for (const Writer& w : writers()) {
      const QString folder = folderFor("long", w);
      const QString name = nameOf(fill, QLatin1String(w.file));
      ASSERT_EQ(QFile::encodeName(name).size(), 255) << w.name;
      const QString path = folder + "/" + name;
      // A drawing is written only as a new file; the others replace it too.
      for (int round = 0; round < (isDrawing(w) ? 1 : 2); ++round) {
        for (const int16_t n : w.windows) WindowModifiedSet(true, n);
        EXPECT_TRUE(w.save(path, listOf(w.windows))) << w.name << " " << name.toStdString();
        EXPECT_GT(QFileInfo(path).size(), 0) << w.name << " " << name.toStdString();
        EXPECT_EQ(othersIn(folder, name), QStringList()) << w.name << " " << name.toStdString();
      }
      QFile::remove(path);
    }
  }
  for (const MsgBoxRequest& r : box.requests()) ADD_FAILURE() << r.text.toStdString();
}

}  // namespace
}  // namespace zk::testing
