// Program-side tests run with a QApplication, headless unless told otherwise.
#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>

#include "zktest/private_user_folders.h"

int main(int argc, char** argv) {
  const zk::test::PrivateUserFolders userFolders;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Dates and times in pictures (a waveform's data block) follow the system
  // locale: one locale for every machine keeps the golden pictures valid.
  // A test of another locale's formats runs itself again as a child that
  // names the locale here (test_child.h).
  const QByteArray locale = qgetenv("ZK_TEST_LOCALE");
  qputenv("LC_ALL", locale.isEmpty() ? QByteArray("C.UTF-8") : locale);
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
