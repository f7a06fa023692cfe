// The base of the document forms of every kind. A form lives in a frame of
// the main window's MDI area, carries its window number in its tag, holds
// the graph picture (PbGraph; a screen window also the unscaled image,
// PbDefGraph), and hands its events to the window layer: loading
// (WindowFormLoad), resizes, close requests (which the layer may refuse) and
// the unload.
#pragma once

#include <QWidget>
#include <cstdint>

namespace zk {

class DocumentForm : public QWidget {
 public:
  explicit DocumentForm(QWidget* parent = nullptr);

  // The form's window number; 0 until it is loaded.
  int16_t window() const;

  QWidget* graph() const { return graph_; }
  // Replaces the plain graph picture the form starts with.
  void setGraph(QWidget* graph);
  QWidget* defGraph() const { return defGraph_; }
  void setDefGraph(QWidget* picture) { defGraph_ = picture; }

 protected:
  // The kind's own set-up while the form loads, after it has its number.
  virtual void formLoad() {}
  // The form's window became the active one.
  virtual void formActivate() {}
  // Another document window became the active one.
  virtual void formDeactivate() {}

  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend bool WindowFormLoad(DocumentForm* form);
  friend void WindowFormActivated(DocumentForm* form);

  QWidget* graph_;
  QWidget* defGraph_ = nullptr;
};

}  // namespace zk
