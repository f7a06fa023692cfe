// The live cases: the program connected to a simulated instrument of each
// model the record covers, doing through the menus and through the bus
// what a user and a script do, with the line faults the instrument can be
// given and the ways the program can end during each transfer.
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <utility>

#include "link/comm/link_hooks.h"
#include "link/comm/link_state.h"
#include "main/end_request.h"
#include "main/main_hooks.h"
#include "main/mf_main.h"
#include "main/startup.h"
#include "main/tests/record/live_instrument.h"
#include "main/tests/record/record_cases.h"
#include "main/tests/record/shown_windows.h"
#include "meter/dialogs/fm_mt_sel.h"
#include "print/job/print_job.h"
#include "services/core/events/program_events.h"
#include "services/ui/printer/qt_printer.h"
#include "services/ui/status/ready_state.h"
#include "setup/dialogs/fm_su_sel_snd.h"
#include "setup/dialogs/memory_dialogs.h"
#include "transfer/dialogs/fm_mult_trans.h"
#include "transfer/replay/fm_rp_sel.h"
#include "windows/table/window_table.h"

namespace zk::record {
namespace {

std::unique_ptr<LiveInstrument> live;

struct Model {
  int16_t code;
  const char* name;  // in the cases' names
};
constexpr Model kM42{8, "m42"};
constexpr Model kM43{10, "m43"};
constexpr Model kP59B{23, "p59b"};
constexpr Model kP59C{24, "p59c"};
constexpr Model kR31C{26, "r31c"};
constexpr Model kModels[] = {kM42, kM43, kP59B, kP59C, kR31C};

// The settings of a copy that was connected to the model's instrument on
// COM1 when it last ended, so that it connects as it starts (at `rate`, or
// the instrument's own); a logging run takes `updates` readings a second
// apart.
// The instrument's own rate. A profile holds every memory's data, and each
// run of the runner lists every case, so it is made once per model.
int32_t ownRate(int16_t model) {
  static std::map<int16_t, int32_t> rates;
  auto it = rates.find(model);
  if (it == rates.end()) it = rates.emplace(model, sim::profileFor(model).rate).first;
  return it->second;
}

QString connectedSettings(const Model& m, int updates = 3, const QString& instrument = {}, int32_t rate = 0) {
  return QStringLiteral(
             "[Instrument]\nConnected=1\nComPort=Com1\nBaudRate=%1\n%3"
             "[Transfer]\nMeterAcqMode=Single\nMeterAcqTimes=%2\nMeterAcqInterval=1\n"
             "MeterNewMode=New\nMeterMultiple=Yes\n")
      .arg(rate != 0 ? rate : ownRate(m.code))
      .arg(updates)
      .arg(instrument);
}

Case liveCase(const Model& m, const QString& what, const QString& origin) {
  Case c;
  c.name = QStringLiteral("live/%1/%2").arg(QString::fromLatin1(m.name), what);
  c.origin = origin;
  c.start.settings = connectedSettings(m);
  c.start.connectAtStart = true;
  const int16_t model = m.code;
  c.before = [model] { live = std::make_unique<LiveInstrument>(model); };
  c.after = [](Program& program) {
    program.transcript().line(QStringLiteral("the instrument heard:"));
    Transcript::Indent in(program.transcript());
    for (const QString& line : live->heardLines()) program.transcript().line(line);
  };
  return c;
}

void tellConnection(Program& program) {
  program.transcript().line(linkState().connected ? QStringLiteral("connected")
                                                  : QStringLiteral("not connected"));
}

// The transfers a case runs through the menus and tool bar.
enum class Transfer { kScreen, kWaveformA, kWaveformAB, kSetups, kReadings, kSendSetups };

struct TransferCase {
  Transfer transfer;
  const char* name;
  const char* command;  // the instrument's command that carries its data
  // Where an ending cuts it: the command heard this often (a later
  // memory, trace or reading than the first).
  const char* cutAt;
  int cutNth;
  const char* script;  // the script's command that runs it; none: only the menus do
};
constexpr TransferCase kTransfers[] = {
    {Transfer::kScreen, "screen", "QP", "QP", 1, "Screen"},
    {Transfer::kWaveformA, "waveform-a", "QW", "QW", 1, "Waveform A"},
    {Transfer::kWaveformAB, "waveform-ab", "QW", "QW", 2, "Waveform A,B"},
    {Transfer::kSetups, "setups", "QS", "RS", 2, nullptr},
    {Transfer::kReadings, "readings", "QM", "QM", 4, "Reading 1,2"},
};
constexpr TransferCase kSendSetups{Transfer::kSendSetups, "send-setups", "PS", "PS", 2, nullptr};

void chooseAll(Program& program) {
  // The transfer's settings as the settings file gave them.
  program.onDialog({[](QDialog& d) { return dynamic_cast<FmMultTrans*>(&d) != nullptr; },
                    [](QDialog& d) {
                      dynamic_cast<FmMultTrans&>(d).BtOk->click();
                      return QStringLiteral("OK");
                    }});
  program.onDialog({[](QDialog& d) { return dynamic_cast<FmMtSel*>(&d) != nullptr; },
                    [](QDialog& d) {
                      auto& form = dynamic_cast<FmMtSel&>(d);
                      form.BtAll->click();
                      form.BtOk->click();
                      return QStringLiteral("All, OK");
                    }});
  program.onDialog({[](QDialog& d) { return dynamic_cast<FmSuSelDsp*>(&d) != nullptr; },
                    [](QDialog& d) {
                      auto& form = dynamic_cast<FmSuSelDsp&>(d);
                      form.BtAll->click();
                      form.BtOk->click();
                      return QStringLiteral("All, OK");
                    }});
}

// What each logging update changed on the windows: the rows drawn anew.
class UpdateWatch {
 public:
  explicit UpdateWatch(Program& program) : program_(program) {
    QObject::connect(&programEvents(), &ProgramEvents::loggingUpdatesCounted, &listener_,
                     [this](int32_t updates) { seen(updates); });
  }

 private:
  void seen(int32_t updates) {
    QStringList changed;
    for (int16_t n = 1; n <= kWindowCount; ++n) {
      if (!WindowSlotUsed(n)) continue;
      const QStringList now = WindowRows(n);
      QStringList& before = rows_[n];
      for (const QString& row : now) {
        if (!before.contains(row)) changed << QStringLiteral("window %1 %2").arg(n).arg(row);
      }
      before = now;
    }
    if (changed.isEmpty()) return;
    Transcript& t = program_.transcript();
    t.line(QStringLiteral("update %1:").arg(updates));
    Transcript::Indent in(t);
    for (const QString& line : changed) t.line(line);
  }

  Program& program_;
  QObject listener_;
  std::map<int16_t, QStringList> rows_;
};

void run(Program& program, Transfer transfer) {
  switch (transfer) {
    case Transfer::kScreen:
      program.clickTool(Cmd::kActualScreen);
      break;
    case Transfer::kWaveformA:
      program.clickTool(Cmd::kReadInputA);
      break;
    case Transfer::kWaveformAB:
      program.clickTool(Cmd::kReadInputsAB);
      break;
    case Transfer::kSetups:
      chooseAll(program);
      program.click("MnInstrDispSu");
      break;
    case Transfer::kReadings: {
      chooseAll(program);
      UpdateWatch watch(program);
      program.click("MnInstrDispMt");
      break;
    }
    case Transfer::kSendSetups:
      // The memories' setups fetched first, then each sent back to its
      // memory.
      chooseAll(program);
      program.click("MnInstrDispSu");
      program.onDialog({[](QDialog& d) { return dynamic_cast<FmSuSelSnd*>(&d) != nullptr; },
                        [](QDialog& d) {
                          auto& form = dynamic_cast<FmSuSelSnd&>(d);
                          for (QCheckBox* row : form.cbSetup) {
                            if (row->isVisible() && row->isEnabled()) row->setChecked(true);
                          }
                          form.BtOk->click();
                          return QStringLiteral("every setup ticked, OK");
                        }});
      program.click("MnInstrSendSu");
      break;
  }
}

// The program ends as a user ends it, unless it has already.
void exitByTheMenu(Program& program) {
  if (!ProjShutdownDone()) program.click("MnFileExit");
}

// The scripts sent and not yet answered.
int scriptsWaiting = 0;

// The program runs its event loop until it has ended, or has stood ready
// with nothing open, no script waiting and no ending pending for a second
// (an ending it let pass), or `ms` passed. A script's command is not
// marked busy, so the program looks ready while one runs; a script not
// yet answered, or an ending that waits for its command to return, is
// therefore no idleness.
void untilEnded(int ms) {
  if (ProjShutdownDone()) return;
  QTimer limit;
  QEventLoop loop;
  QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
  QTimer poll;
  int idlePolls = 0;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&loop, &idlePolls] {
    if (ProjShutdownDone()) loop.quit();
    const bool idle = StatIsReady() && QApplication::activeModalWidget() == nullptr && scriptsWaiting == 0 &&
                      !ProjEndPending();
    idlePolls = idle ? idlePolls + 1 : 0;
    if (idlePolls >= 50) loop.quit();
  });
  limit.start(ms);
  poll.start(20);
  loop.exec();
}

Case menuCase(const Model& m, const TransferCase& tc) {
  Case c = liveCase(m, QString::fromLatin1(tc.name),
                    QStringLiteral("the %1 through the menus, what stands saved as each type, File > Exit")
                        .arg(QString::fromLatin1(tc.name)));
  const Transfer transfer = tc.transfer;
  c.run = [transfer](Program& program) {
    tellConnection(program);
    run(program, transfer);
    RecordWhatStands(program, QStringLiteral("saved"), {});
    exitByTheMenu(program);
  };
  return c;
}

void addMenuCases(std::vector<Case>& cases) {
  for (const Model& m : kModels) {
    for (const TransferCase& tc : kTransfers) cases.push_back(menuCase(m, tc));
  }
}

// -- Line faults --------------------------------------------------------------

// How a transfer's reply carries its data, and so where a fault inside it
// lands: a reading's line, binary blocks (a screen's handed out one by one
// on request), a setup's items.
enum class Reply { kLine, kBlocks, kItems };

Reply replyOf(Transfer transfer) {
  switch (transfer) {
    case Transfer::kReadings:
      return Reply::kLine;
    case Transfer::kSetups:
    case Transfer::kSendSetups:
      return Reply::kItems;
    default:
      return Reply::kBlocks;
  }
}

// How far into the reply a fault inside it lands: past a reading's sign and
// first digits, past a block's or a setup's head into its data.
int insideAt(Reply reply) { return reply == Reply::kLine ? 8 : 40; }

struct FaultCase {
  const char* name;
  sim::Fault (*make)(Reply reply);
  // What the case does to the transfer: its heading says where the fault
  // lands.
  QString (*what)(Transfer transfer);
};

sim::Fault hangUpBeforeAck(Reply) {
  sim::Fault f;
  f.hangUp = true;
  return f;
}
sim::Fault hangUpAfterAck(Reply) {
  sim::Fault f;
  f.hangUp = true;
  f.stallAfter = 0;
  return f;
}
sim::Fault hangUpInside(Reply reply) {
  sim::Fault f;
  f.hangUp = true;
  f.stallAfter = insideAt(reply);
  return f;
}
sim::Fault garbledAck(Reply) {
  sim::Fault f;
  f.ack = "x\r";
  return f;
}
sim::Fault garbledReply(Reply reply) {
  sim::Fault f;
  switch (reply) {
    case Reply::kLine:
      f.lastByte = 'x';
      break;
    case Reply::kBlocks:
      f.block = 0;
      f.badChecksum = true;
      break;
    case Reply::kItems:
      f.item = 0;
      f.badItemChecksum = true;
      break;
  }
  return f;
}
sim::Fault silence(Reply) {
  sim::Fault f;
  f.silent = true;
  return f;
}
// Within the fault cases' short time-out.
sim::Fault slowAnswer(Reply reply) {
  sim::Fault f;
  f.stallAfter = insideAt(reply);
  f.stallFor = std::chrono::milliseconds(1000);
  return f;
}

// Where inside the reply a fault lands (insideTheReply), as the heading
// says it.
QString insideTheData(Transfer transfer) {
  const Reply reply = replyOf(transfer);
  switch (reply) {
    case Reply::kLine:
      return QStringLiteral("%1 bytes into the reading's line").arg(insideAt(reply));
    case Reply::kBlocks:
      return QStringLiteral("%1 bytes into its %2 block")
          .arg(insideAt(reply))
          .arg(transfer == Transfer::kScreen ? QStringLiteral("second") : QStringLiteral("first"));
    case Reply::kItems:
      return QStringLiteral("%1 bytes into the setup's data").arg(insideAt(reply));
  }
  return {};
}

// The screen's reply is its length alone; its data comes in blocks the
// program asks for one by one. A pause or a hang-up meant inside the reply
// lands in the second block there, where the transfer is under way.
sim::Fault insideTheReply(const TransferCase& transfer, sim::Fault fault) {
  if (transfer.transfer == Transfer::kScreen && fault.stallAfter > 0) fault.block = 1;
  return fault;
}

constexpr FaultCase kFaults[] = {
    {"hang-up-before-the-acknowledge", hangUpBeforeAck,
     [](Transfer) { return QStringLiteral("the line hung up before the acknowledge"); }},
    {"hang-up-after-the-acknowledge", hangUpAfterAck,
     [](Transfer) { return QStringLiteral("the line hung up right after the acknowledge"); }},
    {"hang-up-inside-the-reply", hangUpInside,
     [](Transfer t) { return QStringLiteral("the line hung up %1").arg(insideTheData(t)); }},
    {"garbled-acknowledge", garbledAck, [](Transfer) { return QStringLiteral("a garbled acknowledge"); }},
    {"garbled-reply", garbledReply,
     [](Transfer t) {
       switch (replyOf(t)) {
         case Reply::kLine:
           return QStringLiteral("a garbled reply (the reading's line ends in x for its CR)");
         case Reply::kBlocks:
           return QStringLiteral("a garbled reply (its first block's checksum off by one)");
         case Reply::kItems:
           return QStringLiteral("a garbled reply (the setup's first item's checksum off by one)");
       }
       return QString();
     }},
    {"silence", silence, [](Transfer) { return QStringLiteral("no answer at all"); }},
    {"slow-answer", slowAnswer,
     [](Transfer t) { return QStringLiteral("the reply pauses 1 s %1").arg(insideTheData(t)); }},
};

void addFaultCases(std::vector<Case>& cases) {
  for (const TransferCase& tc : kTransfers) {
    for (const FaultCase& fc : kFaults) {
      Case c = liveCase(
          kP59B,
          QStringLiteral("faults/%1/%2").arg(QString::fromLatin1(tc.name), QString::fromLatin1(fc.name)),
          QStringLiteral("the %1 through the menus while %2, then File > Exit")
              .arg(QString::fromLatin1(tc.name), fc.what(tc.transfer)));
      const TransferCase transfer = tc;
      const FaultCase fault = fc;
      c.run = [transfer, fault](Program& program) {
        tellConnection(program);
        // Time-outs shorter than the defaults, as the settings file can set
        // them, so that a silent instrument's case takes seconds, not
        // minutes; set once connected, so that the connect on a loaded
        // machine does not meet them.
        LinkState& link = linkState();
        link.shortTimeout = 2000;
        link.mediumTimeout = 3000;
        link.longTimeout = 4000;
        live->sim().setFault(transfer.command,
                             insideTheReply(transfer, fault.make(replyOf(transfer.transfer))));
        run(program, transfer.transfer);
        // What the program asks once it is ready again (to connect again).
        untilEnded(20000);
        for (const QString& line : WindowsShown(program.folder())) program.transcript().line(line);
        exitByTheMenu(program);
      };
      cases.push_back(std::move(c));
    }
  }
}

// A transfer that failed leaves the instrument as it found it: the same
// transfer again finds it so, and so does File > Exit.
void addFaultThenAgainCases(std::vector<Case>& cases) {
  for (const TransferCase& tc : kTransfers) {
    if (tc.transfer != Transfer::kWaveformAB && tc.transfer != Transfer::kScreen) continue;
    Case c = liveCase(
        kP59B, QStringLiteral("faults/%1/garbled-reply-then-again").arg(QString::fromLatin1(tc.name)),
        QStringLiteral("the %1 through the menus with a garbled reply, the %1 again, then File > Exit")
            .arg(QString::fromLatin1(tc.name)));
    const TransferCase transfer = tc;
    c.run = [transfer](Program& program) {
      tellConnection(program);
      // The screen's data comes in blocks on request; the first is garbled
      // each time it is asked for.
      sim::Fault garbled = garbledReply(Reply::kBlocks);
      if (transfer.transfer == Transfer::kScreen) garbled.failTimes = 3;
      live->sim().setFault(transfer.command, garbled);
      run(program, transfer.transfer);
      untilEnded(20000);
      program.transcript().line(QStringLiteral("again:"));
      run(program, transfer.transfer);
      untilEnded(20000);
      for (const QString& line : WindowsShown(program.folder())) program.transcript().line(line);
      exitByTheMenu(program);
    };
    cases.push_back(std::move(c));
  }
  // The line goes as the second of a screen's blocks on request is asked
  // for.
  Case c =
      liveCase(kP59B, QStringLiteral("faults/screen/hang-up-at-a-later-block"),
               QStringLiteral("the screen through the menus while the line hung up at the request of its "
                              "second block, then File > Exit"));
  c.run = [](Program& program) {
    tellConnection(program);
    sim::Fault gone;
    gone.hangUp = true;
    gone.block = 1;
    live->sim().setFault("QP", gone);
    run(program, Transfer::kScreen);
    untilEnded(20000);
    for (const QString& line : WindowsShown(program.folder())) program.transcript().line(line);
    exitByTheMenu(program);
  };
  cases.push_back(std::move(c));
}

// Faults in the data a user keeps: a memory's setup fetched into its
// window (the second memory of Display Setup's all, after its recall) and a
// logging run's second update, each garbled; and each again with SIGTERM
// as the instrument hears the garbled fetch's query.
void addKeptDataFaultCases(std::vector<Case>& cases) {
  struct KeptCase {
    Transfer transfer;
    const char* name;
    const char* what;
    const char* before;  // the command the garbled query follows
    int beforeNth;
    const char* query;
  };
  constexpr KeptCase kKept[] = {
      {Transfer::kSetups, "setups/garbled-memory",
       "the setups through the menus while the second memory's setup, fetched after its recall, comes "
       "garbled (its first item's checksum off by one)",
       "RS", 2, "QS"},
      {Transfer::kReadings, "readings/garbled-update",
       "a logging run through the menus while its second update comes garbled (the reading's line ends "
       "in x for its CR)",
       "QM", 2, "QM"},
  };
  for (const KeptCase& k : kKept) {
    for (const bool signal : {false, true}) {
      Case c = liveCase(
          kP59B,
          QStringLiteral("faults/%1%2")
              .arg(QString::fromLatin1(k.name), signal ? QStringLiteral("-sigterm") : QString()),
          QStringLiteral("%1%2, then File > Exit")
              .arg(QString::fromLatin1(k.what),
                   signal ? QStringLiteral("; SIGTERM as the instrument hears that query") : QString()));
      const KeptCase kept = k;
      c.run = [kept, signal](Program& program) {
        tellConnection(program);
        const sim::Fault garbled = garbledReply(replyOf(kept.transfer));
        Program* p = &program;
        auto sigterm = [p] {
          p->transcript().line(QStringLiteral("SIGTERM"));
          ::kill(::getpid(), SIGTERM);
        };
        const bool sameWord = std::string_view(kept.before) == kept.query;
        // A handler is not replaced while it runs: the query of the same
        // word as the one before it is counted from the start.
        if (signal && sameWord) live->onHeard(kept.query, kept.beforeNth + 1, sigterm);
        live->onHeard(kept.before, kept.beforeNth, [kept, garbled, signal, sameWord, sigterm] {
          live->faultOn(kept.query, 1, garbled);
          if (signal && !sameWord) live->onHeard(kept.query, 1, sigterm);
        });
        run(program, kept.transfer);
        untilEnded(20000);
        if (ProjShutdownDone()) return;
        for (const QString& line : WindowsShown(program.folder())) program.transcript().line(line);
        exitByTheMenu(program);
      };
      cases.push_back(std::move(c));
    }
  }
}

// -- Endings -----------------------------------------------------------------

enum class Ending { kCloseWindow, kSigterm, kSigtermInAPause, kScriptExit, kBusGone, kStop };

struct EndingCase {
  Ending ending;
  const char* name;
  const char* what;
};
constexpr EndingCase kEndings[] = {
    // File > Exit cannot be reached while a transfer runs (the program
    // disables the File menu): a user ends the program by closing its
    // window.
    {Ending::kCloseWindow, "close-window", "the main window closed"},
    {Ending::kSigterm, "sigterm", "SIGTERM"},
    {Ending::kSigtermInAPause, "sigterm-in-a-pause", "SIGTERM while the reply pauses (it resumes after 3 s)"},
    {Ending::kScriptExit, "script-exit", "a script's Exit"},
    {Ending::kBusGone, "bus-gone", "the session bus going away"},
    {Ending::kStop, "stop", "the user's Stop"},
};

// How long a script waits for its answer: as the README's lines give it,
// or dbus-send's own default (25 s).
enum class ScriptWait { kReadme, kDefault };

// A script's command sent as the README's lines send it; its answer.
QString script(Program& program, const QString& method, const QString& argument, bool wait = true,
               ScriptWait patience = ScriptWait::kReadme) {
  auto* send = new QProcess;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), Program::busAddress());
  send->setProcessEnvironment(env);
  send->setProgram(QStringLiteral("dbus-send"));
  QStringList arguments{QStringLiteral("--session"), QStringLiteral("--print-reply")};
  if (patience == ScriptWait::kReadme) arguments << QStringLiteral("--reply-timeout=600000");
  arguments << QStringLiteral("--dest=zkdesk.Zenkora") << QStringLiteral("/Zenkora")
            << QStringLiteral("zkdesk.Zenkora.") + method << QStringLiteral("string:") + argument;
  send->setArguments(arguments);
  Transcript& t = program.transcript();
  const QString what = QStringLiteral("script: %1 %2").arg(method, argument);
  QObject::connect(send, &QProcess::finished, send, [send, &t, what] {
    const QString out = QString::fromUtf8(send->readAllStandardOutput());
    const qsizetype at = out.indexOf(QStringLiteral("string \""));
    const QString answer =
        at >= 0 ? out.mid(at + 7).trimmed() : QString::fromUtf8(send->readAllStandardError()).trimmed();
    t.line(what + QStringLiteral(" -> ") + answer);
    --scriptsWaiting;
    send->deleteLater();
  });
  t.line(what);
  ++scriptsWaiting;
  send->start();
  if (!wait) return {};
  QEventLoop loop;
  QObject::connect(send, &QProcess::destroyed, &loop, &QEventLoop::quit);
  loop.exec();
  return {};
}

// The event loop runs until every script sent has its answer, or `ms`
// passed; a script still waiting then is said to be.
void untilScriptsAnswered(Program& program, int ms) {
  QElapsedTimer since;
  since.start();
  while (scriptsWaiting > 0 && since.elapsed() < ms)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  if (scriptsWaiting > 0)
    program.transcript().line(
        QStringLiteral("%1 script(s) not answered while the program ran").arg(scriptsWaiting));
}

// As a user closes the main window: the window system asks it to close.
void closeTheWindow(Program& program) {
  program.transcript().line(QStringLiteral("the main window closed"));
  QWindow* window = program.window().windowHandle();
  if (window != nullptr) {
    window->close();
  } else {
    program.window().close();
  }
  MarkHeard(QStringLiteral("the main window's close returned"));
}

void endAt(Program& program, const TransferCase& transfer, Ending ending, bool byScript) {
  // A script's Reading asks once where the menus' run asks again and again.
  const int nth = byScript && transfer.transfer == Transfer::kReadings ? 2 : transfer.cutNth;
  Program* p = &program;
  auto act = [p, ending] {
    switch (ending) {
      case Ending::kCloseWindow:
        QTimer::singleShot(0, [p] { closeTheWindow(*p); });
        break;
      case Ending::kSigterm:
        p->transcript().line(QStringLiteral("SIGTERM"));
        ::kill(::getpid(), SIGTERM);
        break;
      case Ending::kSigtermInAPause:
        QTimer::singleShot(1000, [p] {
          p->transcript().line(QStringLiteral("SIGTERM"));
          ::kill(::getpid(), SIGTERM);
        });
        break;
      case Ending::kScriptExit:
        script(*p, QStringLiteral("Execute"), QStringLiteral("Exit"), false);
        break;
      case Ending::kStop:
        QTimer::singleShot(0, [p] { p->clickTool(Cmd::kStop); });
        break;
      case Ending::kBusGone:
        // Once the reply has begun and paused.
        QTimer::singleShot(500, [p] {
          p->transcript().line(QStringLiteral("the session bus goes"));
          ::kill(static_cast<pid_t>(Program::busProcess()), SIGTERM);
        });
        break;
    }
  };
  // The reply pauses where the ending comes: 3 s where the case is about
  // an ending in a pause; 2.5 s where the program hears of the ending
  // through another channel (the bus), half a second into the pause, so
  // that it always does while it waits for that reply.
  if (ending == Ending::kSigtermInAPause || ending == Ending::kBusGone) {
    sim::Fault pause;
    pause.stallAfter = insideAt(replyOf(transfer.transfer));
    pause.stallFor = std::chrono::milliseconds(ending == Ending::kBusGone ? 2500 : 3000);
    live->faultOn(transfer.cutAt, nth, insideTheReply(transfer, pause));
  }
  live->onHeard(transfer.cutAt, nth, act);
}

void addEndingCases(std::vector<Case>& cases) {
  std::vector<TransferCase> transfers(std::begin(kTransfers), std::end(kTransfers));
  transfers.push_back(kSendSetups);
  for (const TransferCase& tc : transfers) {
    for (const EndingCase& ec : kEndings) {
      const bool byScript = ec.ending == Ending::kScriptExit || ec.ending == Ending::kBusGone;
      if (byScript && tc.script == nullptr) continue;
      Case c = liveCase(
          kP59B,
          QStringLiteral("endings/%1/%2").arg(QString::fromLatin1(tc.name), QString::fromLatin1(ec.name)),
          byScript ? QStringLiteral("a server runs a script's %1; %2 comes while it runs")
                         .arg(QString::fromLatin1(tc.script), QString::fromLatin1(ec.what))
                   : QStringLiteral("the %1 through the menus; %2 comes while it runs")
                         .arg(QString::fromLatin1(tc.name), QString::fromLatin1(ec.what)));
      const TransferCase transfer = tc;
      const Ending ending = ec.ending;
      if (byScript) {
        c.start.arguments = {QStringLiteral("-s")};
        c.start.connectAtStart = false;
        c.start.privateBus = true;
      }
      c.run = [transfer, ending, byScript](Program& program) {
        endAt(program, transfer, ending, byScript);
        if (byScript) {
          script(program, QStringLiteral("Execute"), QStringLiteral("Connect"));
          script(program, QStringLiteral("Execute"), QString::fromLatin1(transfer.script));
        } else {
          tellConnection(program);
          run(program, transfer.transfer);
        }
        untilEnded(30000);
        if (!ProjShutdownDone()) {
          program.transcript().line(QStringLiteral("the program runs on"));
          for (const QString& line : WindowsShown(program.folder())) program.transcript().line(line);
          exitByTheMenu(program);
        }
      };
      cases.push_back(std::move(c));
    }
  }
  // The ending in the moments after the connect switched the rate: the
  // program wants a rate the instrument is not at (one below the M43's,
  // the fastest of the P59C).
  for (const Model& m : {kM43, kP59C}) {
    Case c =
        liveCase(m, QStringLiteral("endings/connect/sigterm-after-the-rate-switch"),
                 QStringLiteral("SIGTERM 0.2 s after the instrument heard the connect's switch of the rate"));
    c.start.settings = connectedSettings(m, 3, {}, m.code == kM43.code ? 9600 : 57600);
    c.name = QStringLiteral("live/%1/endings/connect/sigterm-after-the-rate-switch")
                 .arg(QString::fromLatin1(m.name));
    c.before = [model = m.code] {
      live = std::make_unique<LiveInstrument>(model);
      live->onHeard("PC", 1, [] { QTimer::singleShot(200, [] { ::kill(::getpid(), SIGTERM); }); });
    };
    c.run = [](Program& program) {
      tellConnection(program);
      untilEnded(30000);
      if (!ProjShutdownDone()) exitByTheMenu(program);
    };
    cases.push_back(std::move(c));
  }
}

// -- Endings with a dialog open, scripts queued or an instrument still answering --

// When the ending was asked and how long it took until the shut-down's
// disconnect began, told against the bound an ending keeps, the short
// time-out and a second: coarse, so that it reads the same in every run.
QElapsedTimer endingAsked;
qint64 endingTook = -1;

void timeTheEnding() {
  LifecycleHooks& life = lifecycleHooks();
  life.instrDisconnect = [disconnect = life.instrDisconnect](bool restore) {
    if (endingAsked.isValid() && endingTook < 0) endingTook = endingAsked.elapsed();
    disconnect(restore);
  };
}

void askToEnd(Program& program, int signal) {
  program.transcript().line(QString::fromLatin1(signal == SIGHUP ? "SIGHUP" : "SIGTERM"));
  endingAsked.start();
  ::kill(::getpid(), signal);
}

void tellEndingTime(Program& program) {
  const QString bound =
      QStringLiteral("the short time-out (%1 s) and a second").arg(linkState().shortTimeout / 1000);
  if (endingTook < 0) {
    program.transcript().line(QStringLiteral("the shut-down did not disconnect"));
  } else if (endingTook > linkState().shortTimeout + 1000) {
    program.transcript().line(QStringLiteral("the ending took longer than ") + bound);
  } else {
    program.transcript().line(QStringLiteral("the ending took no longer than ") + bound);
  }
}

void runsOnOrEnds(Program& program) {
  if (ProjShutdownDone()) return;
  program.transcript().line(QStringLiteral("the program runs on"));
  for (const QString& line : WindowsShown(program.folder())) program.transcript().line(line);
  exitByTheMenu(program);
}

// A settings rate other than the instrument's own, so that the program
// owes it the rate it found it at.
constexpr int32_t kProgramsRate = 19200;

// SIGTERM or SIGHUP while a dialog of the toolkit's waits for the user:
// File > Open, File > Save As, and the printer's file name (the PDF file
// printer, with no printer installed).
void addDialogEndingCases(std::vector<Case>& cases) {
  enum class Dialog { kOpen, kSaveAs, kPrint };
  struct DialogCase {
    Dialog dialog;
    const char* name;
    const char* what;
  };
  constexpr DialogCase kDialogs[] = {
      {Dialog::kOpen, "open-dialog", "File > Open"},
      {Dialog::kSaveAs, "save-as-dialog", "File > Save As of a waveform window"},
      {Dialog::kPrint, "print-dialog", "the Print button's file dialog"},
  };
  for (const DialogCase& d : kDialogs) {
    for (const int signal : {SIGTERM, SIGHUP}) {
      const QString signalName = QString::fromLatin1(signal == SIGHUP ? "sighup" : "sigterm");
      Case c = liveCase(kP59B, QStringLiteral("endings/%1/%2").arg(QString::fromLatin1(d.name), signalName),
                        QStringLiteral("%1 with its dialog open, connected at the program's rate; %2 comes "
                                       "while the dialog waits for the user")
                            .arg(QString::fromLatin1(d.what), signalName.toUpper()));
      c.start.settings = connectedSettings(kP59B, 3, {}, kProgramsRate);
      const Dialog dialog = d.dialog;
      c.run = [dialog, signal](Program& program) {
        tellConnection(program);
        timeTheEnding();
        program.useTheProgramsFileDialogs();
        Program* p = &program;
        program.onDialog({[](QDialog& shown) { return qobject_cast<QFileDialog*>(&shown) != nullptr; },
                          [p, signal](QDialog&) {
                            askToEnd(*p, signal);
                            return QStringLiteral("left open");
                          },
                          true});
        switch (dialog) {
          case Dialog::kOpen:
            program.click("MnFileOpen");
            break;
          case Dialog::kSaveAs:
            run(program, Transfer::kWaveformA);
            program.click("MnFileSaveAs");
            break;
          case Dialog::kPrint:
            run(program, Transfer::kWaveformA);
            program.clickTool(Cmd::kPrintActive);
            break;
        }
        untilEnded(60000);
        runsOnOrEnds(program);
        tellEndingTime(program);
      };
      cases.push_back(std::move(c));
    }
  }
}

// Waveforms small enough that a script's Waveform A,B takes a fraction of
// a second.
void smallWaveforms() {
  for (auto& [number, trace] : live->content().waveforms) trace.values.resize(100);
}

// A server runs a script's Waveform A,B with more of them queued behind
// it; SIGTERM comes while the first one waits in a pause of its reply.
void addQueuedScriptCases(std::vector<Case>& cases) {
  for (const int queued : {6, 20}) {
    Case c =
        liveCase(kP59B, QStringLiteral("endings/%1-scripts-queued/sigterm").arg(queued),
                 QStringLiteral("a server runs a script's Waveform A,B with %1 more queued; SIGTERM comes "
                                "while the first one's reply pauses")
                     .arg(queued - 1));
    c.start.arguments = {QStringLiteral("-s")};
    c.start.connectAtStart = false;
    c.start.privateBus = true;
    c.before = [] {
      live = std::make_unique<LiveInstrument>(kP59B.code);
      smallWaveforms();
      sim::Fault pause;
      pause.stallAfter = 40;
      pause.stallFor = std::chrono::milliseconds(2000);
      live->faultOn("QW", 1, pause);
    };
    c.run = [queued](Program& program) {
      script(program, QStringLiteral("Execute"), QStringLiteral("Connect"));
      Program* p = &program;
      live->onHeard("QW", 1, [p] { QTimer::singleShot(1000, [p] { askToEnd(*p, SIGTERM); }); });
      for (int i = 0; i < queued; ++i)
        script(program, QStringLiteral("Execute"), QStringLiteral("Waveform A,B"), false);
      untilEnded(120000);
      untilScriptsAnswered(program, 10000);
    };
    cases.push_back(std::move(c));
  }
}

// Transfers that keep an answering instrument busy for longer than the
// ending's bound: a script's Screen on a slow line, its blocks on request
// coming 3 s apart (more than 15 s in all), and a waveform whose reply
// keeps coming at 1200 baud for half a minute.
void addLongTransferCases(std::vector<Case>& cases) {
  Case slow =
      liveCase(kP59B, QStringLiteral("endings/slow-screen/sigterm"),
               QStringLiteral("a server runs a script's Screen, its blocks coming 3 s apart for more than "
                              "15 s; SIGTERM comes while it waits for its second block"));
  slow.start.arguments = {QStringLiteral("-s")};
  slow.start.connectAtStart = false;
  slow.start.privateBus = true;
  slow.before = [] {
    live = std::make_unique<LiveInstrument>(kP59B.code);
    live->content().screenBlockSize = 250;
    sim::Fault slowBlocks;
    slowBlocks.blockDelay = std::chrono::milliseconds(3000);
    live->faultOn("QP", 1, slowBlocks);
  };
  slow.run = [](Program& program) {
    timeTheEnding();
    script(program, QStringLiteral("Execute"), QStringLiteral("Connect"));
    Program* p = &program;
    // Once the second block is asked for, whose answer comes 3 s later:
    // told by the requests heard, not by a time after the query, so that as
    // many blocks are asked before the signal on every run and under load.
    // (A block's request is answered before any handler sees it: it is
    // looked for in what the instrument heard.)
    auto* second = new QTimer(&program.window());
    QObject::connect(second, &QTimer::timeout, second, [p, second] {
      int requests = 0;
      for (const sim::LogEntry& e : live->sim().log()) requests += e.command == "0" ? 1 : 0;
      if (requests < 2) return;
      second->stop();
      askToEnd(*p, SIGTERM);
    });
    second->start(5);
    script(program, QStringLiteral("Execute"), QStringLiteral("Screen"), false);
    untilEnded(120000);
    untilScriptsAnswered(program, 10000);
    tellEndingTime(program);
  };
  cases.push_back(std::move(slow));

  Case longReply =
      liveCase(kP59B, QStringLiteral("endings/long-reply/sigterm"),
               QStringLiteral("Waveform A through the menus at 1200 baud, its reply coming for 35 s; "
                              "SIGTERM comes 1 s into it"));
  longReply.start.settings = connectedSettings(kP59B, 3, {}, 1200);
  longReply.before = [] {
    live = std::make_unique<LiveInstrument>(kP59B.code);
    std::vector<int32_t>& values = live->content().waveforms.at(10).values;
    const std::vector<int32_t> first = values;
    while (values.size() < 4000) values.insert(values.end(), first.begin(), first.end());
    values.resize(4000);
  };
  longReply.run = [](Program& program) {
    tellConnection(program);
    timeTheEnding();
    Program* p = &program;
    live->onHeard("QW", 1, [p] { QTimer::singleShot(1000, [p] { askToEnd(*p, SIGTERM); }); });
    run(program, Transfer::kWaveformA);
    untilEnded(120000);
    runsOnOrEnds(program);
    tellEndingTime(program);
  };
  cases.push_back(std::move(longReply));
}

// -- An ending that meets a pending close or lands between a transfer's parts --

// The main window closed while a transfer waits in a pause of its reply,
// then, half a second later and the reply still paused, the ending a logout
// sends after it closed the windows (or a server's script Exit, or its bus
// going away): the second ending takes the close's place.
void addCloseThenEndingCases(std::vector<Case>& cases) {
  enum class Then { kSigterm, kSighup, kScriptExit, kBusGone };
  struct Pair {
    Transfer transfer;
    const char* cutAt;
    int nth;
    Then then;
    const char* name;
    const char* what;
  };
  constexpr Pair kPairs[] = {
      {Transfer::kWaveformA, "QW", 1, Then::kSigterm, "waveform-a/close-then-sigterm",
       "Waveform A through the menus; the main window closed while its reply pauses, SIGTERM 0.5 s later"},
      {Transfer::kReadings, "QM", 4, Then::kSighup, "readings/close-then-sighup",
       "a logging run through the menus; the main window closed while a reading's reply pauses, SIGHUP "
       "0.5 s later"},
      {Transfer::kWaveformA, "QW", 1, Then::kScriptExit, "waveform-a/close-then-script-exit",
       "a server runs a script's Waveform A; the main window closed while its reply pauses, a script's Exit "
       "0.5 s later"},
      {Transfer::kWaveformA, "QW", 1, Then::kBusGone, "waveform-a/close-then-bus-gone",
       "a server runs a script's Waveform A; the main window closed while its reply pauses, the session bus "
       "gone 0.5 s later"},
  };
  for (const Pair& pair : kPairs) {
    const bool byScript = pair.then == Then::kScriptExit || pair.then == Then::kBusGone;
    Case c = liveCase(kP59B, QStringLiteral("endings/%1").arg(QString::fromLatin1(pair.name)),
                      QString::fromLatin1(pair.what));
    if (byScript) {
      c.start.arguments = {QStringLiteral("-s")};
      c.start.connectAtStart = false;
      c.start.privateBus = true;
    }
    c.run = [pair, byScript](Program& program) {
      sim::Fault pause;
      pause.stallAfter = insideAt(replyOf(pair.transfer));
      pause.stallFor = std::chrono::milliseconds(3000);
      live->faultOn(pair.cutAt, pair.nth, pause);
      Program* p = &program;
      const Then then = pair.then;
      live->onHeard(pair.cutAt, pair.nth, [p, then] {
        QTimer::singleShot(500, [p] { closeTheWindow(*p); });
        QTimer::singleShot(1000, [p, then] {
          switch (then) {
            case Then::kSigterm:
            case Then::kSighup:
              askToEnd(*p, then == Then::kSighup ? SIGHUP : SIGTERM);
              break;
            case Then::kScriptExit:
              script(*p, QStringLiteral("Execute"), QStringLiteral("Exit"), false);
              break;
            case Then::kBusGone:
              p->transcript().line(QStringLiteral("the session bus goes"));
              ::kill(static_cast<pid_t>(Program::busProcess()), SIGTERM);
              break;
          }
        });
      });
      if (byScript) {
        script(program, QStringLiteral("Execute"), QStringLiteral("Connect"));
        script(program, QStringLiteral("Execute"), QStringLiteral("Waveform A"), false);
      } else {
        tellConnection(program);
        run(program, pair.transfer);
      }
      untilEnded(30000);
      untilScriptsAnswered(program, 10000);
      runsOnOrEnds(program);
    };
    cases.push_back(std::move(c));
  }
}

// An ending, a close or Stop while the first input of Waveform A,B is
// read: the second input does not start.
void addFirstInputEndingCases(std::vector<Case>& cases) {
  constexpr TransferCase kFirstInput{Transfer::kWaveformAB, "waveform-ab", "QW", "QW", 1, "Waveform A,B"};
  for (const EndingCase& ec : kEndings) {
    if (ec.ending == Ending::kSigtermInAPause || ec.ending == Ending::kBusGone) continue;
    const bool byScript = ec.ending == Ending::kScriptExit;
    Case c =
        liveCase(kP59B, QStringLiteral("endings/waveform-ab/%1-in-input-a").arg(QString::fromLatin1(ec.name)),
                 byScript ? QStringLiteral("a server runs a script's Waveform A,B; %1 comes while input A "
                                           "is read")
                                .arg(QString::fromLatin1(ec.what))
                          : QStringLiteral("the waveform-ab through the menus; %1 comes while input A "
                                           "is read")
                                .arg(QString::fromLatin1(ec.what)));
    if (byScript) {
      c.start.arguments = {QStringLiteral("-s")};
      c.start.connectAtStart = false;
      c.start.privateBus = true;
    }
    const Ending ending = ec.ending;
    c.run = [ending, byScript, kFirstInput](Program& program) {
      endAt(program, kFirstInput, ending, byScript);
      if (byScript) {
        script(program, QStringLiteral("Execute"), QStringLiteral("Connect"));
        script(program, QStringLiteral("Execute"), QStringLiteral("Waveform A,B"));
      } else {
        tellConnection(program);
        run(program, Transfer::kWaveformAB);
      }
      untilEnded(30000);
      untilScriptsAnswered(program, 10000);
      runsOnOrEnds(program);
    };
    cases.push_back(std::move(c));
  }
}

// An event that comes in the pause Display Setup takes between memories:
// it is delivered there (a real signal; the close and Stop posted to the
// event loop, as the window system and a click post them), at the start of
// the first pause after memory 1 was recalled and read.
bool g_pauseArmed = false;
std::function<void()> g_inThePause;

void armThePause(std::function<void()> act) {
  g_inThePause = std::move(act);
  LinkHooks& link = linkHooks();
  auto fire = [] {
    if (!g_pauseArmed || !g_inThePause) return;
    g_pauseArmed = false;
    std::exchange(g_inThePause, nullptr)();
  };
  link.sleepMs = [fire, sleep = link.sleepMs](int32_t ms) {
    fire();
    sleep(ms);
  };
  link.intervalSlice = [fire, slice = link.intervalSlice](int32_t ms) {
    fire();
    slice(ms);
  };
  // Its read follows the recall; the pause follows the read.
  live->onHeard("RS", 1, [] { g_pauseArmed = true; });
}

void addBetweenMemoriesCases(std::vector<Case>& cases) {
  struct InThePause {
    Ending ending;
    const char* name;
    const char* what;
  };
  constexpr InThePause kInThePause[] = {
      {Ending::kSigterm, "sigterm-between-memories", "SIGTERM"},
      {Ending::kCloseWindow, "close-window-between-memories", "the main window closed"},
      {Ending::kStop, "stop-between-memories", "the user's Stop"},
  };
  for (const InThePause& e : kInThePause) {
    Case c = liveCase(kP59B, QStringLiteral("endings/setups/%1").arg(QString::fromLatin1(e.name)),
                      QStringLiteral("Display Setup of every memory through the menus; %1 comes in the pause "
                                     "between memory 1 and memory 2")
                          .arg(QString::fromLatin1(e.what)));
    const Ending ending = e.ending;
    c.run = [ending](Program& program) {
      Program* p = &program;
      armThePause([p, ending] {
        switch (ending) {
          case Ending::kSigterm:
            askToEnd(*p, SIGTERM);
            break;
          case Ending::kCloseWindow:
            QTimer::singleShot(0, [p] { closeTheWindow(*p); });
            break;
          default:
            QTimer::singleShot(0, [p] { p->clickTool(Cmd::kStop); });
            break;
        }
      });
      tellConnection(program);
      run(program, Transfer::kSetups);
      untilEnded(30000);
      runsOnOrEnds(program);
    };
    cases.push_back(std::move(c));
  }
  // Send Setup with the main window closed as the first memory's setup is
  // saved into it, or as the second memory's goes out.
  struct SendClose {
    const char* cutAt;
    int nth;
    const char* name;
    const char* what;
  };
  constexpr SendClose kSendCloses[] = {
      {"SS", 1, "close-window-at-the-first-save", "as memory 1's setup is saved"},
      {"PS", 3, "close-window-at-the-second-memory", "as memory 2's setup goes out"},
  };
  for (const SendClose& s : kSendCloses) {
    Case c =
        liveCase(kP59B, QStringLiteral("endings/send-setups/%1").arg(QString::fromLatin1(s.name)),
                 QStringLiteral("Send Setup of every memory through the menus; the main window closed %1")
                     .arg(QString::fromLatin1(s.what)));
    const SendClose at = s;
    c.run = [at](Program& program) {
      Program* p = &program;
      live->onHeard(at.cutAt, at.nth, [p] { QTimer::singleShot(0, [p] { closeTheWindow(*p); }); });
      tellConnection(program);
      run(program, Transfer::kSendSetups);
      untilEnded(30000);
      runsOnOrEnds(program);
    };
    cases.push_back(std::move(c));
  }
}

// The status the instrument was left with.
void tellInstrumentState(Program& program) {
  const int32_t status = live->sim().profile().status;
  program.transcript().line((status & 0x0100) != 0 ? QStringLiteral("the instrument is left on hold")
                                                   : QStringLiteral("the instrument is left running"));
}

// Yes to "Put the running instrument on hold for the transfer?", the
// transfer, then File > Exit.
void addHoldQuestionCases(std::vector<Case>& cases) {
  for (const TransferCase& tc : kTransfers) {
    if (tc.transfer != Transfer::kWaveformA && tc.transfer != Transfer::kScreen) continue;
    Case c =
        liveCase(kP59B, QStringLiteral("hold-question/%1").arg(QString::fromLatin1(tc.name)),
                 QStringLiteral("the %1 through the menus on an instrument that runs: Yes to holding it for "
                                "the transfer, then File > Exit")
                     .arg(QString::fromLatin1(tc.name)));
    c.before = [] {
      live = std::make_unique<LiveInstrument>(kP59B.code);
      // Ready and running, not held.
      live->sim().setStatus(0x2004);
    };
    const Transfer transfer = tc.transfer;
    c.run = [transfer](Program& program) {
      tellConnection(program);
      run(program, transfer);
      exitByTheMenu(program);
    };
    const auto heard = c.after;
    c.after = [heard](Program& program) {
      heard(program);
      tellInstrumentState(program);
    };
    cases.push_back(std::move(c));
  }
}

// A script's Screen on a P5x that acknowledges "QP" and then stays
// silent, its client waiting as long as dbus-send does unless told
// otherwise.
void addSilentScreenCase(std::vector<Case>& cases) {
  Case c =
      liveCase(kP59B, QStringLiteral("faults/script-screen/silence-after-the-query"),
               QStringLiteral("a server runs a script's Screen, dbus-send waiting its default 25 s, on an "
                              "instrument silent after its acknowledge of QP; then Exit"));
  c.start.arguments = {QStringLiteral("-s")};
  c.start.connectAtStart = false;
  c.start.privateBus = true;
  c.before = [] {
    live = std::make_unique<LiveInstrument>(kP59B.code);
    // It acknowledges the query and then sends nothing more.
    sim::Fault silent;
    silent.stallAfter = 0;
    silent.stallFor = std::chrono::milliseconds(300000);
    silent.times = -1;
    live->faultOn("QP", 1, silent);
  };
  c.run = [](Program& program) {
    script(program, QStringLiteral("Execute"), QStringLiteral("Connect"));
    script(program, QStringLiteral("Execute"), QStringLiteral("Screen"), true, ScriptWait::kDefault);
    script(program, QStringLiteral("Execute"), QStringLiteral("Exit"), false);
    untilEnded(120000);
    untilScriptsAnswered(program, 10000);
  };
  cases.push_back(std::move(c));
}

// -- Scripts -----------------------------------------------------------------

void addScriptCases(std::vector<Case>& cases) {
  for (const Model& m : kModels) {
    Case c = liveCase(m, QStringLiteral("script"),
                      QStringLiteral("a server (zkdesk -s) driven by dbus-send as the README shows: Connect, "
                                     "Screen, Waveform A, Waveform A,B, Reading 1,2 and their items, Exit"));
    c.start.arguments = {QStringLiteral("-s")};
    c.start.connectAtStart = false;
    c.start.privateBus = true;
    c.run = [](Program& program) {
      auto clipboard = [&program] {
        const QImage image = QApplication::clipboard()->image();
        if (!image.isNull()) {
          const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
          program.transcript().line(
              QStringLiteral("  the clipboard: a picture %1 x %2, %3")
                  .arg(rgb.width())
                  .arg(rgb.height())
                  .arg(DigestOf(QByteArray(reinterpret_cast<const char*>(rgb.constBits()),
                                           static_cast<qsizetype>(rgb.sizeInBytes())))));
          return;
        }
        const QString text = QApplication::clipboard()->text();
        program.transcript().line(QStringLiteral("  the clipboard: %1 lines, %2; %3")
                                      .arg(text.split(QStringLiteral("\r\n")).size())
                                      .arg(DigestOf(text.toUtf8()))
                                      .arg(text.left(60)));
      };
      for (const char* command : {"Connect", "Screen", "Waveform A", "Waveform A,B", "Reading 1,2"}) {
        script(program, QStringLiteral("Execute"), QString::fromLatin1(command));
        if (std::string_view(command) != "Connect") clipboard();
      }
      script(program, QStringLiteral("Request"), QStringLiteral("DDEReading"));
      script(program, QStringLiteral("Request"), QStringLiteral("DDEStatus"));
      for (const QString& line : WindowsShown(program.folder())) program.transcript().line(line);
      script(program, QStringLiteral("Execute"), QStringLiteral("Exit"), false);
      untilEnded(30000);
    };
    cases.push_back(std::move(c));
  }
  // A script reads the M42's main reading in the instrument's digit form:
  // its text says the value the panel and the trend say.
  Case c = liveCase(kM42, QStringLiteral("script-reading-digits"),
                    QStringLiteral("a server (zkdesk -s) asked by dbus-send for Reading 1 twice, the M42 "
                                   "writing 39999E-05 and 00005E-05"));
  c.start.arguments = {QStringLiteral("-s")};
  c.start.connectAtStart = false;
  c.start.privateBus = true;
  c.before = [] {
    live = std::make_unique<LiveInstrument>(kM42.code);
    live->answerReadings("11,1,1,1,1,0,39999E-05", {"39999E-05", "00005E-05"});
  };
  c.run = [](Program& program) {
    script(program, QStringLiteral("Execute"), QStringLiteral("Connect"));
    for (int i = 0; i < 2; ++i) {
      script(program, QStringLiteral("Execute"), QStringLiteral("Reading 1"));
      script(program, QStringLiteral("Request"), QStringLiteral("DDEReading"));
    }
    script(program, QStringLiteral("Execute"), QStringLiteral("Exit"), false);
    untilEnded(30000);
  };
  cases.push_back(std::move(c));
}

// A script's Screen and Waveform A on an instrument that runs: each holds
// it for its reading and lets it run again, with nobody to ask.
void addRunningScriptCase(std::vector<Case>& cases) {
  Case c = liveCase(
      kP59B, QStringLiteral("script-running"),
      QStringLiteral("a server (zkdesk -s) driven by dbus-send: Connect, Screen, Waveform A and Exit "
                     "on an instrument that runs"));
  c.start.arguments = {QStringLiteral("-s")};
  c.start.connectAtStart = false;
  c.start.privateBus = true;
  c.before = [] {
    live = std::make_unique<LiveInstrument>(kP59B.code);
    // Ready and running, not held.
    live->sim().setStatus(0x2004);
  };
  c.run = [](Program& program) {
    for (const char* command : {"Connect", "Screen", "Waveform A"})
      script(program, QStringLiteral("Execute"), QString::fromLatin1(command));
    for (const QString& line : WindowsShown(program.folder())) program.transcript().line(line);
    script(program, QStringLiteral("Execute"), QStringLiteral("Exit"), false);
    untilEnded(30000);
  };
  cases.push_back(std::move(c));
}

// -- Readings through functions and ranges --------------------------------------

// One logging run of one reading: the query of all reports it with its
// unit and function; the values come one an update.
struct Sweep {
  QString name;
  QString what;
  std::string reading;  // "id,valid,input,unit,function,flag" of the query of all
  std::vector<std::string> values;
};

// A run whose first two queries (the windows' opening and the trial) get
// the first value, and then one value an update.
Case sweepCase(const Model& m, const Sweep& sweep, bool saves) {
  Case c = liveCase(m, QStringLiteral("readings/") + sweep.name, sweep.what);
  c.start.settings = connectedSettings(m, static_cast<int>(sweep.values.size()));
  c.before = [model = m.code, sweep] {
    live = std::make_unique<LiveInstrument>(model);
    std::vector<std::string> values{sweep.values.front(), sweep.values.front()};
    values.insert(values.end(), sweep.values.begin(), sweep.values.end());
    live->answerReadings(sweep.reading + "," + sweep.values.front(), values);
  };
  c.run = [saves](Program& program) {
    tellConnection(program);
    run(program, Transfer::kReadings);
    RecordWhatStands(program, QStringLiteral("saved"), {}, saves);
    exitByTheMenu(program);
  };
  return c;
}

// The same run, and SIGTERM once it has ended: its readings unsaved, its log
// is kept;
// then a fresh start on the data folder, which offers the log and restores
// it.
Case restoredCase(const Model& m, const Sweep& sweep) {
  Case c = sweepCase(m, sweep, false);
  c.name += QStringLiteral("-restored");
  c.origin += QStringLiteral("; SIGTERM at its end, then a fresh start restores its log");
  c.run = [](Program& program) {
    tellConnection(program);
    run(program, Transfer::kReadings);
    program.transcript().line(QStringLiteral("SIGTERM"));
    ::kill(::getpid(), SIGTERM);
    untilEnded(20000);
  };
  const auto heard = c.after;
  c.after = [heard](Program& program) {
    heard(program);
    program.transcript().line(QStringLiteral("a fresh start on the same data folder:"));
    Transcript::Indent in(program.transcript());
    for (const QString& line : StartedAgainOn(Program::dataFolder())) program.transcript().line(line);
  };
  return c;
}

std::vector<std::string> upAndDown(std::vector<std::string> up) {
  std::vector<std::string> all = up;
  for (auto it = up.rbegin() + 1; it != up.rend(); ++it) all.push_back(*it);
  return all;
}

// The M4x's functions with the unit each reads in, and values across its
// range in the instrument's digit form.
struct FunctionCase {
  int function;
  int unit;
  std::vector<std::string> values;
};

const std::vector<std::string> kVolts{"00005E-05",  "12345E-04", "39999E-05",
                                      "-12345E-04", "00000E-04", "10000E-01"};
const std::vector<std::string> kSeconds{"00012E-06", "50000E-06", "10000E-03", "00000E-06"};
const std::vector<std::string> kPercent{"00000E-02", "5000E-02", "9999E-02", "10000E-02"};
const std::vector<std::string> kHertz{"4999E-02", "50000E-03", "5001E+03", "00000E-03"};
const std::vector<std::string> kDegrees{"50E-02", "00000E-02", "100E-02", "-9000E-02", "36000E-02"};
const std::vector<std::string> kFactor{"1414E-03", "10000E-03", "12500E-03", "20000E-03", "00000E-03"};
const std::vector<std::string> kPowerFactor{"-5000E-04", "9500E-04", "9999E-04", "10000E-04", "00000E-04"};
const std::vector<std::string> kWatts{"12345E-01", "00000E-01", "-5000E+00", "12100E+04"};

std::vector<FunctionCase> m4xFunctions(bool m43) {
  // V 1, A 2, Ohm 3, W 4, s 7, Hz 10, degree 11, % 14 on both; past 19 the
  // M43 has a unit table of its own: PF 20, VAR 21, VA 22 where the M42
  // has VAR 20, VA 21, PF 22.
  std::vector<FunctionCase> f{
      {1, 1, kVolts},   {2, 1, kVolts},    {3, 1, kVolts},    {4, 1, kVolts},     {5, 1, kVolts},
      {6, 1, kVolts},   {7, 1, kVolts},    {8, 1, kVolts},    {9, 14, kPercent},  {10, 7, kSeconds},
      {11, 10, kHertz}, {12, 7, kSeconds}, {13, 7, kSeconds}, {14, 11, kDegrees}, {15, 0, kFactor},
  };
  if (!m43) {
    f.insert(f.end(), {{37, 4, kWatts}, {38, 21, kWatts}, {39, 20, kWatts}, {40, 22, kPowerFactor}});
    return f;
  }
  f.insert(
      f.end(),
      {{16, 1, kVolts},   {17, 0, kFactor},   {18, 0, kFactor}, {19, 7, kSeconds},  {20, 7, kSeconds},
       {21, 4, kWatts},   {22, 14, kPercent}, {23, 0, kFactor}, {24, 11, kDegrees}, {25, 11, kDegrees},
       {26, 4, kWatts},   {27, 4, kWatts},    {28, 22, kWatts}, {29, 21, kWatts},   {30, 20, kPowerFactor},
       {31, 7, kSeconds}, {32, 7, kSeconds},  {33, 4, kWatts},  {34, 14, kPercent}, {35, 1, kVolts},
       {36, 1, kVolts},   {37, 1, kVolts},    {38, 1, kVolts},  {39, 1, kVolts},    {40, 1, kVolts}});
  return f;
}

void addReadingCases(std::vector<Case>& cases) {
  // Through the ranges, up and down.
  cases.push_back(sweepCase(
      kM42,
      {QStringLiteral("volts-through-the-ranges"),
       QStringLiteral("DC volts 0.9354 mV up to 200 V and down, each range's digits"), "11,1,1,1,2,0",
       upAndDown({"9354E-07", "12345E-07", "12345E-06", "12345E-05", "12345E-04", "12345E-03", "12345E-02",
                  "20000E-02"})},
      true));
  cases.push_back(
      restoredCase(kM42, {QStringLiteral("volts-through-the-ranges"),
                          QStringLiteral("DC volts 0.9354 mV up to 200 V and down"), "11,1,1,1,2,0",
                          upAndDown({"9354E-07", "12345E-07", "12345E-06", "12345E-05", "12345E-04",
                                     "12345E-03", "12345E-02", "20000E-02"})}));
  cases.push_back(restoredCase(
      kM42, {QStringLiteral("hertz-through-the-ranges"),
             QStringLiteral("a frequency 49.99 Hz up to 5.001 MHz and down"), "11,1,1,10,11,0",
             upAndDown({"4999E-02", "5000E-01", "5000E+00", "5000E+01", "5000E+02", "5001E+03"})}));
  cases.push_back(
      sweepCase(kM42,
                {QStringLiteral("hertz-through-the-ranges"),
                 QStringLiteral("a frequency 49.99 Hz up to 5.001 MHz and down"), "11,1,1,10,11,0",
                 upAndDown({"4999E-02", "5000E-01", "5000E+00", "5000E+01", "5000E+02", "5001E+03"})},
                true));
  cases.push_back(sweepCase(
      kM42,
      {QStringLiteral("ac-volts-to-a-kilovolt"), QStringLiteral("AC volts 1.2345 mV up to 1000 V and down"),
       "11,1,1,1,1,0", upAndDown({"12345E-07", "12345E-05", "12345E-03", "12345E-02", "10000E-01"})},
      true));
  cases.push_back(sweepCase(
      kP59B,
      {QStringLiteral("volts-through-the-ranges"),
       QStringLiteral("volts 0.9354 mV up to 200 V and down, as the P5x writes them"), "11,1,1,1,1,0",
       upAndDown({"+935.4E-06", "+12.34E-03", "+123.4E-03", "+1.234E+00", "+12.34E+00", "+200.0E+00"})},
      true));
  cases.push_back(sweepCase(
      kR31C,
      {QStringLiteral("hertz-through-the-ranges"),
       QStringLiteral("a frequency 49.99 Hz up to 5.001 MHz and down, as the R3x writes it"),
       "11,1,1,10,11,0",
       upAndDown({"+49.99E+00", "+500.0E+00", "+5.000E+03", "+50.00E+03", "+500.0E+03", "+5.001E+06"})},
      true));
  for (const bool m43 : {false, true}) {
    const Model& m = m43 ? kM43 : kM42;
    for (const FunctionCase& f : m4xFunctions(m43)) {
      Sweep sweep{QStringLiteral("function-%1").arg(f.function, 2, 10, QChar(u'0')),
                  QStringLiteral("function %1, unit %2: values across its range in the instrument's digits")
                      .arg(f.function)
                      .arg(f.unit),
                  "11,1,1," + std::to_string(f.unit) + "," + std::to_string(f.function) + ",0", f.values};
      cases.push_back(sweepCase(m, sweep, false));
    }
  }
}

// -- What the cases above leave out -----------------------------------------------

// The M41 and a P5x of the first generation, whose screens, waveforms and
// readings come in forms of their own: a screen, a waveform and a logging
// run each; and Send Setup run to its end on a P59B.
void addOtherModelCases(std::vector<Case>& cases) {
  constexpr Model kM41{7, "m41"};
  constexpr Model kP59{18, "p59"};
  for (const Model& m : {kM41, kP59}) {
    for (const TransferCase& tc : kTransfers) {
      if (tc.transfer == Transfer::kScreen || tc.transfer == Transfer::kWaveformA ||
          tc.transfer == Transfer::kReadings)
        cases.push_back(menuCase(m, tc));
    }
  }
  cases.push_back(menuCase(kP59B, kSendSetups));
}

// What the PDF file printer wrote: its pages, and of each the texts drawn
// and a digest of the page as a coarse picture.
QStringList printedPages(const QString& pdf) {
  auto output = [](const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(60000);
    return p.readAllStandardOutput();
  };
  if (!QFileInfo::exists(pdf)) return {QStringLiteral("no PDF file")};
  const QString info = QString::fromUtf8(output(QStringLiteral("pdfinfo"), {pdf}));
  const QRegularExpressionMatch pages =
      QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption)
          .match(info);
  const QRegularExpressionMatch size =
      QRegularExpression(QStringLiteral("^Page size:\\s+(.*)$"), QRegularExpression::MultilineOption)
          .match(info);
  QStringList lines{QStringLiteral("the PDF file: %1 pages, %2").arg(pages.captured(1), size.captured(1))};
  const int count = pages.captured(1).toInt();
  for (int page = 1; page <= count; ++page) {
    const QString n = QString::number(page);
    const QByteArray picture = output(QStringLiteral("pdftoppm"),
                                      {QStringLiteral("-r"), QStringLiteral("36"), QStringLiteral("-gray"),
                                       QStringLiteral("-f"), n, QStringLiteral("-l"), n, pdf});
    lines << QStringLiteral("page %1 drawn: %2").arg(n, DigestOf(picture));
    const QString text = QString::fromUtf8(
        output(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), n,
                                             QStringLiteral("-l"), n, pdf, QStringLiteral("-")}));
    for (const QString& line : text.split(u'\n')) {
      const QString words = line.simplified();
      if (!words.isEmpty()) lines << QStringLiteral("  text: ") + words;
    }
  }
  return lines;
}

// A waveform's spectrum, a printed page, the replay of stored screens.
void addDocumentCases(std::vector<Case>& cases) {
  Case spectrum =
      liveCase(kP59B, QStringLiteral("spectrum"),
               QStringLiteral("Waveform A through the menus, Tools > Spectrum of its window, what "
                              "stands saved as each type, File > Exit"));
  spectrum.run = [](Program& program) {
    tellConnection(program);
    run(program, Transfer::kWaveformA);
    program.click("MnToolsSpectrum");
    RecordWhatStands(program, QStringLiteral("saved"), {});
    exitByTheMenu(program);
  };
  cases.push_back(std::move(spectrum));

  Case print =
      liveCase(kP59B, QStringLiteral("print-pdf"),
               QStringLiteral("Waveform A through the menus, printed by the tool bar's Print on the PDF "
                              "file printer: its pages, their texts and a digest of each, File > Exit"));
  print.run = [](Program& program) {
    tellConnection(program);
    run(program, Transfer::kWaveformA);
    // The PDF file printer, whatever printers the machine has.
    SetCurrentPrinter(std::make_shared<QtPrinterDevice>());
    const QString pdf = QDir(program.folder()).filePath(QStringLiteral("printed.pdf"));
    printHooks().pdfFileName = [&program, pdf](const QString& proposed) {
      const QString name = QFileInfo(proposed).fileName();
      program.transcript().line(QStringLiteral("the PDF file's name asked for, %1 proposed")
                                    .arg(name.isEmpty() ? QStringLiteral("none") : name));
      return pdf;
    };
    program.clickTool(Cmd::kPrintActive);
    for (const QString& line : printedPages(pdf)) program.transcript().line(line);
    exitByTheMenu(program);
  };
  cases.push_back(std::move(print));

  Case replay =
      liveCase(kP59B, QStringLiteral("replay"),
               QStringLiteral("Instrument > Display Replay of the stored screens, every frame, what "
                              "stands, File > Exit"));
  replay.run = [](Program& program) {
    tellConnection(program);
    program.onDialog({[](QDialog& d) { return dynamic_cast<FmRpSel*>(&d) != nullptr; },
                      [](QDialog& d) {
                        auto& form = dynamic_cast<FmRpSel&>(d);
                        form.setChoice(0, true);
                        form.setChoice(1, false);
                        form.setChoice(2, false);
                        form.OpSel[1]->setChecked(true);
                        form.BtOk->click();
                        return QStringLiteral("the screen, all frames, OK");
                      }});
    program.click("MnInstrDispReplay");
    for (const QString& line : WindowsShown(program.folder())) program.transcript().line(line);
    exitByTheMenu(program);
  };
  cases.push_back(std::move(replay));
}

// What a script is answered besides done: no instrument connected, an
// unknown command, no reading, nothing transferred, busy while a logging
// run goes on; and DDEStatus after each.
void addScriptStatusCase(std::vector<Case>& cases) {
  Case c =
      liveCase(kP59B, QStringLiteral("script-status"),
               QStringLiteral("a server (zkdesk -s) driven by dbus-send: Screen while the instrument does "
                              "not answer, an unknown command, Connect, Reading 1 and Waveform A with "
                              "garbled replies, Screen while a logging run started through the menus "
                              "goes on, each with DDEStatus after it, Exit"));
  c.start.arguments = {QStringLiteral("-s")};
  c.start.connectAtStart = false;
  c.start.privateBus = true;
  c.run = [](Program& program) {
    auto status = [&program] { script(program, QStringLiteral("Request"), QStringLiteral("DDEStatus")); };
    status();
    // Not there for the first connect: every identity query goes unanswered.
    sim::Fault away;
    away.silent = true;
    away.times = 1000;
    live->sim().setFault("ID", away);
    script(program, QStringLiteral("Execute"), QStringLiteral("Screen"));
    status();
    live->sim().setFault("ID", sim::Fault{});
    script(program, QStringLiteral("Execute"), QStringLiteral("Frobnicate"));
    status();
    script(program, QStringLiteral("Execute"), QStringLiteral("Connect"));
    status();
    live->sim().setFault("QM", garbledReply(Reply::kLine));
    script(program, QStringLiteral("Execute"), QStringLiteral("Reading 1"));
    status();
    live->sim().setFault("QW", garbledReply(Reply::kBlocks));
    script(program, QStringLiteral("Execute"), QStringLiteral("Waveform A"));
    status();
    // While the run's first update is under way: the command does not run,
    // and its answer comes before the instrument's.
    live->onHeard("QM", 3,
                  [&program] { script(program, QStringLiteral("Execute"), QStringLiteral("Screen")); });
    run(program, Transfer::kReadings);
    status();
    script(program, QStringLiteral("Execute"), QStringLiteral("Exit"), false);
    untilEnded(30000);
  };
  cases.push_back(std::move(c));
}

}  // namespace

void AddLiveCases(std::vector<Case>& cases) {
  addMenuCases(cases);
  addScriptCases(cases);
  addReadingCases(cases);
  addFaultCases(cases);
  addFaultThenAgainCases(cases);
  addKeptDataFaultCases(cases);
  addEndingCases(cases);
  addRunningScriptCase(cases);
  addDialogEndingCases(cases);
  addQueuedScriptCases(cases);
  addLongTransferCases(cases);
  addCloseThenEndingCases(cases);
  addFirstInputEndingCases(cases);
  addBetweenMemoriesCases(cases);
  addHoldQuestionCases(cases);
  addSilentScreenCase(cases);
  addOtherModelCases(cases);
  addDocumentCases(cases);
  addScriptStatusCase(cases);
}

}  // namespace zk::record
