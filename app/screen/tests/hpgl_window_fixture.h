// HPGL files opened into screen windows on an MDI area of the test's own:
// the screen kind alone in a fresh window table, message boxes answered by
// script, and the files written into a folder that goes with the test.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include "screen/data/screen_defaults.h"
#include "screen/data/screen_records.h"
#include "screen/screen_kind.h"
#include "screen/tests/screen_fixture.h"
#include "screen/views/screen_form.h"
#include "services/core/settings/ini_sections.h"
#include "windows/descr/descr_hooks.h"
#include "windows/lifecycle/window_closing.h"
#include "windows/lifecycle/window_forms.h"
#include "windows/lifecycle/window_host.h"
#include "windows/lifecycle/window_layout.h"
#include "zktest/scripted_message_box.h"

namespace zk::test {

class HpglWindowTest : public ScreenRecordsTest {
 protected:
  HpglWindowTest() {
    area.resize(640, 480);
    area.show();
    host_->mdiArea = [this] { return &area; };
    WindowDeferredLayoutReset();
    settings::IniWindowFlags().autoTile = false;
  }
  ~HpglWindowTest() override {
    for (int16_t n = 1; n <= kWindowCount; ++n) {
      if (WindowSlotUsed(n)) WindowOnUnload(n);
    }
    for (QMdiSubWindow* w : area.subWindowList()) delete w;
  }

  // A file of the folder holding `bytes`.
  QString file(const QString& name, const QByteArray& bytes) const {
    const QString path = folder.filePath(name);
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    return path;
  }

  std::vector<int16_t> screenWindows() const {
    std::vector<int16_t> out;
    for (int16_t n = 1; n <= kWindowCount; ++n) {
      if (WindowKindOf(n) == kKindScreen) out.push_back(n);
    }
    return out;
  }

  QMdiArea area;
  QTemporaryDir folder;
  ScriptedMessageBox messages;

 private:
  ScopedHooks<WindowHostHooks> host_{windowHostHooks()};
  ScopedHooks<DescrHooks> descr_{descrHooks()};
};

}  // namespace zk::test
