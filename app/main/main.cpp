#include <QApplication>
#include <clocale>
#include <cstdio>
#include <memory>

#include "main/display_check.h"
#include "main/mf_main.h"
#include "main/startup.h"
#include "main/term_signal.h"
#include "main/usage.h"
#include "main/wiring.h"

int main(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  if (zk::ProjAsksForUsage(arguments)) {
    std::fputs(zk::ProjUsageText().toLocal8Bit().constData(), stdout);
    return 0;
  }
  // A display that cannot be reached or refuses the program ends it with a
  // line of its own and its own status; later fatal errors keep their abort.
  auto refusal = std::make_unique<zk::DisplayRefusalCatch>();
  QApplication app(argc, argv);
  refusal.reset();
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
