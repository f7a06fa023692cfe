/*
 * Keeps a form's slot number, places and sizes forms, steps their fonts and holds the main window
 * minimized in server mode. The slot lives in the form's "tag" property, where 0 also stands for
 * no usable number. Sizing to a graph works on the frame, which in the MDI area is the parent
 * sub-window and not the form. A null widget is accepted and nothing is done.
 */
#include "windows/forms/form_helpers.h"

#include <QAbstractItemView>
#include <QFontInfo>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <limits>

#include "services/ui/msgbox/message_box.h"
#include "windows/forms/forms_text_ids.h"
#include "windows/table/window_geometry.h"

namespace zk {
namespace {

constexpr char kTagProperty[] = "tag";
constexpr double kFontStep = 0.1;
constexpr int kFontSteps = 50;  // 5 points
constexpr double kSmallestFont = 1.0;

// The widget that carries the form's frame: the sub-window in the MDI area,
// else the form itself.
QWidget* frameOf(QWidget* form) {
  auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
  return frame != nullptr ? frame : form;
}

bool fontStep(QWidget* form, int direction) {
  if (form == nullptr) return false;
  QFont font = form->font();
  const bool changed = FmFontStep(font, direction);
  form->setFont(font);
  return changed;
}

}  // namespace

int16_t FmSlotOf(const QObject* form) {
  if (form == nullptr) return 0;
  bool ok = false;
  // The tag may be any number in text form: "2.6" gives 3, while "", "abc" and "40000" give 0.
  const double value = form->property(kTagProperty).toString().trimmed().toDouble(&ok);
  if (!ok) return 0;
  const double rounded = std::nearbyint(value);
  if (rounded < std::numeric_limits<int16_t>::min() || rounded > std::numeric_limits<int16_t>::max())
    return 0;
  return static_cast<int16_t>(rounded);
}

void FmSetSlot(QObject* form, int16_t n) {
  if (form != nullptr) form->setProperty(kTagProperty, QString::number(n));
}

bool FmIsPositive(int16_t value) { return value > 0; }

void FmCenterOnScreen(QWidget* form) {
  if (form == nullptr) return;
  const QScreen* screen = form->screen() != nullptr ? form->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->geometry();
  const QSize size = form->frameGeometry().size();
  // Adding the screen's own origin keeps the form on its monitor. On a screen 1920 wide at x 0, a
  // frame 400 wide goes to 960 - 200 = 760.
  form->move(area.x() + area.width() / 2 - size.width() / 2,
             area.y() + area.height() / 2 - size.height() / 2);
}

void FmRemoveSysMenuItems(QWidget* form, bool removeClose) {
  if (form == nullptr || !form->isWindow()) return;
  // CustomizeWindowHint turns off the default title bar hints, so the title and the system menu
  // are asked for by name.
  Qt::WindowFlags flags =
      form->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
  flags &= ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
  if (removeClose) {
    flags &= ~Qt::WindowCloseButtonHint;
  } else {
    flags |= Qt::WindowCloseButtonHint;
  }
  // Equal flags end here, so a repeated call does not hide and show the window again.
  if (flags == form->windowFlags()) return;
  // New flags hide a window that is on screen.
  const bool visible = form->isVisible();
  form->setWindowFlags(flags);
  if (visible) form->show();
}

void FmSizeToGraph(QWidget* form, int w, int h) {
  if (form == nullptr) return;
  w = std::max(w, 1);
  h = std::max(h, 1);
  QWidget* frame = frameOf(form);
  if (frame->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) return;
  if (frame == form) {
    // For a window of its own, resize sets the area inside the frame, so no margins are added.
    form->resize(w, h);
    return;
  }
  const QMargins m = frame->contentsMargins();
  // The frame stays within the largest a window takes on the display (its
  // area, or the screen where that is larger), also where a graph held to
  // that bound gets a description band below: the graph gives way.
  QSize display = frame->parentWidget() != nullptr ? frame->parentWidget()->size() : QSize();
  if (const QScreen* screen = frame->screen()) display = display.expandedTo(screen->availableVirtualSize());
  const QSize most = WindowLargestFrame(display);
  // A sub-window's size includes its frame: a graph 300 wide with margins of 4 and 4 asks for 308,
  // unless most is narrower.
  frame->resize(std::min(w + m.left() + m.right(), most.width()),
                std::min(h + m.top() + m.bottom(), most.height()));
}

bool FmFontStep(QFont& font, int direction) {
  const double start = font.pointSizeF();
  const int startPixels = QFontInfo(font).pixelSize();
  // Success means a change in drawn pixels, not in points. A font set in pixels reports -1 points,
  // so the first try ends the loop. After false the point size may differ from the start, but it
  // draws at the same pixel size.
  for (int i = 1; i <= kFontSteps; ++i) {
    const double size = start + direction * kFontStep * i;
    if (size < kSmallestFont) break;
    font.setPointSizeF(size);
    if (QFontInfo(font).pixelSize() != startPixels) return true;
  }
  return false;
}

bool FmFontGrow(QWidget* form) { return fontStep(form, +1); }

bool FmFontShrink(QWidget* form) { return fontStep(form, -1); }

void FmSelectAllText(QLineEdit* box) {
  if (box != nullptr) box->setSelection(0, static_cast<int>(box->text().size()));
}

bool FmComboDropped(const QComboBox* box) {
  return box != nullptr && box->view() != nullptr && box->view()->isVisible();
}

bool FmMainResize(QWidget* mainWindow, bool serverMode, bool startupDone) {
  if (mainWindow == nullptr || !serverMode || mainWindow->isMinimized()) return false;
  // The warning runs the event loop, and minimizing resizes the window.
  static bool busy = false;
  if (busy) return false;
  // Both steps below can bring a resize back into this function; busy makes that inner call return
  // false instead of showing the message again.
  busy = true;
  if (startupDone) MsgShowById(forms_text::kStaysMinimized);
  mainWindow->showMinimized();
  busy = false;
  return true;
}

}  // namespace zk
