// Fuzz target of File > Open in the whole program: the program started as
// zkdesk starts (wired, its main window up, no instrument), each input
// written as a file of the type its first byte chooses (open_types.h) and
// opened through the program's dispatch as File > Open opens a chosen file,
// every message box answered by a stand-in, since nobody answers them in a
// fuzz run. Beyond the sanitizers and the memory limits of the run:
// - a file that is not opened leaves no window, is not the current file
//   (nor named in the caption) nor the last name Save As proposes, and the
//   user is told why (an empty drawing is passed over without a word);
// - every window a file opened is shown in a frame of a size and place the
//   screen can show: not empty, within a few times the screen's area, and
//   not far off it;
// - no dialog is shown while the file opens (nobody would answer it);
// - every window closes, without a question, when the program is done with
//   the file.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "files/container/current_file.h"
#include "files/dispatch/open_by_ext.h"
#include "files/paths/last_path.h"
#include "files/texts/files_text_ids.h"
#include "main/main_hooks.h"
#include "main/mf_main.h"
#include "main/startup.h"
#include "main/tests/fuzz/open_types.h"
#include "main/wiring.h"
#include "services/core/errors/run_error.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/msgbox/message_box.h"
#include "windows/lifecycle/busy_scope.h"
#include "windows/lifecycle/form_records.h"
#include "windows/lifecycle/window_closing.h"
#include "windows/table/window_table.h"
#include "zktest/data_folder.h"
#include "zktest/private_user_folders.h"
#include "zktest/program_folder.h"

namespace {

using namespace zk;

// A failed check says which, so that a crash file comes with its finding.
void check(bool ok, const char* what, int line) {
  if (ok) return;
  std::fprintf(stderr, "open_file_fuzz.cpp:%d: %s does not hold\n", line, what);
  std::abort();
}
#define FUZZ_CHECK(ok) check((ok), #ok, __LINE__)

// How many times the screen's area a window's frame may take.
constexpr qint64 kScreensAreaMost = 16;

// The boxes of the current input: counted, and answered as a user who wants
// the file opened would (Yes to a question, else the answer that ends the
// box soonest).
int boxesShown = 0;
// Whether a box said that windows read before the damage stand.
bool toldWindowsStand = false;

int16_t answerBox(const MsgBoxRequest& request) {
  ++boxesShown;
  if (request.helpId == files_text::kWindowNotRead) toldWindowsStand = true;
  const int buttons = request.style & 7;
  if (buttons == (kMsgStyleYesNo & 7) || buttons == (kMsgStyleYesNoCancel & 7)) return kMsgYes;
  return MsgUnattendedAnswer(request.style);
}

// Nothing but the message boxes, answered above, asks the user while a
// file opens: a dialog shown then (Save As offered for a window read in
// part, for one) would wait for nobody, and is a finding.
class NoDialogs : public QObject {
 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      if (const auto* dialog = qobject_cast<QDialog*>(object)) {
        std::fprintf(stderr, "a dialog was shown while a file opened: %s\n",
                     qPrintable(dialog->windowTitle()));
        std::abort();
      }
    }
    return false;
  }
};

// The folders of this process's own (settings, data, the toolkit's, the
// inputs), headless and in the one locale the tests use; removed when the
// process ends.
struct Folders {
  Folders() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    FUZZ_CHECK(data.isValid() && inputs.isValid());
  }

  test::PrivateUserFolders user;
  test::ScopedDataFolder data;
  QTemporaryDir inputs;
};

// The program as zkdesk starts it.
struct Program {
  Program() {
    std::setlocale(LC_NUMERIC, "C");
    test::useProgramFolder();
    WireServices();
    msgBoxHooks().answer = answerBox;
    LifecycleHooks& life = lifecycleHooks();
    // No copy of the program runs beside this one, no logo is waited for,
    // and there is no instrument to connect to.
    life.otherInstanceRunning = [] { return false; };
    life.showLogo = [] { return kDialogAccepted; };
    life.instrConnectOrAsk = [](bool) {};
    window = std::make_unique<MfMain>();
    FUZZ_CHECK(ProjStartup(*window, {}, QStringLiteral(ZK_TEST_PROGRAM_DIR)) == kStartupRunning);
    app.installEventFilter(&noDialogs);
  }

  int argc = 1;
  char name[16] = "open_file_fuzz";
  char* argv[2] = {name, nullptr};
  QApplication app{argc, argv};
  std::unique_ptr<MfMain> window;
  NoDialogs noDialogs;
};

Folders& folders() {
  static Folders f;
  return f;
}

// Made at the first input and kept to the end of the process: the
// toolkit's objects of the process go before a static application would,
// and take it down with them.
Program& program() {
  folders();
  static Program* p = new Program;
  return *p;
}

// File > Open with this one file chosen: the command's busy state, the
// name taken as the last one, the dispatch, and a run-time failure that
// ends the command quietly.
int16_t openAsFileOpenDoes(const QString& path) {
  const BusyScope busy;
  FileSplitLastPath(path);
  try {
    return FileOpenByExt(path, true);
  } catch (const RunError&) {
    return 0;
  }
}

bool anyWindow() {
  for (int16_t n = 1; n <= kWindowCount; ++n) {
    if (WindowSlotUsed(n)) return true;
  }
  return false;
}

// A frame the screen can show: not empty, not many screens large, and not
// far off the screen (in the main window's area, which lies on it).
void checkFrame(const QMdiSubWindow& frame) {
  const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
  const QRect rect = frame.geometry();
  FUZZ_CHECK(rect.width() >= 1 && rect.height() >= 1);
  FUZZ_CHECK(qint64{rect.width()} * rect.height() <= kScreensAreaMost * screen.width() * screen.height());
  const QRect near(-screen.width(), -screen.height(), 3 * screen.width(), 3 * screen.height());
  FUZZ_CHECK(rect.intersects(near));
}

// What the program is left with once it is done with the file: every
// window closed without the question about changes, and the frames gone as
// the event loop lets them go.
void closeEverything() {
  for (int16_t n = 1; n <= kWindowCount; ++n) {
    if (!WindowSlotUsed(n)) continue;
    WindowModifiedSet(false, n);
    WindowClose(n);
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  FUZZ_CHECK(!anyWindow());
  ZkfSetCurrentFile(QString());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Program& p = program();
  QTemporaryDir& inputs = folders().inputs;
  if (size < 1) return 0;
  const QString type = QString::fromLatin1(zk::fuzz::kOpenTypes[data[0] % zk::fuzz::kOpenTypes.size()]);
  const QString name = QStringLiteral("input.") + type;
  const QString path = inputs.filePath(name);
  {
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(reinterpret_cast<const char*>(data + 1), static_cast<qint64>(size - 1)) ==
               static_cast<qint64>(size - 1));
  }

  boxesShown = 0;
  toldWindowsStand = false;
  const int16_t result = openAsFileOpenDoes(path);
  // The event loop goes on after the command: layouts, paints.
  QCoreApplication::processEvents();

  if (result == 0) {
    // A file refused as a whole leaves no window. One damaged after some
    // windows leaves those, each read whole and shown, and says so.
    FUZZ_CHECK(!anyWindow() || toldWindowsStand);
    for (int16_t n = 1; n <= kWindowCount; ++n) FUZZ_CHECK(!WindowSlotUsed(n) || WindowShownGet(n));
    FUZZ_CHECK(ZkfCurrentFileName().isEmpty());
    FUZZ_CHECK(!p.window->windowTitle().contains(name, Qt::CaseInsensitive));
    FUZZ_CHECK(FileLastPath().name.compare(name, Qt::CaseInsensitive) != 0);
    const bool emptyDrawing = size == 1 && type == QLatin1String("hgl");
    FUZZ_CHECK(boxesShown > 0 || emptyDrawing);
  }
  for (int16_t n = 1; n <= kWindowCount; ++n) {
    if (!WindowSlotUsed(n)) continue;
    const QMdiSubWindow* frame = WindowFrame(n);
    FUZZ_CHECK(frame != nullptr);
    checkFrame(*frame);
  }

  closeEverything();
  QFile::remove(path);
  return 0;
}
