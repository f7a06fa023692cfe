// zkdesk's entry: the usage text, then the guards that must stand before
// the toolkit runs (the system's request to end, a silent session bus, a
// display that refuses the program), then the application with its
// services wired (wiring.cpp), the main window and start-up (startup.cpp);
// the status it ends with is the program's.
#include <QApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "main/app_context.h"
#include "main/automation/bus_probe.h"
#include "main/automation/session_bus.h"
#include "main/display_check.h"
#include "main/instance_lock.h"
#include "main/mf_main.h"
#include "main/startup.h"
#include "main/term_signal.h"
#include "main/usage.h"
#include "main/wiring.h"

namespace {

// A session bus that never answered holds the toolkit's bus thread, which
// the process's normal end would wait for: once the program has shut down
// in order, the process ends without it.
int ended(int status) {
  // An orderly end that a failure brought about has a status of its own,
  // whichever wait of start-up or the event loop it left.
  if (status == 0) status = zk::appContext().endStatus;
  if (!zk::SessionBusAbandoned()) return status;
  zk::ProgramInstanceLock().unlock();
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(status);
}

}  // namespace

int main(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  if (zk::ProjAsksForUsage(arguments)) {
    std::fputs(zk::ProjUsageText().toLocal8Bit().constData(), stdout);
    return 0;
  }
  // The system's request to end is caught before anything can wait.
  zk::TermSignalCatch();
  // The toolkit reaches the session bus on its own, and would wait for a
  // silent one without end: the bus is asked first, within the bound.
  switch (zk::ProbeSessionBus(zk::kBusAnswerMs, zk::TermSignalFd())) {
    case zk::BusProbe::kEnded:
      // Nothing has started: there is nothing to save or shut down.
      return 0;
    case zk::BusProbe::kSilent:
      zk::SessionBusFoundSilent();
      break;
    case zk::BusProbe::kNotSilent:
      break;
  }
  // A display that cannot be reached or refuses the program ends it with a
  // line of its own and its own status; later fatal errors keep their abort.
  auto refusal = std::make_unique<zk::DisplayRefusalCatch>(argc, argv);
  QApplication app(argc, argv);
  refusal.reset();
  // Numbers are written and read without the process locale.
  std::setlocale(LC_NUMERIC, "C");
  zk::WireServices();

  zk::MfMain window;
  // The system's request to end saves the settings and shuts down in order,
  // one that came meanwhile too, once start-up's first wait runs the loop.
  zk::TermSignalNotifier term([] { zk::ProjTerminate(); });
  const int started = zk::ProjStartup(window, app.arguments().mid(1), QCoreApplication::applicationDirPath());
  if (started != zk::kStartupRunning) return ended(started);
  // A request to end that came while start-up waited has been carried out.
  if (zk::ProjShutdownDone()) return ended(0);
  return ended(app.exec());
}
