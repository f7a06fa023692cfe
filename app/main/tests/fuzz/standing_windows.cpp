/*
 * Records the state of the windows in use and compares two such records. StandingWindows walks the
 * slots by number and fills one entry for each used slot. SameWindows pairs the entries of two
 * records by position and lets the mode decide which fields count. LargestFrame stands apart from
 * both and works from the display's size.
 */
#include "main/tests/fuzz/standing_windows.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include "windows/description/descr_window.h"
#include "windows/drawing/picture_box.h"
#include "windows/lifecycle/document_form.h"
#include "windows/lifecycle/form_records.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/table/window_table.h"

namespace zk::fuzz {
namespace {

constexpr int kDisplaysPerSide = 2;

// The lines as a table writes its texts, which hold no quote, line end or
// micro sign ('"' becomes "'", a line end a blank, the micro sign "u"), as
// read back without trailing blanks.
QStringList asTableTexts(QStringList lines) {
  for (QString& line : lines) {
    // Characters are replaced one for one, so CR LF becomes two blanks. The trailing blanks are
    // cut afterwards, so a line end that closes the text goes too.
    line.replace(u'"', u'\'').replace(u'\r', u' ').replace(u'\n', u' ').replace(QChar(0xB5), u'u');
    while (line.endsWith(u' ')) line.chop(1);
  }
  return lines;
}

QImage pictureOf(QWidget* widget) {
  auto* box = dynamic_cast<PictureBox*>(widget);
  // Brought to one pixel format, so that a difference in format alone does not make two pictures
  // unequal. A null widget or one that is no picture box gives a null image.
  return box != nullptr ? box->picture().convertToFormat(QImage::Format_RGB32) : QImage();
}

}  // namespace

std::vector<StandingWindow> StandingWindows() {
  std::vector<StandingWindow> windows;
  for (int16_t n = 1; n <= kWindowCount; ++n) {
    if (!WindowSlotUsed(n)) continue;
    StandingWindow w;
    w.number = n;
    w.kind = WindowKindOf(n);
    w.caption = WindowCaptionGet(n);
    if (const QMdiSubWindow* frame = WindowFrame(n)) w.frame = frame->geometry();
    w.shown = WindowShownGet(n);
    w.modified = WindowIsModified(n);
    if (const DocumentForm* form = WindowForm(n)) {
      w.graph = pictureOf(form->graph());
      w.unscaled = pictureOf(form->defGraph());
    }
    w.descriptionShown = WindowDescrShown(n);
    w.description = DescrShownLines(n);
    w.curves = CurveValuesOf(n);
    windows.push_back(std::move(w));
  }
  return windows;
}

bool SameWindows(const std::vector<StandingWindow>& a, const std::vector<StandingWindow>& b,
                 WindowsCompared compared) {
  // For kSizesAndPictures, say, sizes and description are true and drawing is false: texts pass
  // through asTableTexts and graphs are compared by size.
  const bool sizes = compared != WindowsCompared::kDrawing;
  const bool drawing = compared != WindowsCompared::kSizesAndPictures;
  const bool description = compared != WindowsCompared::kSizesAndDrawingAlone;
  const auto lines = [&](const StandingWindow& w) {
    return drawing ? w.description : asTableTexts(w.description);
  };
  // The slot number and the shown and modified flags take no part, so windows may stand in other
  // slots, but their order must agree.
  return std::equal(
      a.begin(), a.end(), b.begin(), b.end(), [&](const StandingWindow& x, const StandingWindow& y) {
        return x.kind == y.kind && x.caption == y.caption && x.unscaled == y.unscaled &&
               (!description || (lines(x) == lines(y) && x.descriptionShown == y.descriptionShown)) &&
               (drawing ? x.graph == y.graph : x.graph.size() == y.graph.size()) &&
               (!sizes || x.frame.size() == y.frame.size()) && !FirstValueDifference(x.curves, y.curves);
      });
}

QSize LargestFrame(const QMdiArea& area) {
  QSize display = area.viewport()->size();
  // Takes the larger of each dimension: an area of 800 by 1000 and a screen of 1920 by 900 give
  // 1920 by 1000, so the bound is 3840 by 2000.
  if (const QScreen* screen = area.screen()) display = display.expandedTo(screen->availableVirtualSize());
  return display * kDisplaysPerSide;
}

}  // namespace zk::fuzz
