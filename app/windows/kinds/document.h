// A document as an object: the base of what a kind keeps for one window.
// It announces its changes with a signal, to which the window layer (the
// caption and the menus), linked windows (a spectrum following its
// waveform) and the print preview connect; none of them polls.
#pragma once

#include <QObject>
#include <cstdint>

#include "windows/kinds/window_id.h"

namespace zk {

// What changed in a document.
enum class DocumentChange : int16_t {
  kContent,  // the data shown: a new record, a trace added or removed
  kView,     // how it is shown: zoom, scales, colours, switches
  kTitle,    // titles and the description
  kClosing,  // the window is about to go; its data is still there
};

class Document : public QObject {
  Q_OBJECT

 public:
  explicit Document(WindowId window, QObject* parent = nullptr) : QObject(parent), window_(window) {}

  WindowId window() const { return window_; }
  // Tells everyone connected what changed.
  void announce(DocumentChange what) { emit changed(window_, what); }

 signals:
  void changed(zk::WindowId window, zk::DocumentChange what);

 private:
  WindowId window_;
};

}  // namespace zk
