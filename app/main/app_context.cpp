/*
 * Keeps the program-wide values in one object, built on first use, and derives from them the
 * answers other modules ask for, such as the main window's caption.
 */
#include "main/app_context.h"

#include "files/container/current_file.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/host/main_host.h"
#include "services/ui/status/ready_state.h"
#include "windows/table/window_table.h"

namespace zk {

AppContext& appContext() {
  static AppContext context;
  return context;
}

QString ProjParseCommandLine(const QString& text) {
  if (text.trimmed() == QStringLiteral("-s")) appContext().runMode = kRunServer;
  return text;
}

QString ProjProductTitle() { return QStringLiteral("Zenkora") + QStringLiteral("Kelvaro"); }

// The numbers come from the build, which writes the same version into every
// file of the program.
QString ProjVersionText() { return QStringLiteral("%1.%2").arg(ZK_VERSION_MAJOR).arg(ZK_VERSION_MINOR); }

bool ProjIsReady() { return StatIsReady() && !DialogIsOpen(); }

// Title "T" with file "a" gives "T - a", or "T - a *" while something is unsaved. Without a file
// name the mark is left out too.
QString ProjCaptionText(const QString& title, const QString& fileName, bool allSaved) {
  QString caption = title;
  if (!fileName.isEmpty()) {
    caption += QStringLiteral(" - ") + fileName;
    if (!allSaved) caption += QStringLiteral(" *");
  }
  return caption;
}

void ProjUpdateCaption() {
  // With no window of kind 0 left the current file is dropped first, so the caption below falls
  // back to the bare title.
  if (WindowCountOfKind(0) == 0) ZkfSetCurrentFile(QString());
  const QString fileName = ZkfCurrentFileName();
  const QString caption =
      ProjCaptionText(appContext().appTitle, fileName, fileName.isEmpty() || WindowAllSaved());
  QWidget* main = MainHostWindow();
  if (main != nullptr && main->windowTitle() != caption) main->setWindowTitle(caption);
}

}  // namespace zk
