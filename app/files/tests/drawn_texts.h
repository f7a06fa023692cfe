// What a window shows the user as text, read from the window as it is
// drawn, not from the functions that form the texts: the frame's caption,
// every text drawn on its pictures in the order the views draw them (graph
// titles, axis labels, data block, cursor box, the description under a
// copy), the lines of the description band's boxes shown, and the texts of
// the other boxes, labels and buttons shown on its form. A view that drew
// another text than its function gives (a cursor box showing 0.0030000 V
// for 3.000 mV) is seen. A line starts with where it stands, so that a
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
  // A picture box is no QObject of its own type: found by its class.
  std::vector<PictureBox*> pictures;
  for (QWidget* w : form->findChildren<QWidget*>()) {
    if (auto* picture = dynamic_cast<PictureBox*>(w)) pictures.push_back(picture);
  }
  std::vector<QStringList> drawn(pictures.size());
  std::vector<QList<QPoint>> places(pictures.size());
  for (std::size_t p = 0; p < pictures.size(); ++p) pictures[p]->setTextLog(&drawn[p], &places[p]);
  WindowRedraw(n, true);
  for (PictureBox* picture : pictures) picture->setTextLog(nullptr);
  for (std::size_t p = 0; p < pictures.size(); ++p) {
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
