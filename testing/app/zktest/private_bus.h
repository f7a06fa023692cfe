// A session bus of the test's own: a message bus daemon that lives as long
// as the object, so that tests running side by side never meet on one bus
// nor on the desktop's. The address goes to programs the test starts
// (DBUS_SESSION_BUS_ADDRESS) or to QDBusConnection::connectToBus.
#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QString>

namespace zk::test {

class PrivateBus {
 public:
  PrivateBus() {
    daemon_.setProgram(QStringLiteral("dbus-daemon"));
    daemon_.setArguments(
        {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    daemon_.setProcessChannelMode(QProcess::SeparateChannels);
    daemon_.start();
    if (!daemon_.waitForStarted(30000)) return;
    QElapsedTimer waited;
    waited.start();
    while (!daemon_.canReadLine() && waited.elapsed() < 30000) daemon_.waitForReadyRead(1000);
    address_ = QString::fromLocal8Bit(daemon_.readLine()).trimmed();
  }
  ~PrivateBus() {
    daemon_.terminate();
    if (!daemon_.waitForFinished(10000)) daemon_.kill();
    daemon_.waitForFinished(10000);
  }
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  // Empty when the daemon could not be started.
  const QString& address() const { return address_; }
  // The daemon's process, for a test that stops or ends it.
  qint64 processId() const { return daemon_.processId(); }

 private:
  QProcess daemon_;
  QString address_;
};

}  // namespace zk::test
