/*
 * Puts a form or control into the current language: first its text, then the changes of position
 * and size stored under a second id. kindOf sorts a control by its Qt class, and the kind decides
 * whether it has a text to replace and how the four offsets apply. Offsets are added to the
 * present geometry, so localizing the same widget twice shifts it twice.
 */
#include "services/ui/localize/localize_form.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <array>

#include "services/core/texts/lang.h"
#include "services/ui/localize/ctrl_size.h"
#include "services/ui/localize/twips.h"

namespace zk {
namespace {

constexpr int32_t kGeometryOffset = 10000;

enum class Kind { Combo, Line, Picture, TextBox, ScrollBar, Captioned };

bool isLine(const QWidget* w) {
  const auto* frame = qobject_cast<const QFrame*>(w);
  return frame != nullptr && (frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine);
}

// The order of the tests matters: QLabel, QTextEdit and the item views are QFrames themselves, so
// they are sorted out before isLine looks at the frame's shape.
Kind kindOf(QWidget* w) {
  if (qobject_cast<QComboBox*>(w)) return Kind::Combo;
  if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
    return Kind::TextBox;
  if (qobject_cast<QScrollBar*>(w)) return Kind::ScrollBar;
  if (qobject_cast<QAbstractItemView*>(w)) return Kind::Picture;
  if (auto* label = qobject_cast<QLabel*>(w)) {
    // A label that shows a picture is an image, not a caption.
    return label->pixmap().isNull() ? Kind::Captioned : Kind::Picture;
  }
  if (isLine(w)) return Kind::Line;
  if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w)) return Kind::Captioned;
  // Painted areas (picture boxes) carry no caption.
  return Kind::Picture;
}

QString captionOf(QWidget* w) {
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  return QString();
}

void setCaption(QWidget* w, const QString& text) {
  if (auto* b = qobject_cast<QAbstractButton*>(w))
    b->setText(text);
  else if (auto* g = qobject_cast<QGroupBox*>(w))
    g->setTitle(text);
  else if (auto* l = qobject_cast<QLabel*>(w))
    l->setText(text);
}

// The present text is passed as the fallback. A QTextEdit is read and written as plain text, so
// formatting in it does not survive.
void localizeText(QWidget* w, int32_t id) {
  if (auto* e = qobject_cast<QLineEdit*>(w))
    e->setText(LangTextOr(id, e->text()));
  else if (auto* t = qobject_cast<QTextEdit*>(w))
    t->setPlainText(LangTextOr(id, t->toPlainText()));
  else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
    p->setPlainText(LangTextOr(id, p->toPlainText()));
}

// Offsets are in the units of the control's form: twips unless the form is
// marked as measuring in pixels.
int toPixels(const QWidget* control, int32_t value) {
  // The mark is read from the top-level window, so a control must already be in its form when it
  // is localized. A form without the property measures in twips.
  const QWidget* form = control->window();
  if (form != nullptr && form->property(kPixelScaleProperty).toBool()) return static_cast<int>(value);
  return TwipsToPixels(value);
}

}  // namespace

void LangLocalizeForm(QWidget* form, int32_t geometryId, int32_t textId) {
  form->setWindowTitle(LangTextOr(textId, form->windowTitle()));
  std::array<int32_t, 4> v{};
  // Only a full entry of four values counts; otherwise the form keeps its geometry and just the
  // title changes.
  if (LangCtrlSize(geometryId + kGeometryOffset, v) != 4) return;
  // A form's outer measures are always twips, whatever its inner scale.
  const QRect g = form->geometry();
  form->setGeometry(g.x() + TwipsToPixels(v[0]), g.y() + TwipsToPixels(v[1]), g.width() + TwipsToPixels(v[2]),
                    g.height() + TwipsToPixels(v[3]));
}

void LangLocalizeControl(QWidget* control, int32_t id) {
  const Kind kind = kindOf(control);
  if (kind == Kind::TextBox) localizeText(control, id);
  // Combo boxes, lines, pictures and scroll bars get no text here, only geometry.
  if (kind == Kind::Captioned) setCaption(control, LangTextOr(id, captionOf(control)));

  // Zeroed first, because all four values are converted below even when fewer were read.
  std::array<int32_t, 4> v{};
  const int count = LangCtrlSize(id + kGeometryOffset, v);
  int d[4];
  for (int i = 0; i < 4; ++i) d[i] = toPixels(control, v[static_cast<size_t>(i)]);

  if (kind == Kind::Combo) {
    // Left, top and width are enough for a combo box. Its height changes only when it is marked as
    // simple and a fourth value was read.
    if (count < 3) return;
    control->move(control->x() + d[0], control->y() + d[1]);
    const bool simple = control->property(kSimpleComboProperty).toBool();
    control->resize(control->width() + d[2], control->height() + (simple && count >= 4 ? d[3] : 0));
    return;
  }
  // For the other kinds a partial entry changes nothing.
  if (count != 4) return;
  if (kind == Kind::Line) {
    // A line runs from corner (X1, Y1) to corner (X2, Y2) of its box; width
    // and height offsets move the second end.
    const QRect g = control->geometry();
    // Example in pixels: a line at (10, 20), 100 wide and 1 high, with offsets 5, 0, 5, 0 gives p1
    // (15, 20) and p2 (115, 21). The line moves right by 5 and stays 100 wide, since both ends
    // moved.
    const QPoint p1(g.left() + d[0], g.top() + d[1]);
    const QPoint p2(g.left() + g.width() + d[2], g.top() + g.height() + d[3]);
    // QRect counts its second corner as inside, hence the step back by one pixel. normalized()
    // puts the corners in order when the offsets carry one end past the other.
    control->setGeometry(QRect(p1, p2 - QPoint(1, 1)).normalized());
    return;
  }
  // Here the third and fourth offsets add to the size itself: 5, 0, 5, 0 moves a box 100 wide by 5
  // and also widens it to 105, unlike a line.
  control->move(control->x() + d[0], control->y() + d[1]);
  control->resize(control->width() + d[2], control->height() + d[3]);
}

}  // namespace zk
