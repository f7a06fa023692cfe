#include "windows/description/descr_window.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <cmath>

#include "font_aliases.h"
#include "services/core/events/program_events.h"
#include "windows/descr/descr_hooks.h"
#include "windows/description/descr_band.h"
#include "windows/description/descr_packing.h"
#include "windows/forms/form_helpers.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/window_forms.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/switches/view_switches.h"
#include "windows/table/window_table.h"
#include "zkdraw_qt.h"

namespace zk {
namespace {

constexpr int32_t kBandMargin = 2;
constexpr char kDescrFace[] = "Courier New";

bool g_refreshing = false;
bool g_deleteHandled = false;

QFont formFont(int16_t n) {
  const DocumentForm* form = WindowForm(n);
  return form != nullptr ? form->font() : QFont();
}

int16_t toInt16(double value) { return static_cast<int16_t>(std::nearbyint(value)); }

QString withoutTrailingBlanks(QString text) {
  while (text.endsWith(u' ')) text.chop(1);
  return text;
}

// The entry's lines 1 to 10.
QStringList entryLines(int16_t n) {
  QStringList lines;
  for (int16_t line = 1; line <= kDescrLines; ++line) lines.append(WindowDescrLine(n, line));
  return lines;
}

// The entry's lines without trailing blanks and cut to the line width, into
// the entry and all ten boxes of the band, if there is one.
void takeEntryLines(int16_t n, DescrBand* band) {
  const int16_t width = DescrLineWidth(n);
  for (int16_t line = 1; line <= kDescrLines; ++line) {
    const QString text = withoutTrailingBlanks(WindowDescrLine(n, line)).left(width);
    WindowDescrLineStore(text, n, line);
    if (band != nullptr) band->editor().loadText(line - 1, text);
  }
  if (band == nullptr) return;
  band->setEntryLines(entryLines(n));
  band->apply();
}

// The band of a window whose form exists, with its editor up to date with
// the entry. Every reader of a file writes the lines it read into the
// entry, some behind the band's back (the format libraries write it
// directly); the boxes then take them here, whichever loader it was, so
// that the boxes every writer and copy reads never hold lines the file did
// not.
DescrBand* bandOf(int16_t n) {
  DescrBand* band = DescrBand::of(n);
  if (band != nullptr) {
    band->editor().setCount(WindowDescrLineCount(n));
    band->updateLineWidth();
    if (entryLines(n) != band->entryLines()) takeEntryLines(n, band);
  }
  return band;
}

// The width in pixels of a description line drawn in `font`.
int32_t lineWidthIn(int16_t n, const QFont& font) {
  return toInt16(QFontMetricsF(font).horizontalAdvance(QLatin1Char(' '))) * DescrLineWidth(n);
}

// The font fitted so that a line is as wide as `target`: shrunk while it is
// wider, else grown while narrower and then one step back when that went
// over. The steps run on a font of their own, set on the form once at the
// end: a wide window takes hundreds of them.
void fitLine(int16_t n, int32_t target) {
  QWidget* form = WindowForm(n);
  if (form == nullptr) return;
  if (!WindowDescrShown(n)) return;
  QFont font = form->font();
  const auto width = [&] { return lineWidthIn(n, font); };
  if (width() > target) {
    while (width() > target && FmFontStep(font, -1)) {
    }
  } else {
    while (width() < target && FmFontStep(font, +1)) {
    }
    if (width() > target) FmFontStep(font, -1);
  }
  form->setFont(font);
}

QColor colour(int32_t value) { return ZkQtDc::toQColor(static_cast<uint32_t>(value)); }

}  // namespace

// -- Counts and sizes ---------------------------------------------------------------------

int16_t DescrLineCount(int16_t n) { return WindowDescrLineCount(n); }

void DescrSetLineCount(int16_t count, int16_t n) {
  if (count < 0 || count > kDescrLines || !WindowSlotUsed(n)) return;
  WindowDescrLineCountStore(count, n);
  if (DescrBand* band = DescrBand::of(n)) band->editor().setCount(count);
  if (count == 0) WindowDescrSet(false, n);
  emit programEvents().commandStatesChanged();
}

void DescrAddLines(int16_t delta, int16_t n) {
  DescrSetLineCount(static_cast<int16_t>(DescrLineCount(n) + delta), n);
}

int16_t DescrLineWidth(int16_t n) { return WindowDescrLineWidth(n); }

int16_t DescrSpaceWidth(int16_t n) {
  return toInt16(QFontMetricsF(formFont(n)).horizontalAdvance(QLatin1Char(' ')));
}

int16_t DescrLineWidthPixels(int16_t n) {
  if (!WindowDescrShown(n)) return 0;
  return static_cast<int16_t>(DescrSpaceWidth(n) * DescrLineWidth(n));
}

int32_t DescrAvailWidth(int16_t n) { return WindowGraphWidth(n) - 2; }

int16_t DescrLineHeight(int16_t n) { return toInt16(QFontMetricsF(formFont(n)).height()); }

int16_t DescrHeight(int16_t n) {
  const int16_t count = DescrLineCount(n);
  if (!WindowDescrShown(n) || count <= 0) return 0;
  return static_cast<int16_t>(count * DescrLineHeight(n) + kBandMargin);
}

// -- The band ----------------------------------------------------------------------------

void DescrShow(int16_t n) {
  DescrBand* band = bandOf(n);
  if (band == nullptr || !band->form()->isVisible() || band->editor().box(0).visible) return;
  QWidget* form = band->form();
  QFont font = form->font();
  font.setFamily(draw::installedFamily(QString::fromLatin1(kDescrFace)));
  font.setFixedPitch(true);
  form->setFont(font);
  fitLine(n, DescrAvailWidth(n));
  band->editor().setMaxLength(DescrLineWidth(n) + 1);
  DescrLayout(n);
  DescrApplyColors(n);
  DescrFitWindowHeight(n);
  band->editor().setCaret(0, 0);
  band->editor().setFocus(0);
  band->apply();
  band->box(0)->setFocus(Qt::OtherFocusReason);
}

void DescrHide(int16_t n) {
  DescrBand* band = bandOf(n);
  if (band == nullptr) return;
  band->rule()->hide();
  if (!band->editor().box(0).visible) return;
  band->editor().clearSelection();
  DescrFitWindowHeight(n);
  band->editor().hide();
  band->apply();
}

void DescrLayout(int16_t n) {
  if (!WindowDescrShown(n)) return;
  DescrBand* band = bandOf(n);
  const DocumentForm* form = WindowForm(n);
  if (band == nullptr || form == nullptr || form->graph() == nullptr) return;
  const int w = form->width();
  int y = form->graph()->height();
  band->rule()->hide();
  band->rule()->setGeometry(0, y, w, 1);
  band->rule()->show();
  y += 1;
  const int h = DescrLineHeight(n);
  band->place(y, w, h);
  DescrEditor& editor = band->editor();
  for (int i = 0; i < editor.count(); ++i) {
    editor.setEnabled(i, true);
    editor.setVisible(i, true);
  }
  band->apply();
}

void DescrRefresh(int16_t n) {
  if (g_refreshing) return;
  g_refreshing = true;
  DescrBand* band = bandOf(n);
  if (!WindowDescrShown(n)) {
    DescrHide(n);
  } else if (band != nullptr && band->editor().box(0).visible) {
    DescrApplyColors(n);
  } else {
    DescrShow(n);
  }
  g_refreshing = false;
}

void DescrFitWindowHeight(int16_t n) {
  DocumentForm* form = WindowForm(n);
  if (form != nullptr && !WindowLayoutGuardGet(n)) {
    if (WindowStateGet(n) != kStateNormal) {
      WindowLayout(n);
    } else if (form->graph() != nullptr) {
      WindowLayoutGuardSet(true, n);
      FmSizeToGraph(form, form->width(), form->graph()->height() + DescrHeight(n));
      WindowLayoutGuardSet(false, n);
    }
  }
  // The resize and the repaint before the caller goes on; what the user
  // types meanwhile waits for the present key to be done. A window not yet
  // shown (a file's loader lays it out before its first drawing) would
  // only be painted empty.
  if (WindowShownGet(n)) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void DescrFitFontToWidth(int16_t n, int32_t width) {
  if (WindowDescrShown(n)) fitLine(n, width);
}

int16_t DescrFitFont(int16_t n, int32_t width) {
  QWidget* form = WindowForm(n);
  if (form == nullptr) return DescrHeight(n);
  QFont font = form->font();
  const auto line = [n, &font] {
    return std::nearbyint(DescrLineWidth(n) * QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')));
  };
  const int32_t present = WindowGraphWidth(n);
  if (present > width) {
    while (line() < width && FmFontStep(font, +1)) {
    }
    while (FmFontStep(font, -1) && line() > width) {
    }
  } else if (present < width) {
    while (FmFontStep(font, +1) && line() < width) {
    }
    if (line() > width) FmFontStep(font, -1);
  }
  form->setFont(font);
  return DescrHeight(n);
}

void DescrClearFirstBox(int16_t n) {
  if (DescrBand* band = bandOf(n)) {
    band->editor().setText(0, QString());
    band->apply();
  }
}

// -- Colours -------------------------------------------------------------------------------

void DescrColors(int16_t n, int32_t& background, int32_t& text) {
  background = WindowBackColor(n);
  text = WindowTextColor(n);
}

void DescrRuleColor(int16_t n) {
  DescrBand* band = bandOf(n);
  if (band == nullptr) return;
  QPalette p = band->rule()->palette();
  p.setColor(QPalette::Window, colour(WindowTextColor(n)));
  band->rule()->setPalette(p);
}

void DescrApplyColors(int16_t n) {
  DescrBand* band = bandOf(n);
  if (band == nullptr) return;
  int32_t background = 0;
  int32_t text = 0;
  DescrColors(n, background, text);
  QWidget* form = band->form();
  // The form's background is the window's.
  QPalette formPalette = form->palette();
  formPalette.setColor(QPalette::Window, colour(background));
  form->setPalette(formPalette);
  form->setAutoFillBackground(true);
  DescrRuleColor(n);
  for (int i = 0; i < band->editor().count(); ++i) {
    QPalette p = band->box(i)->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      p.setColor(group, QPalette::Base, colour(background));
      p.setColor(group, QPalette::Text, colour(text));
    }
    band->box(i)->setPalette(p);
  }
  form->update();
}

// -- Storage -------------------------------------------------------------------------------

void DescrStoreLines(int16_t n) {
  // Without a form the entry is all there is.
  DescrBand* band = bandOf(n);
  if (band == nullptr) return;
  const int16_t count = DescrLineCount(n);
  for (int16_t line = 1; line <= kDescrLines; ++line)
    WindowDescrLineStore(line <= count ? band->editor().box(line - 1).text : QString(), n, line);
  band->setEntryLines(entryLines(n));
}

QStringList DescrShownLines(int16_t n) {
  QStringList lines;
  DescrBand* band = bandOf(n);
  const int16_t count = std::min<int16_t>(DescrLineCount(n), kDescrLines);
  for (int16_t line = 1; line <= count; ++line) {
    lines.append(band != nullptr ? band->editor().box(line - 1).text : WindowDescrLine(n, line));
  }
  return lines;
}

void DescrLoadLines(int16_t n) {
  if (WindowSlotUsed(n)) takeEntryLines(n, bandOf(n));
}

QByteArray DescrPack(int16_t n) {
  QStringList lines;
  for (int16_t line = 1; line <= DescrLineCount(n); ++line) lines.append(WindowDescrLine(n, line));
  return DescrPackLines(lines);
}

void DescrUnpack(int16_t n, const QByteArray& packed) {
  const int16_t width = DescrLineWidth(n);
  if (!WindowSlotUsed(n) || width <= 0) return;
  const QStringList lines = DescrUnpackText(packed, width);
  for (qsizetype i = 0; i < lines.size(); ++i) WindowDescrLineStore(lines[i], n, static_cast<int16_t>(i + 1));
  WindowDescrLineCountStore(static_cast<int16_t>(std::max<qsizetype>(lines.size(), 1)), n);
  DescrLoadLines(n);
}

// -- Selection ------------------------------------------------------------------------------

bool DescrHasSelection(int16_t n) {
  DescrBand* band = bandOf(n);
  return band != nullptr && band->editor().hasSelection();
}

void DescrClearSelection(int16_t n) {
  if (DescrBand* band = bandOf(n)) {
    band->editor().clearSelection();
    band->apply();
  }
}

void DescrCopySelection(int16_t n) {
  if (DescrBand* band = bandOf(n)) band->editor().copySelection();
}

bool DescrDeleteHandledGet() { return g_deleteHandled; }

void DescrDeleteHandledSet(bool handled) { g_deleteHandled = handled; }

void DescrInstallBandHooks() {
  // A window that takes another document first keeps in its entry the
  // lines its boxes show: a document that overwrites it keeps them as its
  // description, and any other clears the entry, which its boxes then show.
  static EventSubscription documentGoing;
  documentGoing.connect(&ProgramEvents::documentGoing, [](int16_t n) {
    if (DescrBand::find(n) != nullptr) DescrStoreLines(n);
  });
  DescrHooks& band = descrHooks();
  band.show = DescrShow;
  band.hide = DescrHide;
  band.layout = DescrLayout;
  band.fitFontToWidth = DescrFitFontToWidth;
  band.height = [](int16_t n) { return int32_t{DescrHeight(n)}; };
  band.addLines = [](int16_t n, int16_t count) { DescrAddLines(count, n); };
  band.clearFirstBox = DescrClearFirstBox;
}

}  // namespace zk
