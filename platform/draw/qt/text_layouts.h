// Fonts and texts laid out once. Building a QFont, and shaping and measuring
// a text, cost many times more than drawing its glyphs, and a window draws
// the same few texts in the same few fonts at every redraw: each font is
// built once per request and each text laid out once per font. Requests are
// told apart by the kind of device and its resolution, so a printer's text is
// never measured with a picture's font. Emptied when the font database
// changes and when the application ends; the texts are bounded by the memory
// they take, the fonts by their number. Drawing runs on the UI thread only;
// so does this.
#pragma once

#include <QFont>
#include <QObject>
#include <QStaticText>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "zkdraw.h"

namespace zk::draw {

// A font as ZkDc::setFont asks for it, on a device of the given type
// (QInternal::PaintDeviceFlags) and logical resolution.
struct FontRequest {
  std::string face;
  double points = 0;
  bool bold = false;
  bool italic = false;
  int deviceType = 0;
  int dpi = 96;
  bool operator==(const FontRequest&) const = default;
};

// A text in one font: its extent, once measured, and its glyphs, once
// prepared for drawing.
struct LaidOutText {
  ZkPoint extent{0, 0};
  bool measured = false;
  QStaticText glyphs;
  bool prepared = false;
  // The pixels the prepared glyphs set, as runs along rows (y, first x,
  // last x) from where the text is drawn; once traced and kept
  // (TextLayouts::keepPixels). A text too large to trace or to keep is
  // left to the painter at every drawing.
  struct Run {
    int32_t y;
    int32_t from;
    int32_t to;
  };
  std::vector<Run> pixels;
  bool traced = false;
  bool untraceable = false;
};

class TextLayouts {
 public:
  // The memory the kept texts may take, by the estimate of bytes(). A
  // window's texts (labels, scales, readouts: a few hundred, some 2 KB each
  // with their runs) are drawn at every redraw and must stay, or each redraw
  // traces them again; 16 MB holds several thousand of them, the texts of
  // every open window, and a few hundred labels drawn large (tens of
  // kilobytes each), however many sizes a drawing is zoomed or resized
  // through.
  static constexpr size_t kByteBudget = size_t{16} << 20;

  static TextLayouts& instance();

  // The font that draws `request`.
  const QFont& font(const FontRequest& request);
  // The layout of `bytes` (Windows-1252) in the font of `request`. The
  // reference holds until the next call.
  LaidOutText& text(const FontRequest& request, std::string_view bytes);
  // Keeps `runs` as the traced pixels of `laid`, the text the last call of
  // text() gave; the texts used longest ago make room for them. False, and
  // nothing kept, when they alone would not fit in the budget.
  bool keepPixels(LaidOutText& laid, std::vector<LaidOutText::Run> runs);

  // The estimate of a kept text: its nodes in the list and the index, its
  // key and its prepared glyphs, some hundred bytes of layout and, for each
  // byte of its key (the font's index and the text), the character, its
  // glyph and its place (some 750 bytes in all for a short label); and its
  // runs, counted when kept.
  static constexpr size_t kTextBytes = 640;
  static constexpr size_t kBytesPerCharacter = 16;

  // The memory the kept texts take, estimated, and how many there are.
  size_t bytes() const { return bytes_; }
  size_t textCount() const { return texts_.size(); }
  size_t fontCount() const { return fonts_.size(); }
  // Calls `visit(bytes, layout)` for each kept text, the most recently used
  // first: what the tests of the budget look at.
  template <typename Visit>
  void forEachText(Visit visit) const {
    for (const Text& t : order_) visit(std::string_view(t.key).substr(1), t.laid);
  }

 private:
  TextLayouts() = default;
  ~TextLayouts();
  TextLayouts(const TextLayouts&) = delete;
  TextLayouts& operator=(const TextLayouts&) = delete;
  size_t fontIndex(const FontRequest& request);
  void clear();
  void watchApplication();
  // Forgets the texts used longest ago while the store is over its budget.
  void trim();

  struct Font {
    FontRequest request;
    QFont font;
  };
  std::vector<Font> fonts_;
  size_t last_ = 0;

  // A text keyed by its font's index and its bytes, with the memory counted
  // for it.
  struct Text {
    std::string key;
    LaidOutText laid;
    size_t bytes = 0;
  };
  // The most recently used first; the index's keys are views of the
  // entries' own keys, which a list never moves.
  std::list<Text> order_;
  std::unordered_map<std::string_view, std::list<Text>::iterator> texts_;
  std::list<Text>::iterator given_ = order_.end();
  size_t bytes_ = 0;
  std::string probe_;

  const void* watched_ = nullptr;
  QMetaObject::Connection fontsChanged_;
  QMetaObject::Connection appGone_;
};

}  // namespace zk::draw
