#include "windows/lifecycle/window_closing.h"

#include <QMenu>

#include "services/core/events/program_events.h"
#include "services/core/failure/failure_report.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/msgbox/message_box.h"
#include "windows/forms/form_helpers.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/busy_scope.h"
#include "windows/lifecycle/lifecycle_text_ids.h"
#include "windows/lifecycle/main_help.h"
#include "windows/lifecycle/window_forms.h"
#include "windows/lifecycle/window_host.h"
#include "windows/table/window_hooks.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

// The window the program itself is closing. Its form's close request is
// not refused because a command runs; the program stays busy meanwhile, so
// while that close asks its question nothing else finds the program ready:
// not the main window's close, not another window's, not the menus.
struct ProgramClose {
  int16_t window = 0;
  uint32_t serial = 0;
};
ProgramClose g_programClose;

class ProgramCloseScope {
 public:
  explicit ProgramCloseScope(int16_t n) : before_(g_programClose) { g_programClose = {n, WindowSerial(n)}; }
  ~ProgramCloseScope() { g_programClose = before_; }
  ProgramCloseScope(const ProgramCloseScope&) = delete;
  ProgramCloseScope& operator=(const ProgramCloseScope&) = delete;

 private:
  ProgramClose before_;
};

bool programCloses(int16_t n) {
  return n != 0 && n == g_programClose.window && WindowSerial(n) == g_programClose.serial;
}

QAction* closeItem(int16_t n) {
  QMdiSubWindow* frame = WindowFrame(n);
  if (frame == nullptr || frame->systemMenu() == nullptr) return nullptr;
  return frame->systemMenu()->findChild<QAction*>(QStringLiteral("SysClose"));
}

}  // namespace

bool WindowAskSave(int16_t n) {
  // The question and the Save As run the event loop: the window asked about
  // may close or take another document meanwhile; the answer is then about
  // nothing that is still there.
  int16_t asked = -1;
  uint32_t serial = 0;
  for (;;) {
    const int16_t open = WindowCountOfKind(0);
    if (open == 0) return true;
    if (open == 1) n = WindowActiveGet();
    if (n != asked) {
      asked = n;
      serial = WindowSerial(n);
    } else if (n != 0 && WindowSerial(n) != serial) {
      return true;
    }
    if (!WindowIsModified(n) || WindowIsEmpty(n)) return true;
    const int16_t answer = MsgAskCancelById(n == 0 ? lifecycle_text::kSaveAll : lifecycle_text::kSaveOne);
    if (n != 0 && WindowSerial(n) != serial) return true;
    if (answer == kMsgYes) {
      windowHostHooks().fileSaveAsDialog(n);
      continue;
    }
    if (answer == kMsgNo) {
      emit programEvents().changesDropped(n);
      WindowModifiedSet(false, n);
      return true;
    }
    return false;
  }
}

bool WindowOnQueryUnload(int16_t n) {
  // An open dialog keeps even the window the program closes.
  const bool mayClose = programCloses(n) ? !DialogIsOpen() : WindowProjIsReady();
  return mayClose && WindowAskSave(n);
}

void WindowClose(int16_t n) {
  if (!FmIsPositive(WindowKindIndex(n))) return;
  // A window whose open failed before its form was loaded has nothing to
  // unload: its entry is freed at once.
  if (WindowForm(n) == nullptr) {
    WindowOnUnload(n);
    return;
  }
  ProgramCloseScope closing(n);
  WindowKindClose(n);
}

void WindowCloseUnread(int16_t n) {
  WindowModifiedSet(false, n);
  WindowClose(n);
}

void WindowOnUnload(int16_t n) {
  if (WindowSlotUsed(n)) {
    emit programEvents().documentGoing(n);
    const int16_t kind = WindowKindOf(n);
    // Whether a waveform window shows logged readings is a question about
    // its data, so it is asked before the kind frees that data.
    const int16_t recorder = WindowRecorderKind(n);
    WindowKindFreeData(n);
    WindowSlotFree(n);
    WindowFormForget(n);
    // A recording starts again at number 1 once the last window of its kind
    // is gone. A kind no recording records (spectra): closing its last must
    // not restart the numbers of a screen recording, whose code they share.
    if (KindTraitsOf(kind).recorded && WindowCountOfKind(kind) == 0)
      emit programEvents().lastRecordedWindowClosed(recorder);
    WindowMainHelpContextRestoreWhenNoneLeft();
  }
  emit programEvents().captionFactsChanged();
}

void WindowCloseOnFailure(int16_t n) {
  WindowClose(n);
  MsgShowById(lifecycle_text::kDrawingFailed);
}

void WindowCloseWithMessage(int16_t n, const QString& procedure, int16_t errorNumber) {
  WindowClose(n);
  if (errorNumber == kErrorOutOfMemory) {
    MsgShowById(lifecycle_text::kWindowFailed);
  } else {
    MsgProgramFailure(procedure, errorNumber);
  }
}

void WindowCmdClose() {
  BusyScope busy;
  const int16_t n = WindowActiveGet();
  if (!WindowSlotUsed(n)) return;
  const uint32_t serial = WindowSerial(n);
  // The question runs the event loop; the number may name another document
  // afterwards, which nobody asked to close.
  if (WindowAskSave(n) && WindowSerial(n) == serial) WindowClose(n);
}

void WindowCmdCloseAll() {
  BusyScope busy;
  if (!WindowAskSave(0)) return;
  for (int16_t n = 1; n <= kWindowCount; ++n) {
    if (!WindowSlotUsed(n)) continue;
    const uint32_t serial = WindowSerial(n);
    WindowClose(n);
    // A window whose save question was cancelled stays, and so do the rest.
    if (WindowSlotUsed(n) && WindowSerial(n) == serial) return;
  }
}

void WindowEnableClose(int16_t n, bool enable) {
  if (n == 0) {
    for (int16_t m = 1; m <= kWindowCount; ++m) WindowEnableClose(m, enable);
    return;
  }
  QAction* item = closeItem(n);
  if (item == nullptr || item->isEnabled() == enable) return;
  item->setEnabled(enable);
  WindowFrame(n)->update();
}

bool WindowCloseEnabled(int16_t n) {
  const QAction* item = closeItem(n);
  return item != nullptr && item->isEnabled();
}

}  // namespace zk
