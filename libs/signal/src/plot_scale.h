// Points, levels and the pixels of a plot rectangle. The coordinate exports
// are these functions, and the drawing keeps one scale of each kind for a
// whole picture: a point then costs no call and no repeated set-up, and the
// picture lands on exactly the pixels that the cursors and tables compute.
#pragma once

#include <cmath>

#include "signal_math.h"
#include "zksignal.h"

namespace zk::signal {

inline double pointX(int32_t point, const WvRecord& record) {
  return point * record.xPerPoint + record.xStart;
}

// A special level sits at yOffset; rounding noise around zero shows as zero.
inline double levelY(int32_t level, double yPerLevel, double yOffset) {
  if (!isOrdinary(level)) return yOffset;
  const double y = level * yPerLevel + yOffset;
  return std::fabs(y) < yPerLevel / 2 ? 0.0 : y;
}

class ColumnScale {
 public:
  ColumnScale(const WvTrace& trace, const GraphRect& rect, int16_t xDivs)
      : left_(rect.left),
        width_(static_cast<double>(int64_t{rect.right} - rect.left)),
        xLeft_(trace.xLeft),
        span_(xDivs * trace.xPerDiv) {}

  int32_t operator()(double x) const {
    const double column = left_ + width_ * (x - xLeft_) / span_;
    // A zero scale gives infinity (clamped below) or, at the left edge, no number.
    if (std::isnan(column)) return clampPixel(left_);
    return clampPixel(roundHalfUp(std::clamp(column, -1e10, 1e10)));
  }

 private:
  double left_;
  double width_;
  double xLeft_;
  double span_;
};

class RowScale {
 public:
  RowScale(const WvTrace& trace, const WvRecord& record, const GraphRect& rect, int16_t yDivs)
      : yPerLevel_(record.yPerLevel),
        yOffset_(record.yOffset),
        height_(static_cast<double>(int64_t{rect.bottom} - rect.top)),
        yCentre_(trace.yCentre),
        span_(yDivs * trace.yPerDiv),
        centre_((int64_t{rect.top} + rect.bottom) / 2) {}

  int32_t operator()(int32_t level) const {
    if (level == kUnderload) return kRowNone;
    if (level == kOverload) return kRowAbove;
    const double d = height_ * (levelY(level, yPerLevel_, yOffset_) - yCentre_) / span_;
    if (std::isnan(d)) return clampPixel(static_cast<double>(centre_));
    if (d > kPixelLimit) return -kPixelLimit;
    if (d < -kPixelLimit) return kPixelLimit;
    return clampPixel(static_cast<double>(centre_ - static_cast<int64_t>(d)));
  }

 private:
  double yPerLevel_;
  double yOffset_;
  double height_;
  double yCentre_;
  double span_;
  int64_t centre_;
};

}  // namespace zk::signal
