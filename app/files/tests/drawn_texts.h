// What a window shows the user as text, read from the window as it is
// drawn, not from the functions that form the texts: the frame's caption,
// every text drawn on its pictures in the order the views draw them (graph
// titles, axis labels, data block, cursor box, the description under a
// copy), the lines of the description band's boxes shown, and the texts of
// the other boxes, labels and buttons shown on its form; or one trace's
// column of a waveform window's data block. A view that drew another text
// than its function gives (a cursor box showing 0.0030000 V for 3.000 mV)
// is seen. A line starts with where it stands, so that a
// comparison that fails says what differs.
#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <string>
#include <vector>

#include "waveform/data/waveform_store.h"
#include "windows/description/descr_band.h"
#include "windows/drawing/picture_box.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/document_form.h"
#include "windows/lifecycle/form_records.h"
#include "windows/lifecycle/window_caption.h"

namespace zk::testing {

using ShownTexts = std::vector<std::string>;

namespace drawn_detail {

// The widest step from one text's start to the next's within a row: past
// it, two texts at one height belong to different things (an axis label
// and the data block beside the graph).
inline constexpr int kRowGap = 200;

inline std::string line(const char* where, const QString& text) {
  return std::string(where) + ": " + text.toStdString();
}

// What each picture of a window's form had written on it while the window
// was drawn afresh: its graph is redrawn whole while its pictures keep what
// is written on them.
struct Drawn {
  std::vector<QStringList> texts;
  std::vector<QList<QPoint>> places;  // each text's top-left
};
inline Drawn redrawn(int16_t n, DocumentForm& form) {
  // A picture box is no QObject of its own type: found by its class.
  std::vector<PictureBox*> pictures;
  for (QWidget* w : form.findChildren<QWidget*>()) {
    if (auto* picture = dynamic_cast<PictureBox*>(w)) pictures.push_back(picture);
  }
  Drawn d{std::vector<QStringList>(pictures.size()), std::vector<QList<QPoint>>(pictures.size())};
  for (std::size_t p = 0; p < pictures.size(); ++p) pictures[p]->setTextLog(&d.texts[p], &d.places[p]);
  WindowRedraw(n, true);
  for (PictureBox* picture : pictures) picture->setTextLog(nullptr);
  return d;
}

}  // namespace drawn_detail

// The texts window n shows, drawn afresh: its graph is redrawn whole while
// its pictures keep what is written on them. With `asRows`, the texts each
// picture draws on one line stand in one line, left to right, and the lines
// top to bottom, as a user reads them ("Y Scale = 500 mV/Div"); else one
// line a text, in the order drawn.
inline ShownTexts drawnTextsOf(int16_t n, bool asRows = false) {
  using drawn_detail::line;
  ShownTexts out;
  out.push_back(line("caption", WindowCaptionGet(n)));
  DocumentForm* form = WindowForm(n);
  if (form == nullptr) return out;
  const auto [drawn, places] = drawn_detail::redrawn(n, *form);
  for (std::size_t p = 0; p < drawn.size(); ++p) {
    if (!asRows) {
      for (const QString& text : drawn[p]) out.push_back(line("drawn", text));
      continue;
    }
    // A row: the texts at one height that stand close beside each other
    // (a label, its "=", value and unit), left to right; the rows in the
    // order their first text was drawn.
    struct Row {
      qsizetype first = 0;
      int y = 0;
      std::vector<qsizetype> texts;
    };
    std::vector<Row> rows;
    std::vector<qsizetype> order(static_cast<std::size_t>(drawn[p].size()));
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<qsizetype>(i);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
      const QPoint& pa = places[p][a];
      const QPoint& pb = places[p][b];
      return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    for (const qsizetype i : order) {
      const QPoint& at = places[p][i];
      if (rows.empty() || rows.back().y != at.y() ||
          at.x() - places[p][rows.back().texts.back()].x() > drawn_detail::kRowGap) {
        rows.push_back({i, at.y(), {}});
      }
      rows.back().texts.push_back(i);
      rows.back().first = std::min(rows.back().first, i);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.first < b.first; });
    for (const Row& r : rows) {
      QStringList texts;
      for (const qsizetype i : r.texts) {
        const QString text = drawn[p][i].trimmed();
        if (!text.isEmpty()) texts << text;
      }
      if (!texts.isEmpty()) out.push_back(line("drawn", texts.join(u' ')));
    }
  }
  DescrBand* band = DescrBand::of(n);
  for (int i = 0; band != nullptr && i < kDescrLines; ++i) {
    if (band->box(i)->isVisible()) out.push_back(line("band", band->box(i)->text()));
  }
  for (QWidget* w : form->findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    if (auto* edit = qobject_cast<QLineEdit*>(w); edit != nullptr && dynamic_cast<DescrBox*>(w) == nullptr) {
      out.push_back(line("box", edit->text()));
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
      out.push_back(line("label", label->text()));
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      out.push_back(line("button", button->text()));
    }
  }
  return out;
}

// What trace t's column of its window's data block shows, as drawn: the
// rows from the name to the size, each row's texts left to right without
// the "=" that the column's place may put before them, so that a trace
// reads alike beside others and alone in a window, as a table gives it
// back (the extremes a table gives back as values, its level steps being
// its own). A row that cannot be found reads as such.
inline ShownTexts drawnTraceTexts(int16_t t) {
  using drawn_detail::line;
  constexpr std::size_t kRowsShown = 8;  // name to size
  constexpr std::size_t kRowsATrace = 10;
  const WvTrace* tr = WavTrace(t);
  const WvWindow* win = tr == nullptr ? nullptr : WavWindow(tr->windowNo);
  DocumentForm* form = win == nullptr ? nullptr : WindowForm(win->windowNo);
  if (form == nullptr) return {line("data block", QStringLiteral("(no window)"))};
  // Below a column stands the column of the trace two places on.
  std::size_t place = 0;
  std::size_t seen = 0;
  WavForEachTrace(win->windowNo, [&](int16_t each, const WvTrace&) {
    if (each == t) place = seen;
    ++seen;
  });
  const auto [drawn, places] = drawn_detail::redrawn(win->windowNo, *form);
  const GraphRect& box = win->blockBox;
  const int from = box.left + tr->blockColumn[1];
  const int to = box.left + tr->blockColumn[3];
  // The texts in the column, by height and then from the left.
  std::vector<std::pair<QPoint, QString>> column;
  for (std::size_t p = 0; p < drawn.size(); ++p) {
    for (qsizetype i = 0; i < drawn[p].size(); ++i) {
      const QPoint at = places[p][i];
      const QString text = drawn[p][i].trimmed();
      if (at.x() < from || at.x() > to || at.y() < box.top || at.y() > box.bottom) continue;
      column.emplace_back(at, text);
    }
  }
  std::stable_sort(column.begin(), column.end(), [](const auto& a, const auto& b) {
    return a.first.y() != b.first.y() ? a.first.y() < b.first.y() : a.first.x() < b.first.x();
  });
  std::vector<QStringList> rows;
  int y = -1;
  for (const auto& [at, text] : column) {
    if (rows.empty() || at.y() != y) rows.emplace_back();
    y = at.y();
    // Every row draws its text, an empty one too, where the column starts.
    if (text.isEmpty() || text == QStringLiteral("=")) continue;
    rows.back() << (text.startsWith(QStringLiteral("= ")) ? text.mid(2) : text);
  }
  const std::size_t first = place < 2 ? 0 : kRowsATrace;
  ShownTexts out;
  for (std::size_t r = first; r < first + kRowsShown; ++r)
    out.push_back(line("data block", r < rows.size() ? rows[r].join(u' ') : QStringLiteral("(no row)")));
  return out;
}

// The lines of `got` that differ from `expected`, each marked "-" (only
// expected) or "+" (only got) in the order they stand, after the line both
// share before them ("="); empty when equal.
inline std::string textsDifference(const ShownTexts& expected, const ShownTexts& got) {
  if (expected == got) return {};
  const std::size_t n = expected.size();
  const std::size_t m = got.size();
  // Longest common run of lines, from the ends.
  std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
  for (std::size_t i = n; i-- > 0;) {
    for (std::size_t j = m; j-- > 0;) {
      common[i][j] =
          expected[i] == got[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    }
  }
  std::string out;
  std::string before = "(the first line)";
  bool inRun = false;
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < n || j < m) {
    if (i < n && j < m && expected[i] == got[j]) {
      before = expected[i];
      inRun = false;
      ++i;
      ++j;
      continue;
    }
    if (!inRun) out += "  = " + before + "\n";
    inRun = true;
    if (j < m && (i == n || common[i][j + 1] >= common[i + 1][j])) {
      out += "  + " + got[j++] + "\n";
    } else {
      out += "  - " + expected[i++] + "\n";
    }
  }
  return out;
}

}  // namespace zk::testing
