// What the user would find wrong with the texts of a loaded dialog at the
// default font: a caption, frame title or button text cut, a title wider
// than the dialog's title bar, a caption with an access key that no control
// takes (the label shows its "&" and the key is dead).
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QResizeEvent>
#include <QStringList>

namespace zk::test {

// Room a title bar takes beside the title: the frame, the icon and the
// buttons of a usual window manager.
inline constexpr int kTitleBarExtras = 100;

inline bool HasAccessKey(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    if (text[i + 1] != u'&') return true;
    ++i;
  }
  return false;
}

// The faults of `form`, laid out as it is shown; empty when all is whole.
inline QStringList DialogTextFaults(QDialog& form) {
  // Laid out as shown: a hidden frame with a layout of its own ignores its
  // layout requests, and its layout follows a resize only when the resize
  // event comes, which showing the form sends. So every layout runs here,
  // the outer ones first, with the resize events a show would send, until
  // the sizes settle.
  form.ensurePolished();
  const auto settle = [](QWidget* w) {
    if (w->layout() == nullptr) return;
    w->layout()->activate();
    QResizeEvent resized(w->size(), w->size());
    QCoreApplication::sendEvent(w, &resized);
  };
  for (int pass = 0; pass < 3; ++pass) {
    settle(&form);
    for (QWidget* w : form.findChildren<QWidget*>()) settle(w);
  }
  const auto nameOf = [](const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
  };
  const auto shown = [&form](const QWidget* w) { return w->isVisibleTo(&form) && w->width() > 0; };
  QStringList faults;
  for (QLabel* l : form.findChildren<QLabel*>()) {
    if (!shown(l) || l->text().isEmpty() || l->textFormat() == Qt::RichText || !l->pixmap().isNull())
      continue;
    if (HasAccessKey(l->text()) && l->buddy() == nullptr)
      faults << nameOf(l) + ": access key without its control in \"" + l->text() + "\"";
    const bool cut =
        l->wordWrap() ? l->heightForWidth(l->width()) > l->height() : l->sizeHint().width() > l->width();
    if (cut) faults << nameOf(l) + ": \"" + l->text() + "\" cut";
  }
  for (QAbstractButton* b : form.findChildren<QAbstractButton*>()) {
    if (!shown(b) || b->text().isEmpty()) continue;
    if (b->sizeHint().width() > b->width())
      faults << nameOf(b) + QStringLiteral(": \"%1\" cut (%2 of %3 pixels)")
                                .arg(b->text())
                                .arg(b->width())
                                .arg(b->sizeHint().width());
  }
  for (QGroupBox* g : form.findChildren<QGroupBox*>()) {
    if (!shown(g) || g->title().isEmpty()) continue;
    if (g->minimumSizeHint().width() > g->width()) faults << nameOf(g) + ": \"" + g->title() + "\" cut";
  }
  const int title = QFontMetrics(QApplication::font()).horizontalAdvance(form.windowTitle());
  if (!form.windowTitle().isEmpty() && title + kTitleBarExtras > form.width())
    faults << "title \"" + form.windowTitle() + "\" cut";
  return faults;
}

}  // namespace zk::test
