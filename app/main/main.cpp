#include <QApplication>
#include <clocale>

#include "main/mf_main.h"
#include "main/startup.h"
#include "main/term_signal.h"
#include "main/wiring.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // Numbers are written and read without the process locale.
  std::setlocale(LC_NUMERIC, "C");
  zk::WireServices();

  zk::MfMain window;
  // The system's request to end saves the settings and shuts down in order.
  zk::TermSignalNotifier term([] { zk::ProjTerminate(); });
  const int started = zk::ProjStartup(window, app.arguments().mid(1), QCoreApplication::applicationDirPath());
  if (started != zk::kStartupRunning) return started;
  // A request to end that came while start-up waited has been carried out.
  if (zk::ProjShutdownDone()) return 0;
  return app.exec();
}
