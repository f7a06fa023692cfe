#include <QApplication>
#include <QMainWindow>
#include <clocale>

#include "libcheck/library_check.h"
#include "wiring.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // Numbers are written and read without the process locale.
  std::setlocale(LC_NUMERIC, "C");

  zk::WireServices();
  // Without these two there is neither a text nor a string to show.
  if (!zk::libcheck::LangCheckLibrariesFor(zk::libcheck::LibraryWork::kStartUp)) return 1;
  zk::WireLibraries();

  QMainWindow window;
  window.setWindowTitle("Zenkora");
  window.resize(800, 600);
  window.show();
  return app.exec();
}
