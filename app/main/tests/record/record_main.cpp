// The record runner. Each case runs in a process of its own, started afresh:
//
//   record_runner --list                 the cases' names
//   record_runner --case NAME            its transcript on standard output
//   record_runner --reopen PATH          what a fresh start shows of a file
//   record_runner --again DATA           what a fresh start shows on a copy
//                                        of a data folder
//   record_runner --check NAME           runs it and compares it with its
//                                        committed transcript (a unified
//                                        diff when they differ)
//   record_runner --check-cases          every case has a transcript and
//                                        every transcript a case
//   record_runner --write [NAME...]      writes the transcripts anew (all
//                                        cases, several at once, when no
//                                        name is given) and names each
//                                        one that changed
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "main/app_context.h"
#include "main/startup.h"
#include "main/term_signal.h"
#include "main/tests/record/record_cases.h"
#include "main/tests/record/shown_windows.h"

namespace zk::record {
namespace {

// The longest a case may take, its fresh starts included.
constexpr int kCaseLimitMs = 280000;

void print(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
  std::fflush(stdout);
}

// The process ends here, with nothing torn down: the program's windows and
// threads stay as they are, as they would at a kill.
[[noreturn]] void endProcess(int status) {
  Program::leave();
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(status);
}

// What the process writes on standard error while it lives: passed on as
// it comes (a sanitizer's report of a crash must reach whoever runs the
// case) and kept for the transcript.
class StderrCapture {
 public:
  StderrCapture() {
    int ends[2];
    if (::pipe(ends) != 0) return;
    saved_ = ::dup(2);
    ::dup2(ends[1], 2);
    ::close(ends[1]);
    reader_ = std::thread([this, in = ends[0]] {
      char buffer[4096];
      for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n <= 0) break;
        if (::write(saved_, buffer, static_cast<std::size_t>(n)) < 0) {
        }
        const std::lock_guard<std::mutex> hold(mutex_);
        text_.append(buffer, static_cast<std::size_t>(n));
      }
      ::close(in);
    });
  }
  // What came so far; the capture ends.
  QString end() {
    if (saved_ < 0) return {};
    std::fflush(stderr);
    ::dup2(saved_, 2);
    reader_.join();
    const std::lock_guard<std::mutex> hold(mutex_);
    return QString::fromStdString(text_);
  }

 private:
  int saved_ = -1;
  std::thread reader_;
  std::mutex mutex_;
  std::string text_;
};

// The toolkit's own lines about what its headless platform cannot do, which
// a desktop's platform does: not the program's.
bool platformNoise(const QString& line) {
  return line == QStringLiteral("This plugin does not support propagateSizeHints()");
}

int runCase(const Case& c, int argc, char* argv[]) {
  auto* capture = new StderrCapture;
  // The system's requests to end reach the program as they reach zkdesk.
  TermSignalCatch();
  Program::prepare(c.start);
  auto* app = new QApplication(argc, argv);
  (void)app;
  Transcript transcript;
  transcript.line(QStringLiteral("# ") + c.name);
  transcript.line(QStringLiteral("# ") + c.origin);
  if (c.before) c.before();
  auto* program = new Program(transcript);
  auto* term = new TermSignalNotifier([] { ProjTerminate(); });
  (void)term;
  const int started = program->start(c.start);
  if (started != kStartupRunning) {
    transcript.line(QStringLiteral("start-up ended with status %1").arg(started));
  } else if (c.run) {
    c.run(*program);
  }
  if (ProjShutdownDone())
    transcript.line(QStringLiteral("the program ended with status %1").arg(appContext().endStatus));
  const QString errors = capture->end();
  for (const QString& line : errors.split(u'\n')) {
    if (!line.isEmpty() && !platformNoise(line)) transcript.line(QStringLiteral("standard error: ") + line);
  }
  if (c.after) c.after(*program);
  print(transcript.text());
  endProcess(0);
}

int reopen(const QString& path, int argc, char* argv[]) {
  Program::prepare({});
  auto* app = new QApplication(argc, argv);
  (void)app;
  Transcript transcript;
  auto* program = new Program(transcript);
  if (program->start({}) != -1) {
    print(QStringLiteral("the program did not start\n"));
    endProcess(0);
  }
  const QString copy = program->bring(path);
  OpenByTheMenu(*program, copy);
  for (const QString& line : WindowsShown(program->folder())) transcript.line(line);
  // The open's own line is the caller's.
  print(transcript.lines().mid(1).join(u'\n') + u'\n');
  endProcess(0);
}

int again(const QString& data, int argc, char* argv[]) {
  StartOptions options;
  options.dataFrom = data;
  Program::prepare(options);
  auto* app = new QApplication(argc, argv);
  (void)app;
  Transcript transcript;
  auto* program = new Program(transcript);
  if (program->start(options) != kStartupRunning)
    transcript.line(QStringLiteral("the program did not start"));
  for (const QString& line : WindowsShown(program->folder())) transcript.line(line);
  print(transcript.text());
  endProcess(0);
}

QString transcriptPath(const QString& name) { return QDir(TranscriptFolder()).filePath(name + ".txt"); }

// A case run as a child: its transcript, or why there is none.
struct Run {
  QString text;
  bool ok = false;
  QString errors;  // what the case wrote on standard error
};
Run runChild(const QString& name) {
  QProcess child;
  child.setProgram(QCoreApplication::applicationFilePath());
  child.setArguments({QStringLiteral("--case"), name});
  child.start();
  if (!child.waitForFinished(kCaseLimitMs)) {
    child.kill();
    child.waitForFinished();
    return {QStringLiteral("the case did not end within %1 s").arg(kCaseLimitMs / 1000), false,
            QString::fromUtf8(child.readAllStandardError())};
  }
  const QString text = QString::fromUtf8(child.readAllStandardOutput());
  const QString errors = QString::fromUtf8(child.readAllStandardError());
  if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
    return {text + QStringLiteral("the case ended with %1\n").arg(child.exitCode()), false, errors};
  }
  return {text, true, errors};
}

int check(const QString& name) {
  if (CaseNamed(name) == nullptr) {
    print(QStringLiteral("no case %1\n").arg(name));
    return 1;
  }
  const Run run = runChild(name);
  QFile committed(transcriptPath(name));
  const QString expected =
      committed.open(QIODevice::ReadOnly) ? QString::fromUtf8(committed.readAll()) : QString();
  if (run.ok && run.text == expected) return 0;
  // The difference, as a unified diff naming the case.
  QDir scratch(QDir::tempPath());
  const QString got =
      scratch.filePath(QStringLiteral("record-%1.txt").arg(QCoreApplication::applicationPid()));
  QFile out(got);
  if (out.open(QIODevice::WriteOnly)) out.write(run.text.toUtf8());
  out.close();
  QProcess diff;
  diff.setProcessChannelMode(QProcess::MergedChannels);
  diff.start(QStringLiteral("diff"),
             {QStringLiteral("-u"), QStringLiteral("--label"), name + QStringLiteral(" (committed)"),
              QStringLiteral("--label"), name + QStringLiteral(" (now)"),
              committed.exists() ? committed.fileName() : QStringLiteral("/dev/null"), got});
  diff.waitForFinished();
  print(QString::fromUtf8(diff.readAll()));
  QFile::remove(got);
  QStringList errors;
  for (const QString& line : run.errors.split(u'\n')) {
    if (!line.isEmpty() && !platformNoise(line)) errors << QStringLiteral("  ") + line;
  }
  if (!errors.isEmpty())
    print(QStringLiteral("What the case wrote on standard error:\n") + errors.join(u'\n') + u'\n');
  print(QStringLiteral("The transcript of %1 differs. A change that means to change it writes it anew "
                       "(tools/record.sh %1) and says why in its commit.\n")
            .arg(name));
  return 1;
}

QSet<QString> committedNames() {
  QSet<QString> names;
  QDirIterator it(TranscriptFolder(), {QStringLiteral("*.txt")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QString name = QDir(TranscriptFolder()).relativeFilePath(it.next());
    name.chop(4);
    names.insert(name);
  }
  return names;
}

int checkCases() {
  const QSet<QString> committed = committedNames();
  int missing = 0;
  QSet<QString> cases;
  for (const Case& c : AllCases()) {
    cases.insert(c.name);
    if (!committed.contains(c.name)) {
      print(QStringLiteral("the case %1 has no transcript\n").arg(c.name));
      ++missing;
    }
  }
  for (const QString& name : committed) {
    if (!cases.contains(name)) {
      print(QStringLiteral("the transcript %1 has no case\n").arg(name));
      ++missing;
    }
  }
  return missing == 0 ? 0 : 1;
}

int write(QStringList names) {
  const bool all = names.isEmpty();
  if (all) {
    for (const Case& c : AllCases()) names << c.name;
  }
  for (const QString& name : names) {
    if (CaseNamed(name) == nullptr) {
      print(QStringLiteral("no case %1\n").arg(name));
      return 1;
    }
  }
  // Several at once, each in its own process.
  const int parallel = std::max(1, QThread::idealThreadCount());
  std::deque<QString> waiting(names.begin(), names.end());
  int failed = 0;
  struct Running {
    QString name;
    std::unique_ptr<QProcess> process;
    QElapsedTimer took;
  };
  std::vector<std::pair<qint64, QString>> times;
  std::vector<Running> running;
  // What a rewrite did, so that none goes unseen: `changed`, `new` and
  // `removed` name the transcripts that are not as they were.
  QStringList changes;
  auto finish = [&](Running& r) {
    times.emplace_back(r.took.elapsed(), r.name);
    const QString text = QString::fromUtf8(r.process->readAllStandardOutput());
    const bool ok = r.process->exitStatus() == QProcess::NormalExit && r.process->exitCode() == 0;
    const QString path = transcriptPath(r.name);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    const bool existed = f.open(QIODevice::ReadOnly);
    const QByteArray before = existed ? f.readAll() : QByteArray();
    f.close();
    if (!existed) {
      changes << QStringLiteral("new      %1").arg(r.name);
    } else if (before != text.toUtf8()) {
      changes << QStringLiteral("changed  %1").arg(r.name);
    }
    if (f.open(QIODevice::WriteOnly)) f.write(text.toUtf8());
    if (!ok) {
      ++failed;
      print(QStringLiteral("%1: ended with %2\n").arg(r.name).arg(r.process->exitCode()));
    }
  };
  while (!waiting.empty() || !running.empty()) {
    while (!waiting.empty() && static_cast<int>(running.size()) < parallel) {
      Running r{waiting.front(), std::make_unique<QProcess>(), QElapsedTimer()};
      waiting.pop_front();
      r.process->setProgram(QCoreApplication::applicationFilePath());
      r.process->setArguments({QStringLiteral("--case"), r.name});
      r.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
      r.process->start();
      r.took.start();
      running.push_back(std::move(r));
    }
    for (auto it = running.begin(); it != running.end();) {
      if (it->process->waitForFinished(20)) {
        finish(*it);
        it = running.erase(it);
      } else {
        ++it;
      }
    }
  }
  if (all) {
    QSet<QString> cases(names.begin(), names.end());
    for (const QString& name : committedNames()) {
      if (!cases.contains(name) && QFile::remove(transcriptPath(name)))
        changes << QStringLiteral("removed  %1").arg(name);
    }
  }
  // Where the time goes: the longest cases.
  std::sort(times.rbegin(), times.rend());
  for (std::size_t i = 0; i < times.size() && i < 15; ++i)
    print(QStringLiteral("%1 s  %2\n").arg(times[i].first / 1000.0, 6, 'f', 1).arg(times[i].second));
  qint64 total = 0;
  for (const auto& [ms, name] : times) total += ms;
  print(QStringLiteral("%1 s of cases in all\n").arg(total / 1000));
  changes.sort();
  for (const QString& line : changes) print(line + u'\n');
  print(
      QStringLiteral("%1 transcripts written, %3 of them of cases that failed; %2 changed, new or removed\n")
          .arg(names.size())
          .arg(changes.size())
          .arg(failed));
  return failed == 0 ? 0 : 1;
}

}  // namespace
}  // namespace zk::record

int main(int argc, char* argv[]) {
  using namespace zk::record;
  const QStringList args = [&] {
    QStringList a;
    for (int i = 1; i < argc; ++i) a << QString::fromLocal8Bit(argv[i]);
    return a;
  }();
  const QString mode = args.value(0);
  if (mode == QStringLiteral("--case") && args.size() == 2) {
    const Case* c = CaseNamed(args[1]);
    if (c == nullptr) return 2;
    return runCase(*c, argc, argv);
  }
  if (mode == QStringLiteral("--reopen") && args.size() == 2) return reopen(args[1], argc, argv);
  if (mode == QStringLiteral("--again") && args.size() == 2) return again(args[1], argc, argv);
  // The modes below run no program of their own.
  QCoreApplication app(argc, argv);
  if (mode == QStringLiteral("--list")) {
    for (const Case& c : AllCases()) print(c.name + u'\n');
    return 0;
  }
  if (mode == QStringLiteral("--check") && args.size() == 2) return check(args[1]);
  if (mode == QStringLiteral("--check-cases")) return checkCases();
  if (mode == QStringLiteral("--write")) return write(args.mid(1));
  std::fputs(
      "usage: record_runner --list | --case NAME | --reopen PATH | --check NAME | --check-cases | "
      "--write [NAME...]\n",
      stderr);
  return 2;
}
