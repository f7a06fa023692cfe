// The program binary run as a child of a test: its environment, waiting for
// a condition or its name on the bus without an event loop, and signals sent
// to it alone.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

namespace zk::testing {

// The program as the tests build it.
inline constexpr char kProgramPath[] = ZK_TEST_PROGRAM_DIR "/zkdesk";

// The program headless, with folders of the test's own and no session bus:
// an address where nobody answers, so that neither the bus the tests run
// beside nor one started for the desktop's display is found. A test that
// means the program to serve gives it a bus of its own.
inline QProcessEnvironment programEnvironment(const QTemporaryDir& data, const QTemporaryDir& runtime) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("ZK_DATA_DIR", data.path());
  env.insert("XDG_RUNTIME_DIR", runtime.path());
  env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + runtime.filePath("no-bus"));
  // What the toolkit keeps until the process ends is not the program's leak.
  env.insert("ASAN_OPTIONS", "detect_leaks=0");
  return env;
}

// The same, serving on the bus at `busAddress`.
inline QProcessEnvironment programEnvironment(const QTemporaryDir& data, const QTemporaryDir& runtime,
                                              const QString& busAddress) {
  QProcessEnvironment env = programEnvironment(data, runtime);
  env.insert("DBUS_SESSION_BUS_ADDRESS", busAddress);
  return env;
}

// Starts the program in `env` with `arguments`; false when it did not start.
inline bool startProgram(QProcess& program, const QProcessEnvironment& env,
                         const QStringList& arguments = {}) {
  program.setProcessEnvironment(env);
  program.start(QString::fromUtf8(kProgramPath), arguments);
  return program.waitForStarted(60000);
}

// Waits without an event loop until `done` holds; false after `ms`.
inline bool pollFor(const std::function<bool()>& done, int ms = 60000) {
  QElapsedTimer waited;
  waited.start();
  while (!done()) {
    if (waited.elapsed() > ms) return false;
    QThread::msleep(50);
  }
  return true;
}

// Waits without an event loop until the program has taken its name on the
// bus at `busAddress`; false after a minute.
inline bool nameTakenOn(const QString& busAddress) {
  const QString connection = QStringLiteral("name-watcher");
  bool taken = false;
  {
    QDBusConnection watcher = QDBusConnection::connectToBus(busAddress, connection);
    taken = pollFor(
        [&] { return watcher.interface()->isServiceRegistered(QStringLiteral("zkdesk.Zenkora")).value(); });
  }
  QDBusConnection::disconnectFromBus(connection);
  return taken;
}

// Starts the program in `env` with `arguments` and waits without an event
// loop until it has taken its name on the bus `env` gives it; false when it
// did not start or took no name within a minute.
inline bool startServing(QProcess& program, const QProcessEnvironment& env,
                         const QStringList& arguments = {}) {
  return startProgram(program, env, arguments) &&
         nameTakenOn(env.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")));
}

// Ends `program` if it still runs; false when it did.
inline bool endedBy(QProcess& program, int ms) {
  if (program.waitForFinished(ms)) return true;
  program.kill();
  program.waitForFinished(10000);
  return false;
}

// Sends `signal` to the program alone: once it has ended its id is 0, which
// kill() would take for the whole process group, the test's own too.
inline bool signalTo(const QProcess& program, int signal) {
  const qint64 pid = program.processId();
  return pid > 0 && program.state() == QProcess::Running && ::kill(static_cast<pid_t>(pid), signal) == 0;
}

}  // namespace zk::testing
