#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <clocale>

#include "binding/zkbase_exports.h"
#include "binding/zktexts_exports.h"
#include "errors/run_error.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // Numbers are written and read without the process locale.
  std::setlocale(LC_NUMERIC, "C");

  try {
    libzkbase::VbLoad();
    libzktexts::VbLoad();
    // The libraries' long loops pump the program's events through this.
    libzkbase::ZkSetDoEventsProvider([]() -> int32_t {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
      return 0;
    });
  } catch (const zk::RunError& e) {
    QMessageBox::critical(nullptr, "Zenkora", QString::fromStdString(e.what()));
    return 1;
  }

  QMainWindow window;
  window.setWindowTitle("Zenkora");
  window.resize(800, 600);
  window.show();
  return app.exec();
}
