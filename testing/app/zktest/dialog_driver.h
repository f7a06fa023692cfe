// Acting on a modal dialog from inside its own event loop: the test arms
// the driver, then runs the command that shows the dialog; the action runs
// once a dialog of that type is the modal one on screen and active.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace zk::test {

template <typename T>
void onDialog(std::function<void(T&)> act, int limitMs = 30000) {
  auto* timer = new QTimer;
  auto started = std::make_shared<QElapsedTimer>();
  started->start();
  QObject::connect(timer, &QTimer::timeout, [timer, started, act, limitMs] {
    auto* dialog = dynamic_cast<T*>(QApplication::activeModalWidget());
    if (dialog != nullptr && dialog->isVisible()) {
      timer->stop();
      timer->deleteLater();
      dialog->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
      act(*dialog);
    } else if (started->elapsed() > limitMs) {
      timer->stop();
      timer->deleteLater();
      ADD_FAILURE() << "the dialog did not come up";
      if (QWidget* other = QApplication::activeModalWidget()) other->close();
    }
  });
  timer->start(5);
}

}  // namespace zk::test
