// Document windows on an MDI area of the test's own, as the window options
// and copies see them: the shipped texts, captions that are the windows'
// expanded titles, and message boxes answered by script.
#pragma once

#include "windows/tests/lifecycle_fixture.h"
#include "windows/titles/window_titles.h"
#include "zktest/dialog_driver.h"
#include "zktest/scripted_message_box.h"
#include "zktest/text_fixture.h"

namespace zk::test {

class OptionsTest : public LifecycleTest {
 public:
  OptionsTest() { host_->windowTitleText = WindowTitleText; }

  // Opens a window of the kind with its caption shown and marked unmodified.
  int16_t openShown(int16_t kind = kKindWaveform) {
    const int16_t n = openWindow(kind);
    WindowUpdateCaption(n);
    WindowModifiedSet(false, n);
    return n;
  }

  ShippedTexts shipped;
  ScriptedMessageBox boxes;

 private:
  ScopedHooks<WindowHostHooks> host_{windowHostHooks()};
};

}  // namespace zk::test
