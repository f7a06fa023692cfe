// Writes a placeable Windows metafile (WMF) in memory, record by record,
// keeping the object table the way the format counts it: each new object
// takes the lowest free index, and a deleted one frees its index.
#pragma once

#include <cstdint>
#include <vector>

namespace zk::pict {

// A 16-bit LOGFONT; the face name is at most 31 bytes and a zero.
struct WmfFont {
  int16_t height = 0;
  int16_t width = 0;
  int16_t escapement = 0;
  int16_t orientation = 0;
  int16_t weight = 0;
  uint8_t italic = 0;
  uint8_t underline = 0;
  uint8_t strikeOut = 0;
  uint8_t charSet = 0;
  uint8_t outPrecision = 0;
  uint8_t clipPrecision = 0;
  uint8_t quality = 0;
  uint8_t pitchAndFamily = 0;
  char face[32] = {};
};

class WmfWriter {
 public:
  void setMapMode(uint16_t mode);
  void setWindowOrg(int16_t x, int16_t y);
  void setWindowExt(int16_t x, int16_t y);
  void setBkMode(uint16_t mode);
  void setBkColour(uint32_t colour);
  void setTextAlign(uint16_t align);
  void setTextCharExtra(int16_t extra);
  void setTextColour(uint32_t colour);

  // Each returns the object's index.
  uint16_t createPen(uint16_t style, int16_t width, uint32_t colour);
  uint16_t createBrush(uint16_t style, uint32_t colour);
  uint16_t createFont(const WmfFont& font);
  void selectObject(uint16_t index);
  void deleteObject(uint16_t index);

  void patBlt(int16_t x, int16_t y, int16_t width, int16_t height, uint32_t rop);
  void moveTo(int16_t x, int16_t y);
  void lineTo(int16_t x, int16_t y);
  void textOut(int16_t x, int16_t y, const uint8_t* text, uint16_t length);

  // The whole file: placeable header (bounding box 0, 0, right, bottom at
  // `unitsPerInch`), metafile header, the records and the end record.
  std::vector<uint8_t> finish(int16_t right, int16_t bottom, uint16_t unitsPerInch) const;

 private:
  void record(uint16_t function, const std::vector<uint16_t>& params);
  uint16_t takeIndex();

  std::vector<uint16_t> words_;
  std::vector<bool> used_;
  uint32_t largest_ = 3;  // the end record
};

}  // namespace zk::pict
