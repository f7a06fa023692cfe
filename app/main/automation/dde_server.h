// The automation server on the session bus. Other programs of the same user
// drive the program through it: Execute sends a command text and answers with
// the command's status text once the command has run to its end; Request
// and the two properties read the items, and PropertiesChanged tells
// watching clients when an item's text changes.
//
// Commands run one at a time, in the order they arrive, however many clients
// send them: one that arrives while another runs waits for its turn (its
// reply is held back meanwhile), and none runs before start-up has finished.
// None runs inside a command of the user's either (dde_turn.h): it waits for
// one that ends by itself, and is answered at once with the busy status
// while the program is taken for longer, as while a window waits for a
// person. A command that waits behind a script's command waits whatever
// windows that command shows. Every command that reaches the server runs
// in its turn, whatever became of its client: one that asked for no answer
// (dbus-send without --print-reply), gave up waiting or has ended since is
// no reason to leave a command unrun, as with every service on the bus.
// A client that asked for no answer gets none. An accepted "Exit" is
// answered before the program ends. Once the program is ending no command
// starts: those that wait, and those that come, are answered at once (the
// ending error, or the busy status while the main window's close waits,
// which the user may still refuse).
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>

namespace zk {

inline constexpr char kDdeBusName[] = "zkdesk.Zenkora";
inline constexpr char kDdeObjectPath[] = "/Zenkora";
inline constexpr char kDdeInterface[] = "zkdesk.Zenkora";
// The error a command gets when the program ended before its turn.
inline constexpr char kDdeErrorEnded[] = "zkdesk.Zenkora.Error.Ended";

class DdeServer : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "zkdesk.Zenkora")
  Q_PROPERTY(QString DDEStatus READ statusItem)
  Q_PROPERTY(QString DDEReading READ readingItem)

 public:
  explicit DdeServer(const QDBusConnection& bus, QObject* parent = nullptr);
  ~DdeServer() override;

  // The server the items report their changes to; null while there is none.
  static DdeServer* instance();

  // Takes the object path and the name on the bus; false (and traced) when
  // there is no bus or the name is taken.
  bool serve();
  // The last serve() found the name held by another connection: another
  // copy of the program serves.
  bool nameHeldElsewhere() const { return nameHeldElsewhere_; }
  // The object path and the name are this program's on the bus.
  bool served() const { return served_; }
  // Runs the commands that waited, as soon as they may run.
  void resume();
  // From now on no command starts: each waiting and each that comes is
  // answered at once with `refusal`; kNone runs them again.
  enum class Refusal { kNone, kBusy, kEnded };
  void refuseFromNow(Refusal refusal);
  // Tells the watching clients.
  void itemChanged(const QString& item, const QString& text);
  // How many commands wait for their turn.
  qsizetype waiting() const { return queue_.size(); }

  QString statusItem() const;
  QString readingItem() const;

 public slots:
  QString Execute(const QString& command);
  QString Request(const QString& item);

 private slots:
  // The connection's end: the bus daemon has gone.
  void busGone();

 private:
  struct Call {
    QDBusMessage message;
    QString text;
  };
  void runWaiting();
  // Answers every waiting command with the busy status.
  void refuseWaiting();
  // Answers an "Exit" that takes the place of a close which waits, and
  // ends the program as that Exit ends it.
  void endInPlaceOfClose(const Call& call);
  // Answers every waiting command as `refusal_` says.
  void turnAwayWaiting();
  // Sends `reply` to the client of `call`, unless it asked for no answer.
  void answer(const Call& call, const QDBusMessage& reply);
  // Looks at the waiting commands' turn again and again while any wait.
  void followWaiting();
  // Returns once the bus has every reply sent so far.
  void deliverSent();

  QDBusConnection bus_;
  std::deque<Call> queue_;
  // The program's state changes without telling the server: while commands
  // wait, their turn is looked at again at this pace.
  QTimer recheck_;
  bool served_ = false;
  bool nameHeldElsewhere_ = false;
  bool running_ = false;
  bool ended_ = false;
  Refusal refusal_ = Refusal::kNone;
};

// The program's server on the session bus; without a bus it serves nobody
// (start-up ends a server then). False when another copy holds the name.
// A bus that does not answer is waited for a bounded time
// (automation/session_bus.h).
bool DdeServerStart();
// The session bus took the connection but did not answer in time.
bool DdeServerBusSilent();
// Why the program does not serve, for its user: the end of a sentence.
QString DdeServerLack();
void DdeServerResume();
// The program is ending (`ending`) or its main window's close waits: no
// command starts from now on. DdeServerRunAgain: the close was refused.
void DdeServerRefuseFromNow(bool ending);
void DdeServerRunAgain();

}  // namespace zk
