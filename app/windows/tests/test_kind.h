// A small document kind for the window layer's tests: it keeps per window
// what a real kind keeps in its records (records shown, colours, traces, an
// empty flag) and logs every operation the layer asks of it.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "hooks/scoped_hooks.h"
#include "kinds/document_kind.h"
#include "lifecycle/window_forms.h"
#include "zksignal.h"

namespace zk::test {

class TestKind : public DocumentKind {
 public:
  struct Window {
    int16_t first = 0;
    int16_t last = 0;
    int16_t current = 0;
    std::vector<int16_t> traceSources;
    std::map<int16_t, int32_t> colours;
    bool empty = false;
    bool readings = false;
    bool picture = false;
  };

  explicit TestKind(QString name) : name_(std::move(name)) {}

  Window& window(int16_t n) { return windows_[n]; }
  // Forgets every window and the log.
  void reset() {
    windows_.clear();
    log.clear();
    draws = 0;
  }
  // Gives a window records first..last (0 the newest), showing `current`.
  void setRecords(int16_t n, int16_t first, int16_t last, int16_t current) {
    Window& w = windows_[n];
    w.first = first;
    w.last = last;
    w.current = current;
  }

  QStringList log;
  int draws = 0;
  // What draw answers; a draw can also run `onDraw` (a failing drawing).
  bool drawResult = true;
  std::function<void(int16_t n)> onDraw;
  std::function<void(int16_t n)> onClose;
  std::function<void(int16_t n)> onResize;

  bool draw(int16_t n, bool full) override {
    ++draws;
    log << QStringLiteral("%1.draw(%2,%3)").arg(name_).arg(n).arg(full ? "full" : "part");
    if (onDraw) onDraw(n);
    return drawResult;
  }
  void selectForm(int16_t n) override { log << QStringLiteral("%1.selectForm(%2)").arg(name_).arg(n); }
  // Unloads the window's form, or runs `onClose` instead.
  void closeWindow(int16_t n) override {
    log << QStringLiteral("%1.close(%2)").arg(name_).arg(n);
    if (onClose) {
      onClose(n);
    } else {
      WindowFormUnload(n);
    }
  }
  void freeData(int16_t n) override { log << QStringLiteral("%1.free(%2)").arg(name_).arg(n); }
  void resize(int16_t n) override {
    log << QStringLiteral("%1.resize(%2)").arg(name_).arg(n);
    if (onResize) onResize(n);
  }
  int32_t colorGet(int16_t n, int16_t index) override {
    const auto& colours = windows_[n].colours;
    const auto it = colours.find(index);
    return it == colours.end() ? 0 : it->second;
  }
  void colorSet(int32_t colour, int16_t n, int16_t index, bool redraw) override {
    windows_[n].colours[index] = colour;
    log << QStringLiteral("%1.colorSet(%2,%3,%4)").arg(name_).arg(n).arg(index).arg(redraw);
  }
  double dateTime(int16_t /*n*/) override { return 46000.5; }
  bool isEmpty(int16_t n) override { return windows_[n].empty; }
  void moveCursor(int16_t n, int16_t cursor, int16_t direction, bool fast) override {
    log << QStringLiteral("%1.moveCursor(%2,%3,%4,%5)")
               .arg(name_)
               .arg(n)
               .arg(cursor)
               .arg(direction)
               .arg(fast);
  }
  int16_t recordCount(int16_t n) override {
    const Window& w = windows_[n];
    return static_cast<int16_t>(w.last - w.first + 1);
  }
  int16_t recordFirst(int16_t n) override { return windows_[n].first; }
  int16_t recordLast(int16_t n) override { return windows_[n].last; }
  int16_t recordCurrent(int16_t n) override { return windows_[n].current; }
  int16_t showRecord(int16_t record, int16_t n) override {
    Window& w = windows_[n];
    log << QStringLiteral("%1.showRecord(%2,%3)").arg(name_).arg(n).arg(record);
    if (record < w.first || record > w.last) return kRecordOutOfRange;
    if (record == w.current) return kRecordUnchanged;
    w.current = record;
    return kRecordShown;
  }
  void cursorsDefaultSet(bool shown) override {
    log << QStringLiteral("%1.cursorsDefault(%2)").arg(name_).arg(shown);
  }
  void dataBlockDefaultSet(bool shown) override {
    log << QStringLiteral("%1.dataBlockDefault(%2)").arg(name_).arg(shown);
  }
  void zoomIn(int16_t n) override { log << QStringLiteral("%1.zoomIn(%2)").arg(name_).arg(n); }
  void zoomOut(int16_t n, bool all) override {
    log << QStringLiteral("%1.zoomOut(%2,%3)").arg(name_).arg(n).arg(all);
  }
  void scaleDialog(int16_t n) override { log << QStringLiteral("%1.scaleDialog(%2)").arg(name_).arg(n); }
  std::vector<int16_t> traceRunSources(int16_t n) override { return windows_[n].traceSources; }
  bool showsReadings(int16_t n) override { return windows_[n].readings; }
  bool showsPictureFile(int16_t n) override { return windows_[n].picture; }
  void updateSpectra(int16_t n) override { log << QStringLiteral("%1.updateSpectra(%2)").arg(name_).arg(n); }

 private:
  QString name_;
  std::map<int16_t, Window> windows_;
};

// The test kind installed for all four kinds (each its own instance) until
// it goes out of scope.
class TestKinds {
 public:
  TestKinds() {
    guard_->waveform = waveform;
    guard_->spectrum = spectrum;
    guard_->screen = screen;
    guard_->setup = setup;
  }
  // The kind of a window kind code.
  TestKind& of(int16_t kind) {
    switch (kind) {
      case WINDOW_KIND_WAVEFORM:
        return *waveform;
      case WINDOW_KIND_SPECTRUM:
        return *spectrum;
      case WINDOW_KIND_SCREEN:
        return *screen;
      default:
        return *setup;
    }
  }
  // Every kind's log, in the order of the calls within each kind.
  QStringList logs() const { return waveform->log + spectrum->log + screen->log + setup->log; }
  void clearLogs() {
    for (TestKind* k : {waveform.get(), spectrum.get(), screen.get(), setup.get()}) k->log.clear();
  }
  void reset() {
    for (TestKind* k : {waveform.get(), spectrum.get(), screen.get(), setup.get()}) k->reset();
  }

  std::shared_ptr<TestKind> waveform = std::make_shared<TestKind>("wv");
  std::shared_ptr<TestKind> spectrum = std::make_shared<TestKind>("sp");
  std::shared_ptr<TestKind> screen = std::make_shared<TestKind>("sc");
  std::shared_ptr<TestKind> setup = std::make_shared<TestKind>("su");

 private:
  ScopedHooks<DocumentKindHooks> guard_{documentKindHooks()};
};

}  // namespace zk::test
