/*
 * Replays a placeable Windows metafile on a drawing surface, scaled to a target rectangle. The
 * header is checked first and its bounds become the starting window; then the records run in file
 * order, either changing state or drawing. Objects sit in a table addressed by index, and
 * selecting a pen or font hands it to the surface, while the brush stays in the player until a
 * fill needs it. A window record affects what is mapped or selected after it, so order matters.
 */
#include "wmf_player.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "wmf_format.h"

namespace zk::wmf {

namespace {

constexpr size_t kMaxObjects = 65535;
constexpr uint32_t kBlack = 0;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr double kPointsPerPixel = 72.0 / 96.0;
// A positive LOGFONT height is the cell, which is about this much more
// than the em size the surface takes.
constexpr double kCellPerEm = 1.15;
constexpr double kBaselineShare = 0.8;  // of the cell height, above the baseline
constexpr const char* kFixedFace = "Courier New";
constexpr const char* kVariableFace = "Arial";

uint16_t u16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t u32(const uint8_t* p) { return uint32_t(u16(p)) | uint32_t(u16(p + 2)) << 16; }

// One slot of the object table; kind None marks it free for the next create.
struct Object {
  enum Kind { None, Pen, Brush, Font } kind = None;
  uint16_t style = 0;
  int16_t width = 0;
  uint32_t colour = 0;
  int16_t height = 0;
  int16_t weight = 0;
  bool italic = false;
  uint8_t pitch = 0;
  std::string face;

  static Object made(Kind kind, uint16_t style = 0, int16_t width = 0, uint32_t colour = 0) {
    Object o;
    o.kind = kind, o.style = style, o.width = width, o.colour = colour;
    return o;
  }
};

// One record's parameters, each read only when the record holds it.
class Params {
 public:
  // The count is in 16-bit words. The accessors do no checking, so has() must come first.
  Params(const uint8_t* words, size_t count) : words_(words), count_(count) {}
  size_t count() const { return count_; }
  bool has(size_t n) const { return count_ >= n; }
  int16_t s(size_t i) const { return int16_t(u16(words_ + 2 * i)); }
  uint16_t u(size_t i) const { return u16(words_ + 2 * i); }
  uint32_t colour(size_t i) const { return (uint32_t(u(i)) | uint32_t(u(i + 1)) << 16) & kWhite; }
  const uint8_t* bytes(size_t i) const { return words_ + 2 * i; }

 private:
  const uint8_t* words_;
  size_t count_;
};

class Player {
 public:
  Player(ZkDc& dc, const ZkRect& target, const PlaceableInfo& info) : dc_(dc), target_(target) {
    orgX_ = info.left, orgY_ = info.top;
    extX_ = info.right - info.left, extY_ = info.bottom - info.top;
  }

  void play(const uint8_t* records, size_t size);

 private:
  int32_t mapX(int32_t x) const { return target_.left + scale(x - orgX_, width(), extX_); }
  int32_t mapY(int32_t y) const { return target_.top + scale(y - orgY_, height(), extY_); }
  int32_t width() const { return target_.right - target_.left + 1; }
  int32_t height() const { return target_.bottom - target_.top + 1; }
  // Rounds halves upwards, also below zero: 25 units of 1000 on 100 pixels give 2.5, so 3, and -25
  // give -2. A zero extent counts as 1 to avoid dividing by zero; a negative one mirrors the axis.
  static int32_t scale(int64_t v, int32_t pixels, int32_t extent) {
    if (extent == 0) extent = 1;
    return int32_t(std::floor(double(v) * pixels / extent + 0.5));
  }

  void record(uint16_t function, const Params& p);
  void create(const Object& o);
  void select(uint16_t index);
  void textOut(const Params& p);

  ZkDc& dc_;
  ZkRect target_;
  int32_t orgX_, orgY_, extX_, extY_;
  std::vector<Object> objects_;
  Object brush_ = Object::made(Object::Brush, kBrushSolid, 0, kWhite);
  uint16_t bkMode_ = kOpaque;
  uint32_t bkColour_ = kWhite;
  uint16_t align_ = 0;
};

// Create records carry no index: an object takes the lowest free slot, and later records rely on
// that. With slots 0 to 2 filled and 1 deleted, the next object becomes 1.
void Player::create(const Object& o) {
  const auto free =
      std::find_if(objects_.begin(), objects_.end(), [](const Object& x) { return x.kind == Object::None; });
  if (free != objects_.end())
    *free = o;
  else if (objects_.size() < kMaxObjects)
    objects_.push_back(o);
}

void Player::select(uint16_t index) {
  if (index >= objects_.size()) return;
  const Object& o = objects_[index];
  switch (o.kind) {
    case Object::Pen:
      if (o.style == kPenNull)
        dc_.setNullPen();
      else
        dc_.setPen(o.colour, std::max(1, scale(o.width, width(), extX_)));
      break;
    case Object::Brush:
      brush_ = o;
      break;
    case Object::Font: {
      const double pixels = std::fabs(double(scale(o.height, height(), extY_)));
      // A negative height is already the em size. A positive 230 in a window of 1000 on 100 pixels
      // is a 23-pixel cell, so an em of 20 pixels, or 15 points.
      const double em = o.height > 0 ? pixels / kCellPerEm : pixels;
      const char* face = !o.face.empty()                ? o.face.c_str()
                         : (o.pitch & 3) == kFixedPitch ? kFixedFace
                                                        : kVariableFace;
      dc_.setFont(face, std::max(1.0, em * kPointsPerPixel), o.weight >= kBoldFrom, o.italic);
      break;
    }
    case Object::None:
      break;
  }
}

void Player::textOut(const Params& p) {
  if (!p.has(1)) return;
  const size_t length = p.u(0);
  // The string is padded to whole words, with y and then x behind it: 3 characters take 2 words,
  // so y is word 3, x is word 4, and the record needs 5.
  const size_t words = (length + 1) / 2;
  if (!p.has(1 + words + 2) || length == 0) return;
  const char* text = reinterpret_cast<const char*>(p.bytes(1));
  int32_t x = mapX(p.s(1 + words + 1));
  int32_t y = mapY(p.s(1 + words));
  const ZkPoint extent = dc_.textExtent(text, int32_t(length));
  // Centre (6) contains the bit of right (2), so the whole masked field is compared; baseline (24)
  // and bottom (8) overlap likewise.
  if ((align_ & kAlignHorizontal) == kAlignCentre)
    x -= extent.x / 2;
  else if ((align_ & kAlignHorizontal) == kAlignRight)
    x -= extent.x;
  if ((align_ & kAlignVertical) == kAlignBaseline)
    y -= int32_t(extent.y * kBaselineShare);
  else if ((align_ & kAlignVertical) == kAlignBottom)
    y -= extent.y;
  // Filled before the text, which it would otherwise cover. The rectangle includes both edges,
  // hence the -1.
  if (bkMode_ == kOpaque) dc_.fillRect({x, y, x + extent.x - 1, y + extent.y - 1}, bkColour_);
  dc_.textOut(x, y, text, int32_t(length));
}

// Parameters come in reverse order, y before x. A record too short for its function is skipped.
void Player::record(uint16_t function, const Params& p) {
  switch (function) {
    case kSetWindowOrg:
      if (p.has(2)) orgY_ = p.s(0), orgX_ = p.s(1);
      break;
    case kSetWindowExt:
      if (p.has(2)) extY_ = p.s(0), extX_ = p.s(1);
      break;
    case kSetBkMode:
      if (p.has(1)) bkMode_ = p.u(0);
      break;
    case kSetBkColor:
      if (p.has(2)) bkColour_ = p.colour(0);
      break;
    case kSetTextAlign:
      if (p.has(1)) align_ = p.u(0);
      break;
    case kSetTextColor:
      if (p.has(2)) dc_.setTextColour(p.colour(0));
      break;
    case kCreatePenIndirect:
      if (p.has(5)) create(Object::made(Object::Pen, p.u(0), p.s(1), p.colour(3)));
      break;
    case kCreateBrushIndirect:
      if (p.has(3)) create(Object::made(Object::Brush, p.u(0), 0, p.colour(1)));
      break;
    case kCreateFontIndirect:
      if (p.has(kLogFontFixedBytes / 2)) {
        Object f = Object::made(Object::Font);
        f.height = p.s(0);
        f.weight = p.s(4);
        f.italic = p.bytes(5)[0] != 0;
        f.pitch = p.bytes(8)[1];
        const char* face = reinterpret_cast<const char*>(p.bytes(9));
        // The name ends at its zero, at 32 bytes or at the record's end, whichever comes first.
        const size_t room = std::min((p.count() - 9) * 2, kFaceBytes);
        f.face.assign(face, std::find(face, face + room, '\0'));
        create(f);
      }
      break;
    case kSelectObject:
      if (p.has(1)) select(p.u(0));
      break;
    case kDeleteObject:
      // The slot is emptied, not erased, so the indexes of later objects stay valid. A selected
      // brush survives because brush_ is a copy.
      if (p.has(1) && p.u(0) < objects_.size()) objects_[p.u(0)] = Object{};
      break;
    case kPatBlt:
      if (p.has(6)) {
        const uint32_t rop = p.u(0) | uint32_t(p.u(1)) << 16;
        const int32_t x0 = mapX(p.s(5)), y0 = mapY(p.s(4));
        // Mapping both edges, not the size, makes neighbours meet: at 10 units per pixel, 0 to 55
        // covers pixels 0 to 5 and 55 to 100 covers 6 to 9. The min and max below allow negative
        // sizes and mirrored axes.
        const int32_t x1 = mapX(p.s(5) + p.s(3)), y1 = mapY(p.s(4) + p.s(2));
        const ZkRect r{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) - 1, std::max(y0, y1) - 1};
        if (rop == kPatCopy && brush_.style == kBrushSolid)
          dc_.fillRect(r, brush_.colour);
        else if (rop == kBlackness)
          dc_.fillRect(r, kBlack);
        else if (rop == kWhiteness)
          dc_.fillRect(r, kWhite);
      }
      break;
    case kMoveTo:
      if (p.has(2)) dc_.moveTo(mapX(p.s(1)), mapY(p.s(0)));
      break;
    case kLineTo:
      if (p.has(2)) dc_.lineTo(mapX(p.s(1)), mapY(p.s(0)));
      break;
    case kTextOut:
      textOut(p);
      break;
    default:
      break;  // map mode (always scaled to the target), character spacing, others
  }
}

void Player::play(const uint8_t* records, size_t size) {
  dc_.setClip(&target_);
  dc_.setPen(kBlack, 1);
  dc_.setTextColour(kBlack);
  size_t pos = 0;
  while (size - pos >= 2 * kRecordHeaderWords) {
    const uint32_t words = u32(records + pos);
    const uint16_t function = u16(records + pos + 4);
    // At least 3 words guarantees progress, and the upper bound keeps pos within size, so the
    // unsigned subtraction cannot wrap.
    if (words < kRecordHeaderWords || words > (size - pos) / 2 || function == kEof) break;
    record(function, Params(records + pos + 2 * kRecordHeaderWords, words - kRecordHeaderWords));
    pos += size_t(words) * 2;
  }
  // This removes the clip, so a caller that had its own must set it again.
  dc_.setClip(nullptr);
}

}  // namespace

bool readPlaceable(const uint8_t* data, size_t size, PlaceableInfo& info) {
  if (data == nullptr || size < kPlaceableBytes + 2 * kHeaderWords || u32(data) != kPlaceableKey)
    return false;
  uint16_t checksum = 0;
  // The eleventh word must equal the XOR of the ten before it. The info is filled in after the
  // checks pass.
  for (size_t i = 0; i < 20; i += 2) checksum ^= u16(data + i);
  if (checksum != u16(data + 20)) return false;
  const uint8_t* header = data + kPlaceableBytes;
  if (u16(header + 2) != kHeaderWords) return false;
  info = {int16_t(u16(data + 6)), int16_t(u16(data + 8)), int16_t(u16(data + 10)), int16_t(u16(data + 12)),
          u16(data + 14)};
  return true;
}

// False means the header was refused and nothing was drawn. True does not promise that the records
// ran to the end, since play() stops at a malformed size.
bool playPlaceable(const uint8_t* data, size_t size, ZkDc& dc, const ZkRect& target) {
  PlaceableInfo info{};
  if (!readPlaceable(data, size, info)) return false;
  const size_t start = kPlaceableBytes + 2 * kHeaderWords;
  Player(dc, target, info).play(data + start, size - start);
  return true;
}

}  // namespace zk::wmf
