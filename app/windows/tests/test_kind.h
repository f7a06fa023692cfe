// A small document kind for the window layer's tests: it keeps per window
// what a real kind keeps in its records (records shown, colours, traces, an
// empty flag) and logs every operation the layer asks of it.
#pragma once

#include <QClipboard>
#include <QGuiApplication>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "services/core/hooks/scoped_hooks.h"
#include "windows/colours/colours_text_ids.h"
#include "windows/drawing/picture_ops.h"
#include "windows/kinds/document_kind.h"
#include "windows/lifecycle/window_forms.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/table/window_hooks.h"
#include "windows/titles/titles_text_ids.h"
#include "zksignal.h"

namespace zk::test {

// The traits of the four kinds as the program's kinds register them.
inline KindTraits TestKindTraits(int16_t code) {
  KindTraits t;
  t.code = code;
  t.textColourIndex = 3;
  switch (code) {
    case WINDOW_KIND_WAVEFORM:
      t.capacity = 25;
      t.nameTextId = titles_text::kNameWaveform;
      t.iconPath = QStringLiteral(":/window-icons/waveform.svg");
      t.textColourIndex = 6;
      t.hasDataBlock = t.hasScales = t.hasTicks = t.copiesData = t.hasTraces = true;
      t.recorder = kRecorderWaveforms;
      t.recorded = true;
      t.fetched = FetchedData::kWaveforms;
      t.descrLineWidth = kDescrLineWide;
      t.dialog = {titles_text::kCaptionWaveform, titles_text::kGraphLabelWaveform,
                  titles_text::kGraphBoxWaveform, colours_text::kGridCaptionWaveform, 0};
      break;
    case WINDOW_KIND_SPECTRUM:
      t.capacity = 15;
      t.nameTextId = titles_text::kNameSpectrum;
      t.iconPath = QStringLiteral(":/window-icons/spectrum.svg");
      t.hasDataBlock = t.hasScales = t.copiesData = true;
      t.fetched = FetchedData::kWaveforms;
      t.descrLineWidth = kDescrLineWide;
      t.dialog = {titles_text::kCaptionSpectrum, titles_text::kGraphLabelSpectrum,
                  titles_text::kGraphBoxSpectrum, colours_text::kGridCaptionSpectrum, 0};
      break;
    case WINDOW_KIND_SCREEN:
      t.capacity = 24;
      t.nameTextId = titles_text::kNameScreen;
      t.iconPath = QStringLiteral(":/window-icons/screen.svg");
      t.fetched = FetchedData::kScreens;
      t.recorded = true;
      t.descrLineWidth = kDescrLineNarrow;
      t.dialog.titleCaption = titles_text::kCaptionScreen;
      t.dialog.windowTitleLength = 36;
      break;
    default:
      t.capacity = 24;
      t.nameTextId = titles_text::kNameSetup;
      t.iconPath = QStringLiteral(":/window-icons/setup.svg");
      t.hasDataBlock = true;
      t.recorder = kRecorderSetups;
      t.recorded = true;
      t.descrLineWidth = 50;
      t.dialog.titleCaption = titles_text::kCaptionSetup;
      break;
  }
  return t;
}

// Offers the faces the program's kind of the same code offers: records for
// waveform and screen windows, a graph for waveform and spectrum windows,
// traces for waveforms, a palette for screens, a text selection for setups,
// print for all.
class TestKind : public DocumentKind,
                 public GraphFace,
                 public RecordsFace,
                 public PaletteFace,
                 public SelectionFace,
                 public PrintFace,
                 public TracesFace {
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
    // The graph's titles; an empty title stands for the kind's own.
    GraphTitles titles{kDefaultGraphTitle, kDefaultXTitle, kDefaultYTitle};
    std::array<bool, 4> grid{};
    int16_t palette = kPaletteColour;
    int16_t paletteMode = kPaletteModeNone;
    // Text selected in the window, which a copy takes instead of the picture.
    QString selection;
    QRect dropRect;
    // The colour the copy's picture is filled with.
    uint32_t pictureColour = 0x0000FF00;
  };

  static inline const QString kDefaultGraphTitle = QStringLiteral("Trace");
  static inline const QString kDefaultXTitle = QStringLiteral("Time");
  static inline const QString kDefaultYTitle = QStringLiteral("Volts");
  // Size of the picture a copy renders.
  static constexpr int kPictureWidth = 40;
  static constexpr int kPictureHeight = 30;

  TestKind(QString name, int16_t code) : DocumentKind(TestKindTraits(code)), name_(std::move(name)) {}

  GraphFace* graph() override { return has(WINDOW_KIND_WAVEFORM | WINDOW_KIND_SPECTRUM) ? this : nullptr; }
  RecordsFace* records() override { return has(WINDOW_KIND_WAVEFORM | WINDOW_KIND_SCREEN) ? this : nullptr; }
  PaletteFace* palette() override { return has(WINDOW_KIND_SCREEN) ? this : nullptr; }
  SelectionFace* selection() override { return has(WINDOW_KIND_SETUP) ? this : nullptr; }
  PrintFace* print() override { return this; }
  TracesFace* traces() override { return has(WINDOW_KIND_WAVEFORM) ? this : nullptr; }

  TextId nameTextId(int16_t n) override {
    if (windows_[n].readings) return titles_text::kNameReadings;
    if (windows_[n].picture) return titles_text::kNameImage;
    return DocumentKind::nameTextId(n);
  }
  QString iconPath(int16_t n) override {
    if (windows_[n].readings) return QStringLiteral(":/window-icons/readings.svg");
    if (windows_[n].picture) return QStringLiteral(":/window-icons/picture.svg");
    return DocumentKind::iconPath(n);
  }
  TextId titleCaptionTextId(int16_t n) override {
    return windows_[n].picture ? titles_text::kCaptionImage : DocumentKind::titleCaptionTextId(n);
  }
  // A picture as wide as the screen images, or square, takes their narrow
  // lines, any other the wide ones.
  int16_t descrLineWidth(int16_t n) override {
    if (!windows_[n].picture) return DocumentKind::descrLineWidth(n);
    const int32_t w = WindowDefGraphWidth(n);
    if (w == WindowDefGraphHeight(n) || w == windowHooks().connectedScreenWidth()) return kDescrLineNarrow;
    return kDescrLineWide;
  }
  bool canScale(int16_t n) override { return has(WINDOW_KIND_SPECTRUM) || !windows_[n].empty; }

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
  // The documents of windows that have one (owned by the test).
  std::map<int16_t, Document*> documents;
  // What draw answers; a draw can also run `onDraw` (a failing drawing).
  bool drawResult = true;
  std::function<void(int16_t n)> onDraw;
  std::function<void(int16_t n)> onClose;
  std::function<void(int16_t n)> onResize;

  Document* document(int16_t n) override {
    const auto it = documents.find(n);
    return it == documents.end() ? nullptr : it->second;
  }
  bool draw(int16_t n, bool full) override {
    ++draws;
    log << QStringLiteral("%1.draw(%2,%3)").arg(name_).arg(n).arg(full ? "full" : "part");
    if (onDraw) onDraw(n);
    return drawResult;
  }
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
  // Screens scale an image of the connected instrument's screen, setups
  // their text; waveform and spectrum graphs are fitted to the form.
  QSize baseGraphSize(int16_t /*n*/) override {
    if (has(WINDOW_KIND_SCREEN)) return {windowHooks().connectedScreenWidth(), 256};
    if (has(WINDOW_KIND_SETUP)) return {425, 132};
    return {};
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
  void renderForCopy(int16_t n, PictureBox& box, bool atBaseSize) override {
    log << QStringLiteral("%1.renderForCopy(%2,%3)").arg(name_).arg(n).arg(atBaseSize);
    PbSetSizePixels(box, kPictureWidth, kPictureHeight);
    PbFillRect(box, PbRect{0, 0, kPictureWidth - 1, kPictureHeight - 1}, windows_[n].pictureColour);
  }
  GraphTitles graphTitlesGet(int16_t n) override { return windows_[n].titles; }
  void graphTitleSet(const QString& text, int16_t n, bool redraw) override {
    windows_[n].titles.graph = text.isEmpty() ? kDefaultGraphTitle : text;
    log << QStringLiteral("%1.graphTitle(%2,%3,%4)").arg(name_).arg(n).arg(text).arg(redraw);
  }
  void xTitleSet(const QString& text, int16_t n, bool redraw) override {
    GraphTitles& t = windows_[n].titles;
    t.x = text.isEmpty() ? kDefaultXTitle : text;
    t.xMode = text.isEmpty() ? kTitleModeDefault : kTitleModeUser;
    log << QStringLiteral("%1.xTitle(%2,%3,%4)").arg(name_).arg(n).arg(text).arg(redraw);
  }
  void yTitleSet(const QString& text, int16_t n, bool redraw) override {
    GraphTitles& t = windows_[n].titles;
    t.y = text.isEmpty() ? kDefaultYTitle : text;
    t.yMode = text.isEmpty() ? kTitleModeDefault : kTitleModeUser;
    log << QStringLiteral("%1.yTitle(%2,%3,%4)").arg(name_).arg(n).arg(text).arg(redraw);
  }
  bool yTitleVerticalGet(int16_t n) override { return windows_[n].titles.vertical; }
  void yTitleVerticalSet(bool vertical, int16_t n, bool redraw) override {
    windows_[n].titles.vertical = vertical;
    log << QStringLiteral("%1.vertical(%2,%3,%4)").arg(name_).arg(n).arg(vertical).arg(redraw);
  }
  void titleModesSet(int16_t xMode, int16_t yMode, int16_t n) override {
    windows_[n].titles.xMode = xMode;
    windows_[n].titles.yMode = yMode;
  }
  bool gridGet(GridSwitch which, int16_t n) override {
    return windows_[n].grid[static_cast<std::size_t>(which)];
  }
  void gridSet(GridSwitch which, bool on, int16_t n, bool redraw) override {
    windows_[n].grid[static_cast<std::size_t>(which)] = on;
    log << QStringLiteral("%1.grid(%2,%3,%4,%5)")
               .arg(name_)
               .arg(n)
               .arg(static_cast<int>(which))
               .arg(on)
               .arg(redraw);
  }
  QRect dropRect(int16_t n) override { return windows_[n].dropRect; }
  void colorsCommand(int16_t n) override { log << QStringLiteral("%1.colorsCommand(%2)").arg(name_).arg(n); }
  int16_t paletteChoice(int16_t n) override { return windows_[n].palette; }
  int16_t paletteMode(int16_t n) override { return windows_[n].paletteMode; }
  void paletteSet(int16_t choice, int16_t n, bool redraw) override {
    windows_[n].palette = choice;
    log << QStringLiteral("%1.palette(%2,%3,%4)").arg(name_).arg(n).arg(choice).arg(redraw);
  }
  bool hasSelection(int16_t n) override { return !windows_[n].selection.isEmpty(); }
  void copySelection(int16_t n) override { QGuiApplication::clipboard()->setText(windows_[n].selection); }
  std::vector<int16_t> traceRunSources(int16_t n) override { return windows_[n].traceSources; }
  bool showsReadings(int16_t n) override { return windows_[n].readings; }
  bool showsPictureFile(int16_t n) override { return windows_[n].picture; }
  // Only waveform windows have spectra to compute again.
  void updateSpectra(int16_t n) override {
    if (has(WINDOW_KIND_WAVEFORM)) log << QStringLiteral("%1.updateSpectra(%2)").arg(name_).arg(n);
  }

 private:
  bool has(int16_t codes) const { return (traits().code & codes) != 0; }

  QString name_;
  std::map<int16_t, Window> windows_;
};

// The test kind registered for all four kinds (each its own instance) until
// it goes out of scope.
class TestKinds {
 public:
  TestKinds() {
    for (const auto& kind : {waveform, spectrum, screen, setup}) KindRegister(kind);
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

  std::shared_ptr<TestKind> waveform = std::make_shared<TestKind>("wv", WINDOW_KIND_WAVEFORM);
  std::shared_ptr<TestKind> spectrum = std::make_shared<TestKind>("sp", WINDOW_KIND_SPECTRUM);
  std::shared_ptr<TestKind> screen = std::make_shared<TestKind>("sc", WINDOW_KIND_SCREEN);
  std::shared_ptr<TestKind> setup = std::make_shared<TestKind>("su", WINDOW_KIND_SETUP);

 private:
  // Saves the registry before the constructor registers the kinds, and
  // puts it back first when the fixture goes.
  ScopedHooks<KindRegistry> guard_{kindRegistry()};
};

}  // namespace zk::test
