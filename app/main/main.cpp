#include <QApplication>
#include <QMainWindow>
#include <clocale>

#include "binding/zkbase_exports.h"
#include "libcheck/library_check.h"
#include "savedlg/save_as_dialog.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // Numbers are written and read without the process locale.
  std::setlocale(LC_NUMERIC, "C");

  // Without these two there is neither a text nor a string to show.
  if (!zk::libcheck::LangCheckLibrariesFor(zk::libcheck::LibraryWork::kStartUp)) return 1;
  zk::savedlg::registerSaveAsDialog();
  // The libraries' long loops pump the program's events through this.
  libzkbase::ZkSetDoEventsProvider([]() -> int32_t {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return 0;
  });

  QMainWindow window;
  window.setWindowTitle("Zenkora");
  window.resize(800, 600);
  window.show();
  return app.exec();
}
