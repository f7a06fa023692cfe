/*
 * Keeps one record per window number: the form, its frame, the frame's normal rectangle and the
 * form's size before framing. The frame, size and rectangle lookups go through WindowForm, which
 * answers only while the slot is used, the form exists and its tag still holds that number. The
 * form is recorded before the frame, and from then on an event filter keeps the rectangle current.
 */
#include "windows/lifecycle/form_records.h"

#include <QEvent>
#include <QPointer>
#include <array>

#include "windows/forms/form_helpers.h"
#include "windows/lifecycle/window_host.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

struct FormRecord {
  // QPointer turns null when its object is destroyed, so the record owns neither form nor frame.
  QPointer<DocumentForm> form;
  QPointer<QMdiSubWindow> frame;
  QRect normal;
  QSize designed;
};

std::array<FormRecord, kWindowCount + 1>& records() {
  static std::array<FormRecord, kWindowCount + 1> r;
  return r;
}

bool isNormal(const QWidget* frame) {
  return (frame->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) == 0;
}

// Keeps a frame's normal rectangle: the one it has while neither minimized
// nor maximized.
class FrameWatcher : public QObject {
 public:
  // The frame is the parent, so the watcher is deleted along with it.
  FrameWatcher(QMdiSubWindow* frame, int16_t n) : QObject(frame), n_(n) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
      auto* frame = static_cast<QMdiSubWindow*>(watched);
      // The number may have gone to another window since.
      if (records()[n_].frame == frame && isNormal(frame)) records()[n_].normal = frame->geometry();
    }
    // False lets the frame go on to handle the event itself.
    return false;
  }

 private:
  int16_t n_;
};

}  // namespace

QMdiArea* WindowArea() { return windowHostHooks().mdiArea(); }

DocumentForm* WindowForm(int16_t n) {
  if (!WindowSlotUsed(n)) return nullptr;
  DocumentForm* form = records()[n].form;
  return form != nullptr && FmSlotOf(form) == n ? form : nullptr;
}

QMdiSubWindow* WindowFrame(int16_t n) {
  return WindowForm(n) != nullptr ? records()[n].frame.data() : nullptr;
}

QSize WindowFormDesignedSize(int16_t n) { return WindowForm(n) != nullptr ? records()[n].designed : QSize(); }

QRect WindowNormalRect(int16_t n) { return WindowForm(n) != nullptr ? records()[n].normal : QRect(); }

void WindowFormForget(int16_t n) {
  if (WindowSlotValid(n)) records()[n] = FormRecord{};
}

// This function and the two after it index the records unchecked, so the caller must pass a valid
// window number.
void WindowFormRecordForm(int16_t n, DocumentForm* form) {
  FormRecord& record = records()[n];
  record.designed = form->size();
  FmSetSlot(form, n);
  record.form = form;
}

void WindowFormRecordFrame(int16_t n, QMdiSubWindow* frame) {
  FormRecord& record = records()[n];
  record.frame = frame;
  // The filter sees only later moves and resizes, so the rectangle needs this first value.
  record.normal = frame->geometry();
  frame->installEventFilter(new FrameWatcher(frame, n));
}

bool WindowFormLoaded(int16_t n, const DocumentForm* form) {
  const FormRecord& record = records()[n];
  return record.form == form && record.frame != nullptr;
}

}  // namespace zk
