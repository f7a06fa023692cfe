#include "main/display_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

#include "main/startup.h"

namespace zk {
namespace {

QtMessageHandler g_previous = nullptr;
// What the program knows before the toolkit fails: set by the catch.
QString g_line;

// The platform the command line or the environment asks for; empty: the
// toolkit's default, the X display ("xcb"). `where` says who asked.
QString requestedPlatform(int argc, char** argv, QString& where) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (qstrcmp(argv[i], "-platform") == 0 || qstrcmp(argv[i], "--platform") == 0) {
      where = QStringLiteral("-platform");
      return QString::fromLocal8Bit(argv[i + 1]).section(u':', 0, 0);
    }
  }
  where = QStringLiteral("QT_QPA_PLATFORM");
  // A list is tried in its order; the first is the one meant.
  return qEnvironmentVariable("QT_QPA_PLATFORM").section(u';', 0, 0).section(u':', 0, 0).trimmed();
}

bool pluginInstalled(const QString& platform) {
  QStringList folders{QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms")};
  for (const QString& path :
       qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH").split(u':', Qt::SkipEmptyParts))
    folders << path;
  for (const QString& path : qEnvironmentVariable("QT_PLUGIN_PATH").split(u':', Qt::SkipEmptyParts))
    folders << path + QStringLiteral("/platforms");
  const QString file = QStringLiteral("libq%1.so").arg(platform);
  for (const QString& folder : folders) {
    if (QFileInfo(QDir(folder).filePath(file)).isFile()) return true;
  }
  return false;
}

// The line for a toolkit that cannot start, from what the program knows:
// the platform asked for, whether its plugin is there, the display's name.
// The toolkit's own warnings before it have said the details.
QString refusalLine(int argc, char** argv) {
  QString where;
  QString platform = requestedPlatform(argc, argv, where);
  if (platform.isEmpty()) {
    platform = QStringLiteral("xcb");
    where.clear();
  }
  if (!pluginInstalled(platform)) {
    if (where.isEmpty())
      return QStringLiteral("Zenkora cannot start: the platform \"%1\" is not installed.\n").arg(platform);
    return QStringLiteral("Zenkora cannot start: the platform \"%1\" that %2 names is not installed.\n")
        .arg(platform, where);
  }
  if (platform == QStringLiteral("xcb")) {
    const QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty()) return QStringLiteral("Zenkora cannot open a display: DISPLAY is not set.\n");
    return QStringLiteral("Zenkora cannot open the display %1.\n").arg(display);
  }
  return QStringLiteral("Zenkora cannot start on the platform \"%1\".\n").arg(platform);
}

void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  // Once the application stands, a fatal error is not the display's: it
  // keeps the toolkit's abort and core.
  if (type != QtFatalMsg || !QCoreApplication::startingUp()) {
    if (g_previous != nullptr) g_previous(type, context, text);
    return;
  }
  std::fputs(g_line.toLocal8Bit().constData(), stderr);
  std::fflush(stderr);
  // Nothing of the program has run yet: there is nothing to save or close.
  std::_Exit(kExitNoDisplay);
}

}  // namespace

DisplayRefusalCatch::DisplayRefusalCatch(int argc, char** argv) {
  g_line = refusalLine(argc, argv);
  g_previous = qInstallMessageHandler(onMessage);
}

DisplayRefusalCatch::~DisplayRefusalCatch() { qInstallMessageHandler(g_previous); }

}  // namespace zk
