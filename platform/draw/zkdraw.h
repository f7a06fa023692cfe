/*
 * zkdraw.h: the one drawing surface of the system, free of any toolkit.
 *
 * The libraries (zksignal, zkpict) and the program draw through ZkDc; a back
 * end maps it onto a real device: platform/draw/qt for pictures, printers and
 * PDF, platform/draw/zkdraw_recording.h for tests.
 *
 * Semantics every caller relies on:
 *   - Colours are 32-bit 0x00BBGGRR (red in the low byte); the top byte is
 *     ignored.
 *   - Coordinates are device pixels, x to the right, y downwards.
 *   - Rectangles are inclusive: (left, top, right, bottom) covers both the
 *     right column and the bottom row.
 *   - lineTo draws from the current position towards (x, y) and leaves out
 *     the end pixel, then makes (x, y) the current position; callers that
 *     want the end pixel set it themselves. This is what lets a polyline
 *     touch each pixel exactly once, which matters in the inverting mode.
 *   - Text is anchored at the top-left corner of its cell.
 *   - Pen mode Invert turns every pixel touched by a line, pixel or outline
 *     into its complement (drawing twice restores the picture), for cursors.
 *   - The clip rectangle limits every drawing call; pixel reads are not
 *     clipped.
 *   - Filled shapes (rectangle, polygon) are filled with the brush and
 *     outlined with the pen; a polygon is filled with the alternate
 *     (even-odd) rule and closed automatically.
 *
 * Passing a surface across a library export: the export takes a `ZkDc*` (in
 * the library headers `struct ZkDc*`) that the caller owns and keeps alive
 * for the duration of the call; the library calls its virtual functions and
 * never deletes or keeps it. Caller and library are built by the same
 * compiler from this header, so the vtable layout is shared; no exception
 * may leave a ZkDc function, and nothing here passes std:: types.
 */
#ifndef ZKDRAW_H
#define ZKDRAW_H

#include <stdint.h>

#ifdef __cplusplus

struct ZkPoint {
  int32_t x;
  int32_t y;
};

struct ZkRect {
  int32_t left;
  int32_t top;
  int32_t right;  /* included */
  int32_t bottom; /* included */
};

/* Colour of a pixel that cannot be read (outside the surface, or a device
 * without pixels such as a printer). */
constexpr uint32_t kZkNoColour = 0xFFFFFFFFu;

enum class ZkPenMode : int32_t {
  Copy = 0,   /* draw in the pen colour */
  Invert = 1, /* complement what is there, whatever the pen colour */
};

/* A picture handed to bitmapCopy: width x height pixels, row by row from the
 * top, each 0x00BBGGRR; `stride` counts pixels per row (at least width). */
struct ZkBitmap {
  const uint32_t* pixels;
  int32_t width;
  int32_t height;
  int32_t stride;
};

struct ZkDc {
  virtual ~ZkDc() = default;

  /* Tools. A null pen draws no outline, a null brush no fill. Width is in
   * pixels; 0 and 1 both mean the thinnest line the device has. */
  virtual void setPen(uint32_t colour, int32_t width) = 0;
  virtual void setNullPen() = 0;
  virtual void setBrush(uint32_t colour) = 0;
  virtual void setNullBrush() = 0;
  virtual void setPenMode(ZkPenMode mode) = 0;

  /* Clip rectangle (inclusive); null removes it. */
  virtual void setClip(const ZkRect* clip) = 0;

  /* Lines and pixels. */
  virtual void moveTo(int32_t x, int32_t y) = 0;
  virtual void lineTo(int32_t x, int32_t y) = 0;
  virtual void setPixel(int32_t x, int32_t y, uint32_t colour) = 0;
  virtual uint32_t getPixel(int32_t x, int32_t y) const = 0;

  /* Filled shapes. */
  virtual void rectangle(const ZkRect& rect) = 0;
  virtual void fillRect(const ZkRect& rect, uint32_t colour) = 0; /* no outline, no brush change */
  virtual void polygon(const ZkPoint* points, int32_t count) = 0;

  /* Text. The face is a system font name; the program's alias table maps it
   * to an installed font. Size in points at 96 pixels per inch. */
  virtual void setFont(const char* face, double points, bool bold, bool italic) = 0;
  virtual void setTextColour(uint32_t colour) = 0;
  virtual void textOut(int32_t x, int32_t y, const char* text, int32_t length) = 0;
  /* Width and height in pixels of `text` in the current font. */
  virtual ZkPoint textExtent(const char* text, int32_t length) const = 0;

  /* Copies a bitmap with its top-left corner at (x, y), unscaled. */
  virtual void bitmapCopy(int32_t x, int32_t y, const ZkBitmap& bitmap) = 0;
};

#else
struct ZkDc; /* opaque to C */
#endif

#endif /* ZKDRAW_H */
