// Fonts and texts laid out once. Building a QFont, and shaping and measuring
// a text, cost many times more than drawing its glyphs, and a window draws
// the same few texts in the same few fonts at every redraw: each font is
// built once per request and each text laid out once per font. Requests are
// told apart by the kind of device and its resolution, so a printer's text is
// never measured with a picture's font. Emptied when the font database
// changes and when the application ends, and bounded. Drawing runs on the UI
// thread only; so does this.
#pragma once

#include <QFont>
#include <QObject>
#include <QStaticText>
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
  // last x) from where the text is drawn; once traced.
  struct Run {
    int32_t y;
    int32_t from;
    int32_t to;
  };
  std::vector<Run> pixels;
  bool traced = false;
};

class TextLayouts {
 public:
  static TextLayouts& instance();

  // The font that draws `request`.
  const QFont& font(const FontRequest& request);
  // The layout of `bytes` (Windows-1252) in the font of `request`. The
  // reference holds until the next call.
  LaidOutText& text(const FontRequest& request, std::string_view bytes);

 private:
  TextLayouts() = default;
  ~TextLayouts();
  TextLayouts(const TextLayouts&) = delete;
  TextLayouts& operator=(const TextLayouts&) = delete;
  size_t fontIndex(const FontRequest& request);
  void clear();
  void watchApplication();

  struct Font {
    FontRequest request;
    QFont font;
  };
  std::vector<Font> fonts_;
  size_t last_ = 0;
  std::unordered_map<std::string, LaidOutText> texts_;
  std::string probe_;
  const void* watched_ = nullptr;
  QMetaObject::Connection fontsChanged_;
  QMetaObject::Connection appGone_;
};

}  // namespace zk::draw
