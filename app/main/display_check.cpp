#include "main/display_check.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

#include "main/startup.h"

namespace zk {
namespace {

QtMessageHandler g_previous = nullptr;

// The display's name and the toolkit's reason.
QString refusalText(const QString& display, const QString& reason) {
  const QString which = display.isEmpty() ? QStringLiteral("a display (DISPLAY is not set)")
                                          : QStringLiteral("the display %1").arg(display);
  return QStringLiteral("Zenkora cannot open %1: %2\n").arg(which, reason.trimmed());
}

void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) {
    if (g_previous != nullptr) g_previous(type, context, text);
    return;
  }
  const QString line = refusalText(qEnvironmentVariable("DISPLAY"), text);
  std::fputs(line.toLocal8Bit().constData(), stderr);
  std::fflush(stderr);
  // Nothing of the program has run yet: there is nothing to save or close.
  std::_Exit(kExitNoDisplay);
}

}  // namespace

DisplayRefusalCatch::DisplayRefusalCatch() { g_previous = qInstallMessageHandler(onMessage); }

DisplayRefusalCatch::~DisplayRefusalCatch() { qInstallMessageHandler(g_previous); }

}  // namespace zk
