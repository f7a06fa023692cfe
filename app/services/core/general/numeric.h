// Small numeric helpers: comparisons of real values at a resolution (scale
// values typed by the user are compared at the resolution they are shown
// with), minima, maxima and clamps per width, the engineering exponent, and
// digit and key tests for numeric entry.
#pragma once

#include <QString>
#include <cstdint>
#include <span>

namespace zk {

// Tolerance compares at resolution 10^p: two values that show the same at
// that resolution are equal.
bool GeneralNearlyEqual(double x, double y, int16_t p);
bool GeneralGreaterEqualTol(double x, double y, int16_t p);
bool GeneralGreaterTol(double x, double y, int16_t p);
bool GeneralLessEqualTol(double x, double y, int16_t p);
bool GeneralLessTol(double x, double y, int16_t p);
bool GeneralInRangeTol(double x, double low, double high, int16_t p);

int16_t GeneralMaxInt(int16_t a, int16_t b);
int16_t GeneralMinInt(int16_t a, int16_t b);
int32_t GeneralMaxLong(int32_t a, int32_t b);
int32_t GeneralMinLong(int32_t a, int32_t b);
float GeneralMaxSingle(float a, float b);
float GeneralMinSingle(float a, float b);
double GeneralMaxDouble(double a, double b);
double GeneralMinDouble(double a, double b);
// The clamps differ on purpose when low > high: the Int and Double ones give
// high, the Long one gives low.
int16_t GeneralClampInt(int16_t x, int16_t low, int16_t high);
double GeneralClampDouble(double x, double low, double high);
int32_t GeneralClampLong(int32_t x, int32_t low, int32_t high);
bool GeneralInRangeLong(int32_t x, int32_t low, int32_t high);

// The multiple of 3 for which |x| / 10^n lies in [1, 1000); 0 for 0, for
// values below 1e-18 and for infinities and NaN.
int16_t GeneralEngExponent(double x);
// a × b \ c, at least 1 and at most a (a when c is 0).
int32_t GeneralScaleLong(int32_t a, int32_t b, int32_t c);
// The largest whole factor by which an item of ws × hs fits into w × h, at
// least 1; a side of size 0 or less does not limit the factor.
int32_t GeneralFitFactor(int32_t w, int32_t h, int32_t ws, int32_t hs);
// last − first + 1 of a curve index range; end − start + 1 of a start/end
// range (both limited to 16 bits).
int16_t GeneralPointSpan(int32_t first, int32_t last);
int16_t GeneralRangeSpan(int32_t start, int32_t end);
// Reverses the first n elements in place (n is limited to the array).
void GeneralReverseInts(std::span<int16_t> values, int32_t n);
void GeneralSwapInt(int16_t& a, int16_t& b);

// 0 to 15 for "0"-"9", "A"-"F", "a"-"f"; 0 for any other code.
int16_t GeneralHexDigitValue(int32_t code);
// The first character of a non-empty text is a digit.
bool GeneralIsDigitChar(const QString& text);
// "0" to "9", Enter and Backspace: the keys a numeric entry field keeps.
bool GeneralIsDigitKey(int32_t keyCode);

float GeneralInchToMm(float x);
float GeneralMmToInch(float x);

}  // namespace zk
