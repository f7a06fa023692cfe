// The values of the curves a window shows, as a table gives them to the
// user: for each trace, each of its shown record's curves, every sample's X
// and Y in the record's units, each with the digits a table writes it with
// (a point's written value with its own, any other at its record's last
// digit), or which of the special levels it holds. The open_file fuzz
// target compares them after a round trip through Save As, where kinds,
// captions and sizes alone let a writer lose every value, and a value
// compared within a level step lets one write it a step off.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace zk::fuzz {

struct Sample {
  double x = 0;
  double y = 0;
  // The values with the digits they are written with: the number of
  // their last digit and its exponent ("1234e-3").
  QString xDigits;
  QString yDigits;
  // 0 for an ordinary level, else the special level (overload, underload,
  // not measured), whose y means nothing.
  int32_t special = 0;
};

struct CurveValues {
  int16_t trace = 0;
  int curve = 0;
  std::vector<Sample> samples;
};

// Every curve of every trace of waveform window n, in list order; none for
// a window of another kind.
std::vector<CurveValues> CurveValuesOf(int16_t n);

// The first difference between the curves of two windows, told for the
// finding; none when they hold the same values with the same digits.
std::optional<QString> FirstValueDifference(const std::vector<CurveValues>& before,
                                            const std::vector<CurveValues>& after);

}  // namespace zk::fuzz
