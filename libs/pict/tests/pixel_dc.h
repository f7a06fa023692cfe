// A drawing surface that is only pixels, for the picture tests and the
// fuzz targets.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "zkdraw.h"

namespace pictest {

// A surface that is only pixels, counting the single-pixel and fill calls.
class PixelDc final : public ZkDc {
 public:
  // The product is formed in int32_t before it is widened, so width * height must fit that type
  // and neither may be negative. Pixels start as the colour exactly as given, without the mask
  // put() applies.
  PixelDc(int32_t width, int32_t height, uint32_t colour = 0)
      : width_(width), height_(height), pixels_(size_t(width * height), colour) {}

  int32_t pixelCalls = 0;
  int32_t fillCalls = 0;
  int32_t bitmapCalls = 0;

  // Pixels lie row after row: with width 320, (5, 2) is element 645. There is no range check, so
  // callers must stay on the surface.
  uint32_t at(int32_t x, int32_t y) const { return pixels_[size_t(y * width_ + x)]; }
  void put(int32_t x, int32_t y, uint32_t colour) { pixels_[size_t(y * width_ + x)] = colour & 0xFFFFFFu; }

  void setPen(uint32_t, int32_t) override {}
  void setNullPen() override {}
  void setBrush(uint32_t) override {}
  void setNullBrush() override {}
  void setPenMode(ZkPenMode) override {}
  // The clip is ignored; only the surface's own edges limit the drawing.
  void setClip(const ZkRect*) override {}
  void moveTo(int32_t, int32_t) override {}
  void lineTo(int32_t, int32_t) override {}
  void setPixel(int32_t x, int32_t y, uint32_t colour) override {
    // Counted before the range test, so calls off the surface count too.
    ++pixelCalls;
    if (inside(x, y)) put(x, y, colour);
  }
  uint32_t getPixel(int32_t x, int32_t y) const override { return inside(x, y) ? at(x, y) : kZkNoColour; }
  void rectangle(const ZkRect&) override {}
  void fillRect(const ZkRect& r, uint32_t colour) override {
    ++fillCalls;
    // The right and bottom edges belong to the rectangle: 0, 0, 9, 9 fills 100 pixels.
    for (int32_t y = std::max(r.top, 0); y <= std::min(r.bottom, height_ - 1); ++y)
      for (int32_t x = std::max(r.left, 0); x <= std::min(r.right, width_ - 1); ++x) put(x, y, colour);
  }
  void polygon(const ZkPoint*, int32_t) override {}
  void setFont(const char*, double, bool, bool) override {}
  void setTextColour(uint32_t) override {}
  void textOut(int32_t, int32_t, const char*, int32_t) override {}
  ZkPoint textExtent(const char*, int32_t) const override { return {0, 0}; }
  void bitmapCopy(int32_t x0, int32_t y0, const ZkBitmap& b) override {
    ++bitmapCalls;
    // The stride counts elements of b.pixels. Each target pixel is tested, so x0 and y0 may be
    // negative.
    for (int32_t y = 0; y < b.height; ++y)
      for (int32_t x = 0; x < b.width; ++x)
        if (inside(x0 + x, y0 + y)) put(x0 + x, y0 + y, b.pixels[size_t(y * b.stride + x)]);
  }

 private:
  bool inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  int32_t width_;
  int32_t height_;
  std::vector<uint32_t> pixels_;
};

}  // namespace pictest
