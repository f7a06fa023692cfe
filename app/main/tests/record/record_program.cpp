#include "main/tests/record/record_program.h"

#include <sys/prctl.h>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <typeinfo>

#include "files/dispatch/files_hooks.h"
#include "link/comm/link_hooks.h"
#include "link/dialogs/fm_connect.h"
#include "link/wait/line_wait.h"
#include "main/automation/automation_hooks.h"
#include "main/dde_commands.h"
#include "main/main_hooks.h"
#include "main/menu_tables.h"
#include "main/mf_main.h"
#include "main/startup.h"
#include "main/wiring.h"
#include "services/core/clock/clock.h"
#include "services/core/failure/failure_report.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/msgbox/message_box.h"
#include "windows/lifecycle/lifecycle_text_ids.h"
#include "zktest/private_user_folders.h"
#include "zktest/program_folder.h"

namespace zk::record {
namespace {

// The folders of the process's own; they go when it ends.
struct Folders {
  test::PrivateUserFolders user;
  QTemporaryDir data;
  QTemporaryDir runtime;
  QTemporaryDir files;
};
Folders* theFolders = nullptr;
Folders& folders() {
  if (theFolders == nullptr) theFolders = new Folders;
  return *theFolders;
}

// A session bus of the case's own: a message bus daemon that ends with the
// process, however the process ends (the runner leaves without tearing
// anything down, and a case that hangs is killed).
class CaseBus {
 public:
  CaseBus() {
    daemon_.setProgram(QStringLiteral("dbus-daemon"));
    daemon_.setArguments(
        {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    daemon_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    daemon_.start();
    if (!daemon_.waitForStarted(30000)) return;
    while (!daemon_.canReadLine() && daemon_.waitForReadyRead(30000)) {
    }
    address_ = QString::fromLocal8Bit(daemon_.readLine()).trimmed();
  }
  ~CaseBus() {
    daemon_.terminate();
    daemon_.waitForFinished(5000);
  }
  const QString& address() const { return address_; }
  qint64 processId() const { return daemon_.processId(); }

 private:
  QProcess daemon_;
  QString address_;
};
CaseBus* privateBus = nullptr;

// The settings every case starts from: the user's separators and date
// order, the window's place and size, so that nothing of the machine's
// shows.
constexpr char kFixedSettings[] =
    "[intl]\n"
    "sList=;\n"
    "sDecimal=.\n"
    "sShortDate=MM/dd/yy\n"
    "sTimeFormat=HH:mm:ss\n";

// The question after a lost line: "The connection to the ... is lost.
// Connect again?"
constexpr int32_t kConnectAgainQuestion = 12810;

// How long a dialog that was worked may stay open before it is closed again.
constexpr qint64 kDialogStaysMs = 10000;

// The moment every case starts at.
const QDateTime& startMoment() {
  static const QDateTime moment(QDate(2026, 12, 17), QTime(10, 0, 0));
  return moment;
}

StillClock* theClock = nullptr;
std::function<void(const QString&)> theMarker;
// Where the steady clock stands at the start: any moment well past 0.
constexpr int64_t kSteadyStart = 1000000;

// The menu on the way to `action` that the user cannot open; null when
// every menu from the menu bar down to it is enabled.
const QAction* disabledMenuOf(const QAction* action) {
  for (QObject* holder : action->associatedObjects()) {
    const auto* menu = qobject_cast<const QMenu*>(holder);
    if (menu == nullptr) continue;
    const QAction* opens = menu->menuAction();
    if (!opens->isEnabled()) return opens;
    if (const QAction* above = disabledMenuOf(opens)) return above;
  }
  return nullptr;
}

QString buttonName(int16_t button) {
  switch (button) {
    case kMsgOk:
      return QStringLiteral("OK");
    case kMsgCancel:
      return QStringLiteral("Cancel");
    case kMsgYes:
      return QStringLiteral("Yes");
    case kMsgNo:
      return QStringLiteral("No");
    default:
      return QStringLiteral("closed");
  }
}

}  // namespace

// The program's clock moves only by the pauses the program takes, each of
// which is also waited for: so what it places in time (a trend's readings,
// a window's date) falls on the same moment in every run, however long the
// rest took.
StillClock::StillClock() {
  theClock = this;
  ClockHooks& clock = clockHooks();
  clock.now = [] { return startMoment().addMSecs(theClock != nullptr ? theClock->ms() : 0); };
  clock.steadyMs = [] { return kSteadyStart + (theClock != nullptr ? theClock->ms() : 0); };
}

void MarkHeard(const QString& text) {
  if (theMarker) theMarker(text);
}

void SetHeardMarker(std::function<void(const QString&)> marker) { theMarker = std::move(marker); }

void Program::prepare(const StartOptions& options) {
  Folders& f = folders();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("LC_ALL", "C.UTF-8");
  qputenv("ZK_DATA_DIR", f.data.path().toUtf8());
  qputenv("XDG_RUNTIME_DIR", f.runtime.path().toUtf8());
  // Nobody answers there unless the case brings a bus of its own.
  if (options.privateBus) privateBus = new CaseBus;
  qputenv("DBUS_SESSION_BUS_ADDRESS", privateBus == nullptr
                                          ? ("unix:path=" + f.runtime.filePath("no-bus")).toUtf8()
                                          : privateBus->address().toUtf8());
  if (!options.dataFrom.isEmpty()) {
    for (const QFileInfo& file : QDir(options.dataFrom).entryInfoList(QDir::Files))
      QFile::copy(file.filePath(), QDir(f.data.path()).filePath(file.fileName()));
    return;
  }
  QFile settings(QDir(f.data.path()).filePath(QStringLiteral("zkdesk.ini")));
  if (settings.open(QIODevice::WriteOnly)) {
    settings.write(options.settings.toUtf8());
    settings.write(kFixedSettings);
  }
}

QString Program::busAddress() { return privateBus != nullptr ? privateBus->address() : QString(); }
qint64 Program::busProcess() { return privateBus != nullptr ? privateBus->processId() : 0; }

Program::Program(Transcript& transcript) : transcript_(transcript) {
  transcript_.nameFolder(folders().files.path(), QStringLiteral("<files>"));
  transcript_.nameFolder(folders().data.path(), QStringLiteral("<data>"));
  transcript_.nameFolder(folders().runtime.path(), QStringLiteral("<runtime>"));
  transcript_.nameFolder(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")), QStringLiteral("<config>"));
  transcript_.nameFolder(QStringLiteral(ZK_TEST_PROGRAM_DIR), QStringLiteral("<program>"));
}

Program::~Program() {
  qApp->removeEventFilter(this);
  theClock = nullptr;
}

QString Program::folder() const { return folders().files.path(); }
QString Program::dataFolder() { return folders().data.path(); }

void Program::leave() {
  delete privateBus;
  privateBus = nullptr;
  delete theFolders;
  theFolders = nullptr;
}

int Program::start(const StartOptions& options) {
  std::setlocale(LC_NUMERIC, "C");
  test::useProgramFolder();
  WireServices();
  MsgBoxHooks& boxes = msgBoxHooks();
  boxes.answer = [this](const MsgBoxRequest& r) { return answerBox(r.style, r.text, r.helpId); };
  boxes.showUnattended = [this](const MsgBoxRequest& r) {
    if (r.style == kMsgStyleWarning) ++warnings_;
    transcript_.line(QStringLiteral("box, not waited for: ") + r.text);
  };
  failureHooks().systemBox = [this](const QString& title, const QString& text) {
    transcript_.line(QStringLiteral("system box: ") + title + QStringLiteral(": ") + text);
  };
  FilesHooks& files = filesHooks();
  programsDialogs_ = files;
  files.openDialog = [this](const QString&, int16_t, const QString&, const QString&, const QString&) {
    QStringList paths;
    if (!opens_.empty()) {
      paths = opens_.front();
      opens_.pop_front();
    }
    return paths;
  };
  files.saveDialog = [this](const SaveDialogCall& call) {
    saveDialogShown_ = true;
    lastSaveName_ = call.name;
    lastSaveFilter_ = call.filter;
    QString path;
    if (!saves_.empty()) {
      path = saves_.front();
      saves_.pop_front();
    }
    return path;
  };
  LinkHooks& link = linkHooks();
  link.intervalSlice = [this](int32_t ms) {
    LinkWaitFor(ms);
    clock_.advance(ms);
  };
  link.sleepMs = [this](int32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    clock_.advance(ms);
  };
  LifecycleHooks& life = lifecycleHooks();
  // The logo's few seconds show nothing a transcript keeps.
  life.showLogo = [] { return kDialogAccepted; };
  if (!options.connectAtStart) life.instrConnectOrAsk = [](bool) {};
  life.instrConnectOrAsk = [connect = life.instrConnectOrAsk](bool atLastExit) {
    connect(atLastExit);
    MarkHeard(QStringLiteral("the connect returned"));
  };
  life.instrDisconnect = [disconnect = life.instrDisconnect](bool restore) {
    MarkHeard(QStringLiteral("the shut-down disconnects"));
    disconnect(restore);
  };
  AutomationHooks& automation = automationHooks();
  automation.execute = [execute = automation.execute](const QString& text) {
    const DdeOutcome outcome = execute(text);
    MarkHeard(QStringLiteral("the script's %1 returned: %2").arg(text).arg(outcome.status));
    return outcome;
  };
  automation.busGone = [gone = automation.busGone] {
    MarkHeard(QStringLiteral("the session bus has gone"));
    gone();
  };
  qApp->installEventFilter(this);
  auto* look = new QTimer(this);
  QObject::connect(look, &QTimer::timeout, this, &Program::lookForDialogs);
  look->start(250);
  window_ = std::make_unique<MfMain>();
  return ProjStartup(*window_, options.arguments, QStringLiteral(ZK_TEST_PROGRAM_DIR));
}

MfMain& Program::window() { return *window_; }

QString Program::bring(const QString& path) {
  const QString copy = QDir(folder()).filePath(QFileInfo(path).fileName());
  QFile::remove(copy);
  QFile::copy(path, copy);
  QFile file(copy);
  if (file.open(QIODevice::ReadWrite)) {
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.setFileTime(ClockNow(), QFileDevice::FileModificationTime);
  }
  return copy;
}

bool Program::click(const char* item) {
  QAction* action = window_->action(QString::fromLatin1(item));
  if (action == nullptr) {
    transcript_.line(QStringLiteral("no menu item ") + QString::fromLatin1(item));
    return false;
  }
  // The rules of the menu as it opens.
  window_->menuUpdateState();
  if (!action->isEnabled()) {
    transcript_.line(QStringLiteral("menu item disabled: ") + action->text().remove(u'&'));
    return false;
  }
  if (const QAction* menu = disabledMenuOf(action)) {
    transcript_.line(QStringLiteral("menu disabled: %1, so %2 cannot be reached")
                         .arg(menu->text().remove(u'&'), action->text().remove(u'&')));
    return false;
  }
  runCommand(action, action->text().remove(u'&'));
  return true;
}

bool Program::clickTool(Cmd cmd) {
  for (const ToolButton& button : ToolButtons()) {
    if (button.cmd != cmd) continue;
    QAction* action = window_->toolButton(button.number);
    window_->menuUpdateState();
    if (action == nullptr || !action->isEnabled()) {
      transcript_.line(QStringLiteral("tool button %1 disabled").arg(button.number));
      return false;
    }
    transcript_.line(QStringLiteral("tool button: ") + action->toolTip());
    runCommand(action, action->toolTip());
    return true;
  }
  transcript_.line(QStringLiteral("no tool button of command %1").arg(CommandName(cmd)));
  return false;
}

void Program::runCommand(QAction* action, const QString& name) {
  const int warnings = warnings_;
  action->trigger();
  MarkHeard(name +
            (warnings_ != warnings ? QStringLiteral(" returned: failed") : QStringLiteral(" returned")));
  settle();
}

void Program::settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

void Program::useTheProgramsFileDialogs() {
  FilesHooks& files = filesHooks();
  files.openDialog = programsDialogs_.openDialog;
  files.saveDialog = programsDialogs_.saveDialog;
}

void Program::openGives(const QStringList& paths) { opens_.push_back(paths); }
void Program::saveGives(const QString& path) {
  saves_.push_back(path);
  saveDialogShown_ = false;
}
void Program::onDialog(DialogAction action) { dialogs_.push_back(std::move(action)); }
void Program::answerNext(const QString& text, int16_t button) { answers_.push_back({text, button}); }

// As a user who wants to go on would: Yes to a question, but No to saving
// changes (the case saves what it means to save) and to connecting again,
// OK to the rest.
int16_t Program::answerBox(int16_t style, const QString& text, int32_t helpId) {
  if (style == kMsgStyleWarning) ++warnings_;
  int16_t button = kMsgOk;
  const int buttons = style & 7;
  if (buttons == (kMsgStyleYesNo & 7) || buttons == (kMsgStyleYesNoCancel & 7)) {
    button = helpId == lifecycle_text::kSaveOne || helpId == lifecycle_text::kSaveAll ? kMsgNo : kMsgYes;
    // Whether to connect again once the line was lost: what a connect
    // would then find depends on the system (another program may have the
    // line's device by then), so the case does not try.
    if (helpId == kConnectAgainQuestion) button = kMsgNo;
  }
  for (auto it = answers_.begin(); it != answers_.end(); ++it) {
    if (text.contains(it->text)) {
      button = it->button;
      answers_.erase(it);
      break;
    }
  }
  transcript_.line(QStringLiteral("box: ") + text + QStringLiteral(" [") + buttonName(button) +
                   QStringLiteral("]"));
  return button;
}

bool Program::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show) {
    if (auto* dialog = qobject_cast<QDialog*>(watched)) {
      QPointer<QDialog> shown(dialog);
      QTimer::singleShot(0, this, [this, shown] {
        if (shown != nullptr && shown->isVisible() && shown->isModal()) dialogShown(shown);
      });
    }
  }
  return false;
}

// A modal dialog that came up unseen (shown before the loop that would
// hear of it ran) is found here: nobody waits at a dialog for ever.
// One worked that stays open longer than any dialog takes to close is
// closed again.
void Program::lookForDialogs() {
  auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
  if (dialog == nullptr || !dialog->isVisible()) return;
  if (leftOpen_.contains(dialog)) return;
  const auto worked = worked_.constFind(dialog);
  if (worked == worked_.constEnd()) {
    dialogShown(dialog);
  } else if (dynamic_cast<FmConnect*>(dialog) == nullptr && worked->elapsed() > kDialogStaysMs) {
    transcript_.line(QStringLiteral("dialog ") + dialog->windowTitle() +
                     QStringLiteral(": still open, closed, nobody works it"));
    worked_[dialog].start();
    dialog->reject();
  }
}

void Program::dialogShown(QDialog* dialog) {
  if (worked_.contains(dialog)) return;
  worked_[dialog].start();
  QObject::connect(dialog, &QObject::destroyed, this, [this, dialog] { worked_.remove(dialog); });
  QObject::connect(dialog, &QDialog::finished, this, [this, dialog] { worked_.remove(dialog); });
  const QString title = dialog->windowTitle();
  // The connect box shows how the connect goes and closes itself.
  if (dynamic_cast<FmConnect*>(dialog) != nullptr) {
    transcript_.line(QStringLiteral("dialog ") + title + QStringLiteral(" shown"));
    return;
  }
  for (auto it = dialogs_.begin(); it != dialogs_.end(); ++it) {
    if (!it->matches(*dialog)) continue;
    const DialogAction action = *it;
    dialogs_.erase(it);
    if (action.leftOpen) {
      leftOpen_.insert(dialog);
      QObject::connect(dialog, &QObject::destroyed, this, [this, dialog] { leftOpen_.remove(dialog); });
      QObject::connect(dialog, &QDialog::finished, this, [this, dialog, title] {
        leftOpen_.remove(dialog);
        transcript_.line(QStringLiteral("dialog ") + title + QStringLiteral(": closed by the program"));
      });
    }
    transcript_.line(QStringLiteral("dialog ") + title + QStringLiteral(": ") + action.act(*dialog));
    return;
  }
  if (qEnvironmentVariableIsSet("ZK_RECORD_TRACE"))
    std::fprintf(stderr, "unworked dialog: %s\n", typeid(*dialog).name());
  transcript_.line(QStringLiteral("dialog ") + title + QStringLiteral(": closed, nobody works it"));
  dialog->reject();
}

}  // namespace zk::record
