// The main window's status bar: panel 1 for command messages and help lines,
// panel 2 holding the progress bar, panel 3 for the remaining interval time
// and panel 4 for the count of repeated transfers.
#pragma once

#include <QLabel>
#include <QStatusBar>

#include "services/ui/widgets/progress_box.h"

namespace zk {

class StatusBar : public QStatusBar {
 public:
  explicit StatusBar(QWidget* parent = nullptr);

  // Panels are addressed by their 1-based index; panel 2 holds no text.
  QString panelText(int index) const;
  void setPanelText(int index, const QString& text);
  ProgressBox* progressBar() const { return bar_; }

 private:
  QLabel* label(int index) const;

  QLabel* panel1_;
  ProgressBox* bar_;
  QLabel* panel3_;
  QLabel* panel4_;
};

}  // namespace zk
