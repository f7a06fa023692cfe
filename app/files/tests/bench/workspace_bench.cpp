// Run by hand (configure a Release build with -DZK_BENCHMARKS=ON, build
// files_bench and start it): a workspace of every kind, as the round trip
// saves it, with four traces of 54000 points, saved into a container and
// opened again, each beside a plain write (with one fsync) and read of as
// many bytes; and each of its windows opened alone from a container of its
// own beside the same form of its kind opened empty at the same size.
// Prints the medians of several runs and their ratios; the goal is at most
// 2.
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

#include "files/tests/workspace_fixture.h"
#include "setup/views/mf_su.h"
#include "spectrum/form/mf_sp.h"
#include "waveform/document/waveform_form.h"
#include "windows/lifecycle/form_records.h"

namespace zk::testing {
namespace {

constexpr int kPoints = 54000;
constexpr int kRuns = 9;

// Each window alone costs a few milliseconds: more runs steady its median.
constexpr int kWindowRuns = 31;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The processor time of the program's threads: on a loaded machine it
// moves less than the time on the clock.
double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Clock and processor time from its making on.
class Stopwatch {
 public:
  double wall() const { return secondsSince(wall_); }
  double cpu() const { return cpuSeconds() - cpu_; }

 private:
  Clock::time_point wall_ = Clock::now();
  double cpu_ = cpuSeconds();
};

struct Times {
  std::vector<double> wall, cpu;
  void add(const Stopwatch& watch) {
    wall.push_back(watch.wall());
    cpu.push_back(watch.cpu());
  }
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::string loadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string line;
  std::getline(in, line);
  return line;
}

// What the user sees of the workspace's windows, in its order.
constexpr std::array<const char*, 8> kWindowNames{
    "waveform of 3 traces", "spectrum", "picture", "HPGL drawing",
    "screen of 3 pages",    "setup",    "trend",   "waveform of 1 trace"};

class WorkspaceBench : public WorkspaceTest {
 protected:
  // Three traces with cursors, a spectrum of one, a picture, a drawing and
  // a screen of pages, a setup, a trend window, and a fourth trace in a
  // window of its own.
  std::vector<int16_t> workspace() {
    const int16_t a = waveformWindow({rampTrace(kPoints), rampTrace(kPoints), rampTrace(kPoints)});
    WindowCursorsSet(true, a);
    std::vector<int16_t> all{a, spectrumOfActive(a)};
    for (const int16_t n : screens(a)) all.push_back(n);
    all.push_back(describedSetup());
    all.push_back(trendWindow());
    all.push_back(waveformWindow({rampTrace(kPoints)}));
    return all;
  }

  // The form of window n's kind made, put into the area at the size of n's
  // frame, shown and painted: what the window costs without its document.
  void timeEmptyForm(int16_t n, Times& times) {
    const QSize size = WindowFrame(n)->size();
    const int16_t kind = WindowKindOf(n);
    const Stopwatch watch;
    DocumentForm* form = nullptr;
    if (kind == kKindSpectrum) {
      form = new spectrum::MfSp;
    } else if (kind == kKindScreen) {
      form = new MfSc;
    } else if (kind == kKindSetup) {
      form = new MfSu;
    } else {
      form = new WaveformForm;
    }
    QMdiSubWindow* frame = area.addSubWindow(form);
    frame->resize(size);
    frame->show();
    QCoreApplication::processEvents();
    times.add(watch);
    delete frame;
  }
};

TEST_F(WorkspaceBench, SaveAndLoadAgainstPlainWriteAndRead) {
  const QString path = pathOf("bench.zkf");
  const QByteArray plainPath = QFile::encodeName(pathOf("plain.bin"));
  std::vector<double> save, write, read;
  Times load;
  qint64 bytes = 0;
  for (int run = 0; run < kRuns; ++run) {
    const std::vector<int16_t> windows = workspace();
    QString target = path;
    Clock::time_point start = Clock::now();
    ASSERT_TRUE(FileSaveByExt(target, 0, listOf(windows), false));
    save.push_back(secondsSince(start));
    bytes = QFileInfo(path).size();
    freshStart();

    const Stopwatch opening;
    ASSERT_EQ(FileOpenByExt(path, true), -1);
    load.add(opening);
    freshStart();

    const std::vector<char> buffer(static_cast<std::size_t>(bytes), 'x');
    start = Clock::now();
    const int out = ::open(plainPath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(out, 0);
    ASSERT_EQ(::write(out, buffer.data(), buffer.size()), static_cast<ssize_t>(buffer.size()));
    ASSERT_EQ(::fsync(out), 0);
    ::close(out);
    write.push_back(secondsSince(start));

    std::vector<char> in(buffer.size());
    start = Clock::now();
    const int from = ::open(plainPath.constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(from, 0);
    ASSERT_EQ(::read(from, in.data(), in.size()), static_cast<ssize_t>(in.size()));
    ::close(from);
    read.push_back(secondsSince(start));
  }
  std::printf("container of %lld bytes, median of %d runs (load average %s)\n", static_cast<long long>(bytes),
              kRuns, loadAverage().c_str());
  std::printf("save  %8.2f ms   plain write + fsync %8.2f ms   ratio %.2f\n", median(save) * 1e3,
              median(write) * 1e3, median(save) / median(write));
  std::printf("load  %8.2f ms   plain read          %8.2f ms   ratio %.2f   (processor time %.2f ms)\n",
              median(load.wall) * 1e3, median(read) * 1e3, median(load.wall) / median(read),
              median(load.cpu) * 1e3);
  for (const MsgBoxRequest& r : box.requests()) ADD_FAILURE() << r.text.toStdString();
}

TEST_F(WorkspaceBench, WindowsAgainstEmptyForms) {
  const std::vector<int16_t> windows = workspace();
  ASSERT_EQ(windows.size(), kWindowNames.size());
  std::vector<QString> paths;
  for (std::size_t i = 0; i < windows.size(); ++i) {
    paths.push_back(pathOf(QStringLiteral("one%1.zkf").arg(i)));
    QString target = paths.back();
    ASSERT_TRUE(FileSaveByExt(target, 0, listOf({windows[i]}), false)) << kWindowNames[i];
  }
  freshStart();
  std::vector<Times> loaded(windows.size()), empty(windows.size());
  for (int run = 0; run < kWindowRuns; ++run) {
    for (std::size_t i = 0; i < paths.size(); ++i) {
      const Stopwatch opening;
      ASSERT_EQ(FileOpenByExt(paths[i], true), -1) << kWindowNames[i];
      loaded[i].add(opening);
      const std::vector<int16_t> open = openWindows();
      ASSERT_EQ(open.size(), 1u) << kWindowNames[i];
      timeEmptyForm(open.front(), empty[i]);
      freshStart();
    }
  }
  std::printf("each window opened alone, median of %d runs (load average %s); processor time in brackets\n",
              kWindowRuns, loadAverage().c_str());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const Times& l = loaded[i];
    const Times& e = empty[i];
    std::printf("%-22s %7.2f (%6.2f) ms   empty form %6.2f (%5.2f) ms   ratio %5.2f (%5.2f)\n",
                kWindowNames[i], median(l.wall) * 1e3, median(l.cpu) * 1e3, median(e.wall) * 1e3,
                median(e.cpu) * 1e3, median(l.wall) / median(e.wall), median(l.cpu) / median(e.cpu));
  }
  for (const MsgBoxRequest& r : box.requests()) ADD_FAILURE() << r.text.toStdString();
}

}  // namespace
}  // namespace zk::testing
