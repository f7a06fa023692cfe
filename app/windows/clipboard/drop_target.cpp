#include "windows/clipboard/drop_target.h"

#include <QApplication>
#include <QRect>

#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/window_forms.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

// How far outside the plot area a drop still counts: the plot's edges are
// thin targets, and the titles above it belong to the graph.
constexpr int kSideMargin = 3;
constexpr int kTopMargin = 8;

bool inPlot(const QWidget* graph, const QRect& plot, const QPoint& global) {
  const QPoint topLeft = graph->mapToGlobal(plot.topLeft());
  // The first pixels right of and below the plot.
  const QPoint beyond = graph->mapToGlobal(QPoint(plot.x() + plot.width(), plot.y() + plot.height()));
  return global.x() >= topLeft.x() - kSideMargin && global.y() >= topLeft.y() - kTopMargin &&
         global.x() < beyond.x() + kSideMargin && global.y() < beyond.y();
}

}  // namespace

int16_t WindowHitTestDrop(int16_t source, const QPoint& point) {
  const DocumentForm* form = WindowForm(source);
  if (form == nullptr) return kDropNowhere;
  const QPoint global = form->mapToGlobal(point);
  const QWidget* under = QApplication::widgetAt(global);
  if (under == nullptr) return kDropNowhere;
  if (const QMdiArea* area = WindowArea(); area != nullptr && under == area->viewport())
    return kDropOnBackground;
  const int16_t kind = WindowKindOf(source);
  for (int16_t n = WindowNextUsed(0); n != 0; n = WindowNextUsed(n)) {
    if (WindowKindOf(n) != kind) continue;
    const DocumentForm* candidate = WindowForm(n);
    if (candidate == nullptr || candidate->graph() != under) continue;
    // A graph with axes takes a drop only on its plot.
    if (WindowGraphFace(n) == nullptr) return n;
    return inPlot(candidate->graph(), WindowDropRect(n), global) ? n : kDropNowhere;
  }
  return kDropNowhere;
}

}  // namespace zk
