/*
 * A ZkDc that draws nothing and writes each call as one line of text, so that
 * tests can compare what a drawing routine asked for, call by call.
 * Colours are written as six hex digits BBGGRR.
 */
#ifndef ZKDRAW_RECORDING_H
#define ZKDRAW_RECORDING_H

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "zkdraw.h"

class ZkRecordingDc final : public ZkDc {
 public:
  std::vector<std::string> calls;

  /* Only the calls whose text starts with `prefix`. */
  std::vector<std::string> only(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
    return out;
  }

  void setPen(uint32_t colour, int32_t width) override { add("pen %06X %d", colour & 0xFFFFFFu, width); }
  void setNullPen() override { add("pen none"); }
  void setBrush(uint32_t colour) override { add("brush %06X", colour & 0xFFFFFFu); }
  void setNullBrush() override { add("brush none"); }
  void setPenMode(ZkPenMode mode) override { add(mode == ZkPenMode::Invert ? "mode invert" : "mode copy"); }
  void setClip(const ZkRect* r) override {
    if (r)
      add("clip %d %d %d %d", r->left, r->top, r->right, r->bottom);
    else
      add("clip none");
  }
  void moveTo(int32_t x, int32_t y) override { add("move %d %d", x, y); }
  void lineTo(int32_t x, int32_t y) override { add("line %d %d", x, y); }
  void setPixel(int32_t x, int32_t y, uint32_t colour) override {
    add("pixel %d %d %06X", x, y, colour & 0xFFFFFFu);
  }
  uint32_t getPixel(int32_t, int32_t) const override { return kZkNoColour; }
  void rectangle(const ZkRect& r) override { add("rect %d %d %d %d", r.left, r.top, r.right, r.bottom); }
  void fillRect(const ZkRect& r, uint32_t colour) override {
    add("fill %d %d %d %d %06X", r.left, r.top, r.right, r.bottom, colour & 0xFFFFFFu);
  }
  void polygon(const ZkPoint* p, int32_t count) override {
    std::string s = "polygon";
    for (int32_t i = 0; i < count; ++i) {
      char point[32];
      std::snprintf(point, sizeof point, " %d,%d", p[i].x, p[i].y);
      s.append(point);
    }
    calls.push_back(s);
  }
  void setFont(const char* face, double points, bool bold, bool italic) override {
    add("font %s %g%s%s", face ? face : "", points, bold ? " bold" : "", italic ? " italic" : "");
  }
  void setTextColour(uint32_t colour) override { add("textcolour %06X", colour & 0xFFFFFFu); }
  void textOut(int32_t x, int32_t y, const char* text, int32_t length) override {
    char at[40];
    std::snprintf(at, sizeof at, "text %d %d ", x, y);
    std::string s(at);
    if (text != nullptr && length > 0) s.append(text, static_cast<size_t>(length));
    calls.push_back(s);
  }
  ZkPoint textExtent(const char*, int32_t length) const override { return {length > 0 ? length * 8 : 0, 16}; }
  void bitmapCopy(int32_t x, int32_t y, const ZkBitmap& b) override {
    add("bitmap %d %d %d %d", x, y, b.width, b.height);
  }

 private:
  // Checked as printf checks its format (clang's -Wformat-security refuses
  // a format passed on through a template).
  __attribute__((format(printf, 2, 3))) void add(const char* format, ...) {
    char buffer[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    calls.emplace_back(buffer);
  }
};

#endif /* ZKDRAW_RECORDING_H */
