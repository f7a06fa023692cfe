// An X display of the test's own (Xvfb, with no window manager), the
// program's environment on it, and the windows a person would see there.
#pragma once

#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <cstdlib>
#include <memory>

#include "main/tests/program_process.h"

namespace zk::testing {

// A display number that no X server on this machine serves, far above
// those the test displays (BareDisplay) take from 0 up.
inline QString unservedDisplay() {
  for (int n = 190;; ++n) {
    if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) &&
        !QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
      return QStringLiteral(":%1").arg(n);
  }
}

inline bool xvfbInstalled() { return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty(); }

// The program on the X platform, otherwise as the program tests start it:
// folders of its own and a bus address where nobody answers, since without
// one the bus library may start a bus for the display, which every copy on
// that display would then share.
inline QProcessEnvironment onX(const QTemporaryDir& data, const QTemporaryDir& runtime) {
  QProcessEnvironment env = programEnvironment(data, runtime);
  env.insert("QT_QPA_PLATFORM", "xcb");
  return env;
}

// An X server with no window manager, for the test's time. The server
// picks a free display itself and tells its number once it takes clients,
// so tests that run at once never start two servers on one display. It
// does not reset when its last client leaves, as a desktop's server never
// does (its window manager stays): a test that looks at the windows while
// the program connects would otherwise have the program's connection
// refused during the reset.
class BareDisplay {
 public:
  BareDisplay() {
    server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server_.start(QStringLiteral("Xvfb"),
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                   QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                   QStringLiteral("tcp"), QStringLiteral("-noreset")});
    if (!server_.waitForStarted(10000)) return;
    QByteArray told;
    QElapsedTimer waited;
    waited.start();
    while (!told.contains('\n') && server_.state() == QProcess::Running && waited.elapsed() < 10000) {
      server_.waitForReadyRead(100);
      told += server_.readAllStandardOutput();
    }
    bool number = false;
    const int n = told.trimmed().toInt(&number);
    if (!told.contains('\n') || !number || server_.state() != QProcess::Running) return;
    display_ = QStringLiteral(":%1").arg(n);
    ready_ = true;
  }
  ~BareDisplay() {
    server_.terminate();
    if (!server_.waitForFinished(5000)) server_.kill();
    server_.waitForFinished(5000);
  }
  BareDisplay(const BareDisplay&) = delete;
  BareDisplay& operator=(const BareDisplay&) = delete;
  bool ready() const { return ready_; }
  const QString& name() const { return display_; }

 private:
  QProcess server_;
  QString display_;
  bool ready_ = false;
};

// The names of the top-level windows shown on `display`: mapped, and so
// seen by a person (the display has no window manager to reparent them).
inline QStringList shownWindows(const QString& display) {
  const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> x(
      xcb_connect(display.toLocal8Bit().constData(), nullptr), xcb_disconnect);
  if (xcb_connection_has_error(x.get()) != 0) return {};
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x.get())).data;
  const auto freed = [](void* reply) { std::free(reply); };
  const std::unique_ptr<xcb_query_tree_reply_t, decltype(freed)> tree(
      xcb_query_tree_reply(x.get(), xcb_query_tree(x.get(), screen->root), nullptr), freed);
  if (!tree) return {};
  QStringList names;
  const xcb_window_t* windows = xcb_query_tree_children(tree.get());
  for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
    const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(freed)> attributes(
        xcb_get_window_attributes_reply(x.get(), xcb_get_window_attributes(x.get(), windows[i]), nullptr),
        freed);
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) continue;
    const std::unique_ptr<xcb_get_property_reply_t, decltype(freed)> name(
        xcb_get_property_reply(
            x.get(),
            xcb_get_property(x.get(), 0, windows[i], XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
            nullptr),
        freed);
    if (!name) continue;
    names << QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(name.get())),
                               xcb_get_property_value_length(name.get()));
  }
  return names;
}

}  // namespace zk::testing
