/*
 * Lays out the four panels, with panel 1 taking the spare width, and finds a label by its panel
 * number. Panel 2 and unknown numbers have no label: their text reads as empty, and writing to
 * them does nothing.
 */
#include "services/ui/widgets/status_bar.h"

namespace zk {

StatusBar::StatusBar(QWidget* parent)
    : QStatusBar(parent),
      panel1_(new QLabel(QStringLiteral(" "), this)),
      bar_(new ProgressBox(this)),
      panel3_(new QLabel(this)),
      panel4_(new QLabel(this)) {
  setSizeGripEnabled(false);
  bar_->setFixedWidth(120);
  addWidget(panel1_, 1);
  addWidget(bar_);
  addWidget(panel3_);
  addWidget(panel4_);
}

QLabel* StatusBar::label(int index) const {
  switch (index) {
    case 1:
      return panel1_;
    case 3:
      return panel3_;
    case 4:
      return panel4_;
    default:
      return nullptr;
  }
}

QString StatusBar::panelText(int index) const {
  const QLabel* l = label(index);
  return l != nullptr ? l->text() : QString();
}

void StatusBar::setPanelText(int index, const QString& text) {
  if (QLabel* l = label(index)) l->setText(text);
}

}  // namespace zk
