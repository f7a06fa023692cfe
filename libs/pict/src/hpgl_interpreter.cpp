/*
 * Turns pen-plotter text into metafile records by running the same text twice through one
 * Interpreter. The first pass writes nothing: it gathers the extent of the drawing and the pens
 * used. run() then derives the bounding box, the drawing rectangle and the pen objects from them,
 * and the second pass maps positions into that rectangle and writes lines, text and fonts. Both
 * passes share the member state, and drawing_ tells the handlers which one is running. A handler
 * must consume the same characters in both passes, or the extent no longer fits what is drawn.
 */
#include "hpgl_interpreter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "wmf_format.h"

namespace zk::pict {

namespace {

constexpr int kEnd = -1;
constexpr int kCancel = 24;  // ends the text
constexpr int kEsc = 27;
constexpr int kEtx = 3;
// Characters of a number beyond this are read and dropped, so 12345678901 counts as 1234567890.
constexpr size_t kNumberChars = 10;
constexpr size_t kLabelChars = 100;
constexpr int kPens = 16;
// The limits start crossed over, so that the first point inside the window replaces both: x = 100
// gives minX_ = maxX_ = 100.
constexpr double kStartMin = 32767;
constexpr double kStartMax = -32768;
constexpr double kP2Wide[2] = {10000, 7200};
constexpr double kP2Tall[2] = {15200, 10000};
constexpr double kCharWidthCm = 0.187;
constexpr double kCharHeightCm = 0.269;
constexpr double kUnitsPerCm = 600;
constexpr double kRelativeScale = 0.0128;
constexpr double kSizeLimit = 128;
constexpr double kMetaUnitsPerPlotterUnit = 0.96;  // 1000 a inch, 0.00096 inch a plotter unit
constexpr const char* kCommandLetters = "ACDEFILOPRSTUVXY";
constexpr const char* kDeviceCommandsWithParameters = "@HIMN{";

int upper(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

// A range of 0 would divide by zero; it counts as 1.
double span(double a, double b) {
  const double d = std::fabs(a - b);
  return d > 0 && std::isfinite(d) ? d : 1;
}

// trunc() into the 16-bit range of metafile coordinates.
int32_t truncated(double v) {
  if (!(v == v)) return 0;
  // The bound keeps the cast to int32_t defined; coordinate() does the narrowing to 16 bits.
  return int32_t(std::clamp(std::trunc(v), -1e9, 1e9));
}

int16_t coordinate(int32_t v) { return int16_t(std::clamp<int32_t>(v, -32767, 32767)); }

struct Point {
  double x = 0;
  double y = 0;
};

class Interpreter {
 public:
  Interpreter(const uint8_t* text, size_t length, const HpglOptions& options, WmfWriter& writer)
      : text_(text), length_(length), options_(options), writer_(writer) {}

  HpglDrawing run(int16_t penCount, const int32_t penColours[SCR_HPGL_PENS], uint32_t background);

 private:
  // present tells an omitted number from a 0: in "1,,3;" the second is absent but does not end the
  // command.
  struct Number {
    bool present;
    double value;
    bool ends;  // the command ends with this number
  };
  struct Params {
    int count = 0;
    double value[4] = {};
    bool present[4] = {};
    bool has(int n) const {
      return count >= n && std::all_of(present, present + n, [](bool p) { return p; });
    }
  };

  void pass(bool drawing);
  int get();
  void unget(int c) { pushBack_ = c; }
  Number readNumber();
  Params readParams();
  void skipTo(int end);
  void command(int first, int second);
  void initialise();
  void resetWindow();
  void plot();
  void label();
  void escape();
  void selectPen(double n);
  void characterSize(const Params& p, bool relative);
  void newFont();
  // When true, mapY() counts from the top of the rectangle and labels rise towards smaller y.
  bool reversed() const { return ymax_ < ymin_ || yReversed_; }
  void extend(double x, double y);
  int16_t mapX(double x) const;
  int16_t mapY(double y) const;
  void setUpMetafile(uint32_t background);
  void setUpPens(int16_t penCount, const int32_t penColours[SCR_HPGL_PENS], HpglDrawing& out);

  const uint8_t* text_;
  size_t length_;
  size_t pos_ = 0;
  // Room for one character only: a get() must come between two calls of unget().
  int pushBack_ = kEnd;
  const HpglOptions& options_;
  WmfWriter& writer_;
  bool drawing_ = false;

  int terminator_ = ';';
  int separator_ = ',';
  int labelEnd_ = kEtx;
  uint16_t usedPens_ = 0;  // bit n-1 for pen n
  // Used pens in ascending number, each reduced modulo SCR_HPGL_PENS, so equal entries can occur.
  int penList_[SCR_HPGL_PENS] = {};
  int penListCount_ = 0;
  uint16_t penObjects_[SCR_HPGL_PENS] = {};
  int32_t colours_[SCR_HPGL_PENS] = {};
  bool hasFont_ = false;
  uint16_t font_ = 0;
  double margin_ = 0;

  // Extent in user units, widened by the first pass only.
  double minX_ = kStartMin, minY_ = kStartMin, maxX_ = kStartMax, maxY_ = kStartMax;
  double extentW_ = 0, extentH_ = 0;
  // The full box at first; run() shrinks it by the margin to the rectangle that mapX() and mapY()
  // fill.
  int32_t left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
  double rectW_ = 0, rectH_ = 0;
  Point p1_, p2_;
  double xmin_ = 0, xmax_ = 0, ymin_ = 0, ymax_ = 0;
  bool penDown_ = false;
  bool yReversed_ = false;
  Point at_;
  double charW_ = 0, charH_ = 0;
};

int Interpreter::get() {
  if (pushBack_ != kEnd) {
    const int c = pushBack_;
    pushBack_ = kEnd;
    return c;
  }
  if (pos_ >= length_) return kEnd;
  const int c = text_[pos_++];
  if (c == kCancel) {
    // Moving to the end makes each later call return kEnd as well, so that nested readers all
    // stop.
    pos_ = length_;
    return kEnd;
  }
  return c;
}

Interpreter::Number Interpreter::readNumber() {
  char digits[kNumberChars + 1];
  size_t count = 0;
  bool any = false;
  auto value = [&] {
    const char* from = digits;
    // from_chars() accepts a minus sign but no plus sign.
    if (count > 0 && digits[0] == '+') ++from;
    double v = 0;
    // A lone sign or point is no number and gives 0, yet counts as present. Parsing stops at the
    // first character that does not fit, so "1-2" gives 1.
    if (std::from_chars(from, digits + count, v).ec != std::errc()) v = 0;
    return std::isfinite(v) ? v : 0;
  };
  for (;;) {
    const int c = get();
    if (c == kEnd) return {any, value(), true};
    if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.') {
      if (count < kNumberChars) digits[count++] = char(c);
      any = true;
    } else if (c == ' ') {
      // Blanks do not separate numbers.
    } else if (c == separator_) {
      return {any, value(), false};
    } else if (c == terminator_) {
      return {any, value(), true};
    } else {
      // The character may open the next command: in "PA10,20PU" the P ends the pair and must be
      // read again by pass().
      unget(c);
      return {any, value(), true};
    }
  }
}

Interpreter::Params Interpreter::readParams() {
  Params p;
  for (;;) {
    const Number n = readNumber();
    // An empty place before a separator takes a slot, an empty end does not: "1,,3;" gives three
    // with the second absent, "1,;" gives one.
    if (n.present || !n.ends) {
      if (p.count < 4) {
        p.value[p.count] = n.value;
        p.present[p.count] = n.present;
      }
      p.count = std::min(p.count + 1, 4);
    }
    if (n.ends) return p;
  }
}

void Interpreter::skipTo(int end) {
  for (int c = get(); c != kEnd && c != end; c = get()) {
  }
}

void Interpreter::resetWindow() { xmin_ = p1_.x, xmax_ = p2_.x, ymin_ = p1_.y, ymax_ = p2_.y; }

void Interpreter::initialise() {
  penDown_ = false;
  yReversed_ = false;
  at_ = {};
  p1_ = {};
  p2_ = {kP2Wide[0], kP2Wide[1]};
  resetWindow();
  // With the window equal to the P1 to P2 area this is 0.187 x 600 = 112.2 wide, and 161.4 high.
  charW_ = span(xmax_, xmin_) * kCharWidthCm * kUnitsPerCm / span(p2_.x, p1_.x);
  charH_ = span(ymax_, ymin_) * kCharHeightCm * kUnitsPerCm / span(p2_.y, p1_.y);
  terminator_ = ';';
  separator_ = ',';
  labelEnd_ = kEtx;
  // The first call, from run(), comes with drawing_ still false, so no font record precedes the
  // metafile set-up.
  if (drawing_) newFont();
}

void Interpreter::extend(double x, double y) {
  // The window may run backwards, xmin_ above xmax_, hence the sorting. Points outside it do not
  // enlarge the drawing.
  if (x < std::min(xmin_, xmax_) || x > std::max(xmin_, xmax_)) return;
  if (y < std::min(ymin_, ymax_) || y > std::max(ymin_, ymax_)) return;
  minX_ = std::min(minX_, x), maxX_ = std::max(maxX_, x);
  minY_ = std::min(minY_, y), maxY_ = std::max(maxY_, y);
}

// A drawing without extent along an axis (every point on one line) is
// centred in the drawing rectangle along it.
int16_t Interpreter::mapX(double x) const {
  if (extentW_ == 0) return coordinate(left_ + (right_ - left_) / 2);
  const int64_t v = truncated((x - minX_) * rectW_ / extentW_ + 0.5);
  // rectW_ counts both edges, so the far point lands one too far: with left_ 0 and right_ 99,
  // maxX_ gives 100 and is held at 99.
  return coordinate(int32_t(std::min<int64_t>(v + left_, right_)));
}

int16_t Interpreter::mapY(double y) const {
  if (extentH_ == 0) return coordinate(top_ + (bottom_ - top_) / 2);
  const int64_t v = truncated((y - minY_) * rectH_ / extentH_ + 0.5);
  // Plotter y grows upwards and metafile y downwards, so the normal case measures up from the
  // bottom edge.
  return coordinate(
      int32_t(reversed() ? std::min<int64_t>(top_ + v, bottom_) : std::max<int64_t>(bottom_ - v, top_)));
}

void Interpreter::plot() {
  for (;;) {
    const Number x = readNumber();
    // After an x that ends the command no y is read; it would take characters of the next command.
    const Number y = x.present && !x.ends ? readNumber() : Number{false, 0, true};
    if (!x.present || !y.present) {
      // An incomplete pair ends the command; a pen put down still marks
      // where it stands.
      if (!drawing_ && penDown_) extend(at_.x, at_.y);
      return;
    }
    at_ = {x.value, y.value};
    if (!drawing_) {
      if (penDown_) extend(at_.x, at_.y);
    } else if (penDown_) {
      writer_.lineTo(mapX(at_.x), mapY(at_.y));
    } else {
      writer_.moveTo(mapX(at_.x), mapY(at_.y));
    }
    if (y.ends) return;
  }
}

void Interpreter::selectPen(double value) {
  // Pens 1 to 16 pass, with fractions cut off; other values, 0 included, leave the selected pen as
  // it is. The negated test also refuses NaN.
  if (!(value >= 1 && value < kPens + 1)) return;
  const int n = int(value);
  if (!drawing_) {
    usedPens_ |= uint16_t(1u << (n - 1));
    return;
  }
  const int k = n % SCR_HPGL_PENS;
  for (int q = 1; q <= penListCount_; ++q) {
    if (penList_[q - 1] != k) continue;
    // The list counts up while the objects count down: of 3 listed pens, the first takes object 2
    // and the last object 0. The first of equal entries wins.
    const int pen = penListCount_ - q;
    writer_.selectObject(penObjects_[pen]);
    writer_.setTextColour(uint32_t(colours_[pen]));
    return;
  }
}

void Interpreter::characterSize(const Params& p, bool relative) {
  if (!p.has(2)) return;
  // Both values are checked before either size changes, so a refused command leaves the old size
  // whole. Negative sizes down to -128 pass.
  for (int i = 0; i < 2; ++i)
    if (p.value[i] == 0 || p.value[i] < -kSizeLimit || p.value[i] >= kSizeLimit) return;
  if (relative) {
    charW_ = p.value[0] * kRelativeScale * span(xmax_, xmin_);
    charH_ = p.value[1] * kRelativeScale * span(ymax_, ymin_);
  } else {
    charW_ = span(xmax_, xmin_) * p.value[0] * kUnitsPerCm / span(p2_.x, p1_.x);
    charH_ = span(ymax_, ymin_) * p.value[1] * kUnitsPerCm / span(p2_.y, p1_.y);
  }
  if (drawing_) newFont();
}

void Interpreter::newFont() {
  WmfFont f;
  // Back from user units to plotter units, then to metafile units: the default 112.2 becomes
  // 107.7, later cut to 107 if there is no addition.
  double width = charW_ / span(xmax_, xmin_) * span(p2_.x, p1_.x) * kMetaUnitsPerPlotterUnit;
  double height = charH_ / span(ymax_, ymin_) * span(p2_.y, p1_.y) * kMetaUnitsPerPlotterUnit;
  if (options_.widthAddition != 0) width *= 1 + options_.widthAddition / 100.0;
  if (options_.heightAddition != 0) height *= 1 + options_.heightAddition / 100.0;
  f.width = coordinate(truncated(width));
  f.height = coordinate(truncated(height));
  f.weight = int16_t(std::clamp(options_.weight, 0, 1000));
  f.italic = options_.italic;
  f.underline = options_.underline;
  f.strikeOut = options_.strikeOut;
  f.charSet = options_.charSet;
  f.outPrecision = options_.outPrecision;
  f.clipPrecision = options_.clipPrecision;
  f.quality = options_.quality;
  f.pitchAndFamily = options_.pitchAndFamily;
  std::memcpy(f.face, options_.faceName, std::min(sizeof f.face, sizeof options_.faceName) - 1);
  const uint16_t made = writer_.createFont(f);
  writer_.selectObject(made);
  // The font it replaces goes only once it is no longer selected.
  if (hasFont_) writer_.deleteObject(font_);
  font_ = made;
  hasFont_ = true;
}

void Interpreter::label() {
  std::string chars;
  bool stringMode = options_.labelMode != 0;
  // In string mode, characters beyond the limit are read up to the end of the label but dropped,
  // so at_ later advances for the kept ones only.
  for (int c = get(); c != kEnd && c != labelEnd_; c = get())
    if (!stringMode || chars.size() < kLabelChars) chars.push_back(char(c));
  const double rise = reversed() ? -charH_ : charH_;
  if (!drawing_) extend(at_.x, at_.y);
  if (stringMode) {
    if (drawing_ && !chars.empty())
      writer_.textOut(mapX(at_.x), mapY(at_.y - rise / 2), reinterpret_cast<const uint8_t*>(chars.data()),
                      uint16_t(chars.size()));
    at_.x += double(chars.size()) * charW_;
    if (!drawing_) extend(at_.x, at_.y + rise);
    return;
  }
  for (char c : chars) {
    if (drawing_)
      writer_.textOut(mapX(at_.x), mapY(reversed() ? at_.y : at_.y - rise / 2),
                      reinterpret_cast<const uint8_t*>(&c), 1);
    at_.x += charW_;
    if (!drawing_) extend(at_.x, at_.y + rise);
  }
  if (!drawing_) extend(at_.x, at_.y);
}

void Interpreter::escape() {
  int c = get();
  if (c == '.') c = get();
  // These commands carry parameters up to a colon; without the skip, pass() would search them for
  // plotter commands. After other letters nothing more is consumed.
  if (c != kEnd && std::strchr(kDeviceCommandsWithParameters, c) != nullptr) skipTo(':');
}

void Interpreter::command(int first, int second) {
  const int name = first << 8 | second;
  switch (name) {
    case 'I' << 8 | 'N':
      initialise();
      skipTo(terminator_);
      return;
    case 'I' << 8 | 'P':
    case 'I' << 8 | 'W': {
      const Params p = readParams();
      if (p.has(4)) {
        p1_ = {p.value[0], p.value[1]};
        p2_ = {p.value[2], p.value[3]};
        // This also drops a scale set by SC, so SC has to come after IP or IW to last.
        resetWindow();
      }
      return;
    }
    case 'S' << 8 | 'C': {
      const Params p = readParams();
      if (p.has(4)) xmin_ = p.value[0], xmax_ = p.value[1], ymin_ = p.value[2], ymax_ = p.value[3];
      return;
    }
    case 'P' << 8 | 'S': {
      const Params p = readParams();
      if (!drawing_ && p.has(1)) {
        const double* p2 = p.value[0] >= 4 ? kP2Wide : kP2Tall;
        p1_ = {};
        p2_ = {p2[0], p2[1]};
        resetWindow();
      }
      return;
    }
    case 'P' << 8 | 'A':
      plot();
      return;
    case 'P' << 8 | 'D':
      penDown_ = true;
      plot();
      return;
    case 'P' << 8 | 'U':
      penDown_ = false;
      plot();
      return;
    case 'S' << 8 | 'P': {
      const Params p = readParams();
      if (p.has(1)) selectPen(p.value[0]);
      return;
    }
    case 'S' << 8 | 'I':
      characterSize(readParams(), false);
      return;
    case 'S' << 8 | 'R':
      characterSize(readParams(), true);
      return;
    case 'R' << 8 | 'O': {
      const Params p = readParams();
      // Only 0 and 90 have an effect, and 90 turns just the direction of y; x and y are not
      // exchanged.
      if (p.has(1) && p.value[0] == 0) yReversed_ = false;
      if (p.has(1) && p.value[0] == 90) yReversed_ = true;
      return;
    }
    case 'L' << 8 | 'B':
      label();
      return;
    default:
      skipTo(terminator_);
  }
}

void Interpreter::pass(bool drawing) {
  drawing_ = drawing;
  // Only the reading position is reset; window, pen state and character size carry over from the
  // first pass until the text sets them.
  pos_ = 0;
  pushBack_ = kEnd;
  for (int c = get(); c != kEnd; c = get()) {
    if (c == kEsc) {
      escape();
      continue;
    }
    const int first = upper(c);
    // Terminators, blanks and line breaks between commands drop out here.
    if (first > 0x7F || std::strchr(kCommandLetters, first) == nullptr) continue;
    const int second = get();
    if (second == kEnd) break;
    command(first, upper(second));
  }
}

void Interpreter::setUpMetafile(uint32_t background) {
  writer_.setMapMode(wmf::kMapAnisotropic);
  writer_.setWindowOrg(0, 0);
  writer_.setWindowExt(coordinate(right_), coordinate(bottom_));
  writer_.setBkMode(wmf::kTransparent);
  writer_.setBkColour(background);
  writer_.setTextAlign(wmf::kAlignBottom);
  writer_.setTextCharExtra(0);
}

void Interpreter::setUpPens(int16_t penCount, const int32_t penColours[SCR_HPGL_PENS], HpglDrawing& out) {
  // Stops when the list is full, so the lowest pen numbers win.
  for (int n = 1; n <= kPens && penListCount_ < SCR_HPGL_PENS; ++n)
    if (usedPens_ & (1u << (n - 1))) penList_[penListCount_++] = n % SCR_HPGL_PENS;
  // Colours keep following the same pens from one conversion of a drawing
  // to the next: rotated by the pen count reported last time.
  const int shift = penCount != 0 ? penCount - penListCount_ : 0;
  // The double remainder keeps the index from going negative: shift -1 and i = 0 give the last
  // colour.
  for (int i = 0; i < SCR_HPGL_PENS; ++i)
    colours_[i] = penColours[((i + shift) % SCR_HPGL_PENS + SCR_HPGL_PENS) % SCR_HPGL_PENS];
  for (int i = 0; i < SCR_HPGL_PENS; ++i) {
    out.penColours[i] = colours_[i];
    penObjects_[i] = writer_.createPen(wmf::kPenSolid, 0, uint32_t(colours_[i]));
  }
  out.pensUsed = int16_t(penListCount_);
}

HpglDrawing Interpreter::run(int16_t penCount, const int32_t penColours[SCR_HPGL_PENS], uint32_t background) {
  HpglDrawing out;
  margin_ = options_.margin / 100.0;
  initialise();
  pass(false);

  extentW_ = std::fabs(maxX_ - minX_);
  extentH_ = std::fabs(maxY_ - minY_);
  out.drawingWidth = extentW_ / span(xmax_, xmin_) * span(p2_.x, p1_.x);
  out.drawingHeight = extentH_ / span(ymax_, ymin_) * span(p2_.y, p1_.y);
  // The bounding box is 16-bit; an empty drawing still gets one unit.
  const double scale = (1 + margin_) * kMetaUnitsPerPlotterUnit;
  right_ = std::clamp(truncated(out.drawingWidth * scale), 1, 32767);
  bottom_ = std::clamp(truncated(out.drawingHeight * scale), 1, 32767);
  out.right = int16_t(right_);
  out.bottom = int16_t(bottom_);
  // Must come before the margin is taken off below, so that the metafile window covers the whole
  // box.
  setUpMetafile(background);

  // With right_ 1000 and a margin of 10 percent, 1001 x 0.05 is cut to 50, leaving 50 to 950 and
  // rectW_ 901.
  const int32_t insetX = truncated((right_ + 1) * margin_ * 0.5);
  const int32_t insetY = truncated((bottom_ + 1) * margin_ * 0.5);
  left_ = insetX, right_ -= insetX;
  top_ = insetY, bottom_ -= insetY;
  rectW_ = std::abs(right_ - left_ + 1);
  rectH_ = std::abs(bottom_ - top_ + 1);

  // Needs the pens noted by the first pass and must precede the second, where SP selects these
  // objects.
  setUpPens(penCount, penColours, out);
  const uint16_t brush = writer_.createBrush(wmf::kBrushSolid, background);
  writer_.selectObject(brush);
  writer_.patBlt(0, 0, out.right, out.bottom, wmf::kPatCopy);

  pass(true);

  for (uint16_t pen : penObjects_) writer_.deleteObject(pen);
  writer_.deleteObject(brush);
  if (hasFont_) writer_.deleteObject(font_);
  return out;
}

}  // namespace

HpglDrawing interpretHpgl(const uint8_t* text, size_t length, const HpglOptions& options, int16_t penCount,
                          const int32_t penColours[SCR_HPGL_PENS], uint32_t background, WmfWriter& writer) {
  Interpreter interpreter(text, length, options, writer);
  return interpreter.run(penCount, penColours, background);
}

}  // namespace zk::pict
