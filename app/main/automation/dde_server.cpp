#include "main/automation/dde_server.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusReply>
#include <QVariantMap>

#include "main/automation/automation_hooks.h"
#include "main/automation/dde_items.h"
#include "main/automation/dde_turn.h"
#include "main/automation/session_bus.h"
#include "services/core/trace/log_categories.h"
#include "services/ui/commands/dde_statuses.h"

namespace zk {
namespace {

DdeServer* g_server = nullptr;
BusReach g_busReach = BusReach::kConnected;

const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kBusDaemon = QStringLiteral("org.freedesktop.DBus");
// The daemon answers at once; this only bounds a bus that has gone.
constexpr int kDeliverTimeoutMs = 10000;
// Soon enough after the user's command has ended or a box has opened.
constexpr int kRecheckMs = 100;
// Where the bus library tells of its connection's end.
const QString kLocalPath = QStringLiteral("/org/freedesktop/DBus/Local");
const QString kLocalInterface = QStringLiteral("org.freedesktop.DBus.Local");

}  // namespace

DdeServer::DdeServer(const QDBusConnection& bus, QObject* parent) : QObject(parent), bus_(bus) {
  if (g_server == nullptr) g_server = this;
  recheck_.setInterval(kRecheckMs);
  connect(&recheck_, &QTimer::timeout, this, &DdeServer::runWaiting);
}

DdeServer::~DdeServer() {
  if (served_) {
    bus_.unregisterService(QString::fromLatin1(kDdeBusName));
    bus_.unregisterObject(QString::fromLatin1(kDdeObjectPath));
  }
  if (g_server == this) g_server = nullptr;
}

DdeServer* DdeServer::instance() { return g_server; }

bool DdeServer::serve() {
  if (served_) return true;
  if (!bus_.isConnected()) {
    qCWarning(lcAutomation).noquote() << "no session bus, so no automation:" << bus_.lastError().message();
    return false;
  }
  const QString path = QString::fromLatin1(kDdeObjectPath);
  if (!bus_.registerObject(path, this,
                           QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties)) {
    qCWarning(lcAutomation).noquote() << "cannot offer" << path << "on the session bus";
    return false;
  }
  // Heard before the name is taken: a daemon that dies in the moment after
  // would otherwise leave the program serving, unreachable.
  bus_.connect(QString(), kLocalPath, kLocalInterface, QStringLiteral("Disconnected"), this, SLOT(busGone()));
  // Not queued for the name: a second owner would never be asked anything.
  const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> name = bus_.interface()->registerService(
      QString::fromLatin1(kDdeBusName), QDBusConnectionInterface::DontQueueService,
      QDBusConnectionInterface::DontAllowReplacement);
  if (!name.isValid() || name.value() != QDBusConnectionInterface::ServiceRegistered) {
    nameHeldElsewhere_ = bus_.interface()->isServiceRegistered(QString::fromLatin1(kDdeBusName)).value();
    qCWarning(lcAutomation).noquote()
        << "cannot take the name" << kDdeBusName << "on the session bus:"
        << (nameHeldElsewhere_ ? QStringLiteral("another program holds it") : name.error().message());
    bus_.disconnect(QString(), kLocalPath, kLocalInterface, QStringLiteral("Disconnected"), this,
                    SLOT(busGone()));
    bus_.unregisterObject(path);
    return false;
  }
  nameHeldElsewhere_ = false;
  served_ = true;
  // A daemon that died before the signal was listened for has left the
  // connection closed: it is told as the signal would have told it.
  if (!bus_.isConnected()) QMetaObject::invokeMethod(this, &DdeServer::busGone, Qt::QueuedConnection);
  qCInfo(lcAutomation).noquote() << "serving" << kDdeBusName << path << "on the session bus";
  return true;
}

void DdeServer::resume() { QMetaObject::invokeMethod(this, &DdeServer::runWaiting, Qt::QueuedConnection); }

void DdeServer::itemChanged(const QString& item, const QString& text) {
  if (!served_) return;
  QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(kDdeObjectPath), kPropertiesInterface,
                                                   QStringLiteral("PropertiesChanged"));
  signal << QString::fromLatin1(kDdeInterface) << QVariantMap{{item, text}} << QStringList();
  bus_.send(signal);
}

QString DdeServer::statusItem() const { return DdeStatusItem(); }
QString DdeServer::readingItem() const { return DdeReadingItem(); }

QString DdeServer::Execute(const QString& command) {
  if (!calledFromDBus()) return QString();
  if (ended_) {
    sendErrorReply(QString::fromLatin1(kDdeErrorEnded), QStringLiteral("The program has ended."));
    return QString();
  }
  setDelayedReply(true);
  // The user who closed the window may still refuse the close; a script's
  // Exit is no such question, and the program ends in its place.
  if (refusal_ == Refusal::kBusy && automationHooks().endInPlaceOfClose(command)) {
    endInPlaceOfClose({message(), command});
    return QString();
  }
  queue_.push_back({message(), command});
  if (refusal_ != Refusal::kNone) {
    turnAwayWaiting();
    return QString();
  }
  followWaiting();
  resume();
  return QString();
}

void DdeServer::refuseFromNow(Refusal refusal) {
  refusal_ = refusal;
  if (refusal_ == Refusal::kNone) {
    resume();
    return;
  }
  turnAwayWaiting();
  followWaiting();
}

void DdeServer::turnAwayWaiting() {
  if (refusal_ == Refusal::kBusy) {
    refuseWaiting();
    return;
  }
  for (const Call& call : queue_)
    answer(call, call.message.createErrorReply(QString::fromLatin1(kDdeErrorEnded),
                                               QStringLiteral("The program has ended.")));
  queue_.clear();
}

QString DdeServer::Request(const QString& item) {
  QString text;
  if (!DdeItemText(item, text) && calledFromDBus())
    sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("There is no such item."));
  return text;
}

void DdeServer::runWaiting() {
  if (ended_ || refusal_ != Refusal::kNone) return;
  if (running_) {
    // A command that pumps events lets the next one arrive; it waits here
    // until this one has ended, whatever windows this one shows (its
    // progress, a box of its own).
    followWaiting();
    return;
  }
  running_ = true;
  while (!queue_.empty() && refusal_ == Refusal::kNone) {
    const DdeTurn turn = DdeTurnNow();
    if (turn == DdeTurn::kWait) break;
    if (turn == DdeTurn::kRefuse) {
      refuseWaiting();
      break;
    }
    Call call = std::move(queue_.front());
    queue_.pop_front();
    const DdeOutcome outcome = automationHooks().execute(call.text);
    answer(call, call.message.createReply(DdeStatusText(outcome.status)));
    if (outcome.endsProgram) {
      ended_ = true;
      break;
    }
  }
  running_ = false;
  followWaiting();
  if (!ended_) return;
  for (const Call& call : queue_)
    answer(call, call.message.createErrorReply(QString::fromLatin1(kDdeErrorEnded),
                                               QStringLiteral("The program has ended.")));
  queue_.clear();
  deliverSent();
  automationHooks().endProgram();
}

void DdeServer::busGone() {
  if (!served_) return;
  served_ = false;
  qCWarning(lcAutomation).noquote() << "the session bus has gone";
  // Their clients went with the bus.
  queue_.clear();
  followWaiting();
  automationHooks().busGone();
}

void DdeServer::endInPlaceOfClose(const Call& call) {
  answer(call, call.message.createReply(DdeStatusText(kDdeStatusDone)));
  ended_ = true;
  followWaiting();
  deliverSent();
  automationHooks().endProgram();
}

void DdeServer::refuseWaiting() {
  if (queue_.empty()) return;
  DdeSetStatus(kDdeStatusBusy);
  for (const Call& call : queue_) answer(call, call.message.createReply(DdeStatusText(kDdeStatusBusy)));
  queue_.clear();
}

void DdeServer::answer(const Call& call, const QDBusMessage& reply) {
  if (call.message.isReplyRequired()) bus_.send(reply);
}

void DdeServer::followWaiting() {
  if (queue_.empty() || ended_)
    recheck_.stop();
  else if (!recheck_.isActive())
    recheck_.start();
}

void DdeServer::deliverSent() {
  // The bus daemon handles one connection's messages in order: once it has
  // answered this call it holds every reply sent before it, and passes them
  // on however soon the program ends.
  const QDBusMessage ask = QDBusMessage::createMethodCall(kBusDaemon, QStringLiteral("/org/freedesktop/DBus"),
                                                          kBusDaemon, QStringLiteral("GetId"));
  const QDBusMessage reply = bus_.call(ask, QDBus::Block, kDeliverTimeoutMs);
  if (reply.type() == QDBusMessage::ErrorMessage)
    qCWarning(lcAutomation).noquote()
        << "the last replies may not have reached their clients:" << reply.errorMessage();
}

bool DdeServerStart() {
  DdeServer* server = DdeServer::instance();
  if (server == nullptr) {
    const BusAttempt attempt = SessionBusWithin();
    g_busReach = attempt.reach;
    server = new DdeServer(attempt.bus, QCoreApplication::instance());
    if (attempt.reach == BusReach::kConnected) server->serve();
  }
  return !server->nameHeldElsewhere();
}

bool DdeServerBusSilent() { return g_busReach == BusReach::kSilent; }

QString DdeServerLack() {
  if (DdeServerBusSilent())
    return QStringLiteral("the session bus did not answer within %1 seconds").arg(kBusAnswerMs / 1000);
  return QStringLiteral("it cannot take its name on the session bus");
}

void DdeServerResume() {
  if (DdeServer* server = DdeServer::instance()) server->resume();
}

void DdeServerRefuseFromNow(bool ending) {
  if (DdeServer* server = DdeServer::instance())
    server->refuseFromNow(ending ? DdeServer::Refusal::kEnded : DdeServer::Refusal::kBusy);
}

void DdeServerRunAgain() {
  if (DdeServer* server = DdeServer::instance()) server->refuseFromNow(DdeServer::Refusal::kNone);
}

}  // namespace zk
