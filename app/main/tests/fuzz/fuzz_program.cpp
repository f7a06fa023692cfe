#include "main/tests/fuzz/fuzz_program.h"

#include <QApplication>
#include <QDialog>
#include <QRegularExpression>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "files/texts/files_text_ids.h"
#include "main/main_hooks.h"
#include "main/mf_main.h"
#include "main/startup.h"
#include "main/wiring.h"
#include "services/core/binding/library_binder.h"
#include "services/core/clock/clock.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/msgbox/message_box.h"
#include "windows/lifecycle/lifecycle_text_ids.h"
#include "windows/table/window_table.h"
#include "zktest/data_folder.h"
#include "zktest/private_user_folders.h"
#include "zktest/program_folder.h"

namespace zk::fuzz {
namespace {

// The texts that say a file cannot be opened, read or loaded at all.
bool saysNotOpened(int32_t text) {
  using namespace files_text;
  for (const TextId id :
       {kBmpNotRead, kPcxNotRead, kTableNotRead, kCurveNotRead, kContainerNotLoaded, kSheetNotLoaded})
    if (text == id) return true;
  return false;
}

// Whether a message tells the user that part of the file was lost, read
// from its text: the texts name what cannot be read in many words and
// with the file's name, but all in these.
bool tellsLoss(const MsgBoxRequest& request) {
  static const QRegularExpression loss(QStringLiteral(
      "cannot be (read|opened|loaded)|read in part|holds no|not a table|damaged|unknown|at most|skipped"));
  return request.helpId != files_text::kTableBadDate && loss.match(request.text).hasMatch();
}

BoxesShown boxesShown;

// The windows standing and shown.
int windowsShown() {
  int shown = 0;
  for (int16_t n = 1; n <= kWindowCount; ++n) shown += WindowSlotUsed(n) && WindowShownGet(n) ? 1 : 0;
  return shown;
}

// The place of the window a message names as the one that cannot be read:
// the message's last number (the file's name holds none).
int namedPlace(const QString& text) {
  static const QRegularExpression number(QStringLiteral("(\\d+)\\D*$"));
  const QRegularExpressionMatch match = number.match(text);
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Answered as a user who wants the file opened would: Yes to a question,
// but No to saving changes, else the answer that ends the box soonest.
int16_t answerBox(const MsgBoxRequest& request) {
  ++boxesShown.count;
  boxesShown.texts.append(request.text);
  if (tellsLoss(request)) boxesShown.lossTold = true;
  if (request.helpId == files_text::kWindowNotRead) {
    boxesShown.windowsStand = true;
    // Every window of the file before the one named stands, shown.
    const int place = namedPlace(request.text);
    if (place < 1 || place > windowsShown() + 1) boxesShown.wrongWindowNamed = true;
  }
  if (saysNotOpened(request.helpId)) boxesShown.fileNotOpened = true;
  if (request.helpId == files_text::kContainerEmpty) boxesShown.containerEmpty = true;
  if (request.helpId == lifecycle_text::kSaveOne || request.helpId == lifecycle_text::kSaveAll) {
    boxesShown.askedToSave = true;
    return kMsgNo;
  }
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

// The folders of the process's own (settings, data, the toolkit's, the
// inputs), headless and in the one locale the tests use.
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

struct Started {
  Started() {
    std::setlocale(LC_NUMERIC, "C");
    test::useProgramFolder();
    // The libraries of another build (one with a change to try) where a run
    // names their folder.
    if (const QByteArray other = qgetenv("ZK_FUZZ_PROGRAM_DIR"); !other.isEmpty())
      binding::setProgramFolder(other.toStdString());
    WireServices();
    msgBoxHooks().answer = answerBox;
    // One moment for every open, so that two opens of a file dated as it
    // opens show the same.
    clockHooks().now = [] { return QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)); };
    LifecycleHooks& life = lifecycleHooks();
    // No copy of the program runs beside this one, no logo is waited for,
    // and there is no instrument to connect to.
    life.otherInstanceRunning = [] { return false; };
    life.showLogo = [] { return kDialogAccepted; };
    life.instrConnectOrAsk = [](bool) {};
    window = std::make_unique<MfMain>();
    // Shown as zkdesk shows it, but never put on the screen: nothing is
    // painted, while every picture box still draws into its picture.
    window->setAttribute(Qt::WA_DontShowOnScreen);
    FUZZ_CHECK(ProjStartup(*window, {}, QStringLiteral(ZK_TEST_PROGRAM_DIR)) == kStartupRunning);
    // Nor is anything of it updated on the screen, the windows it takes in
    // after this neither: a window draws into its pictures, never in a
    // paint.
    window->setUpdatesEnabled(false);
    app.installEventFilter(&noDialogs);
  }

  Folders folders;
  int argc = 1;
  char name[16] = "open_file_fuzz";
  char* argv[2] = {name, nullptr};
  QApplication app{argc, argv};
  std::unique_ptr<MfMain> window;
  NoDialogs noDialogs;
};

}  // namespace

FuzzProgram& Program() {
  // Kept to the end of the process: the toolkit's objects of the process go
  // before a static application would, and take it down with them.
  static Started* started = new Started;
  static FuzzProgram program{*started->window, started->folders.inputs, boxesShown};
  return program;
}

void CheckFailed(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: %s does not hold\n", file, line, what);
  for (const QString& text : boxesShown.texts) std::fprintf(stderr, "  box: %s\n", qPrintable(text));
  std::abort();
}

}  // namespace zk::fuzz
