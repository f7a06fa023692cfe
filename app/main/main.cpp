#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <clocale>

#include "binding/zkbase_exports.h"
#include "binding/zktexts_exports.h"
#include "errors/run_error.h"
#include "savedlg/save_as_dialog.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // Numbers are written and read without the process locale.
  std::setlocale(LC_NUMERIC, "C");

  try {
    libzkbase::VbLoad();
    libzktexts::VbLoad();
  } catch (const zk::RunError& e) {
    QMessageBox::critical(nullptr, "Zenkora", QString::fromStdString(e.what()));
    return 1;
  }
  zk::savedlg::registerSaveAsDialog();

  QMainWindow window;
  window.setWindowTitle("Zenkora");
  window.resize(800, 600);
  window.show();
  return app.exec();
}
