// The prefix and number format that every frequency text of a window shares,
// and that it ends for any frequency the record can give.
#include <gtest/gtest.h>

#include <limits>

#include "spectrum/calc/frequency_format.h"
#include "zktest/program_folder.h"

namespace zk::spectrum {
namespace {

// The exponent is the power of ten of the prefix: 3 for kHz, -3 for mHz.
struct FormatCase {
  double fundamental;
  int32_t periods;
  int16_t exponent;
  QString number;  // of the fundamental
  QString unit;
};

class FrequencyFormatTest : public ::testing::TestWithParam<FormatCase> {
 protected:
  void SetUp() override { test::useProgramFolder(); }
};

TEST_P(FrequencyFormatTest, FundamentalAndSpacingChooseOnePrefixAndFormat) {
  const FormatCase& c = GetParam();
  SpData data{};
  data.fundamental = c.fundamental;
  data.periods = c.periods;
  // The spacing of the lines follows from the other two figures as in a calculated spectrum: 1000
  // Hz over 10 periods gives 100 Hz.
  data.binSpacing = c.fundamental / c.periods;
  const FrequencyFormat f = FftFrequencyFormat(data);
  EXPECT_EQ(f.exponent, c.exponent);
  EXPECT_EQ(FftFrequencyNumber(f, c.fundamental), c.number);
  EXPECT_EQ(FftFrequencyUnit(f), c.unit);
}

// The decimals vary with size and spacing: 50 Hz shows one, 5 Hz two and 200 Hz none. A
// fundamental of 0.05 Hz moves to mHz and reads 50.0.
INSTANTIATE_TEST_SUITE_P(
    Table, FrequencyFormatTest,
    ::testing::Values(FormatCase{1000, 10, 3, "1.000", "kHz"}, FormatCase{50, 1, 0, "50.0", "Hz"},
                      FormatCase{5, 1, 0, "5.00", "Hz"}, FormatCase{200, 1, 0, "200", "Hz"},
                      FormatCase{0.05, 5, -3, "50.0", "mHz"}, FormatCase{2.5e6, 100, 6, "2.500", "MHz"}));

// The fundamental and spacing of 1 Hz are decoys: they would not lead to kHz. Exponent 3 can come
// only from the Nyquist frequency, 1 / (2 * 1e-4 s) = 5000 Hz.
TEST(FrequencyFormat, AFailedSpectrumFormatsFromItsNyquistFrequency) {
  test::useProgramFolder();
  SpData data{};
  data.status = SP_STATUS_NOT_CONTINUOUS;
  data.record.xPerPoint = 1e-4;  // Nyquist 5 kHz
  data.fundamental = 1;
  data.binSpacing = 1;
  const FrequencyFormat f = FftFrequencyFormat(data);
  EXPECT_EQ(f.exponent, 3);
  EXPECT_EQ(FftFrequencyNumber(f, 5000), "5.00");
}

TEST(FrequencyFormat, AnInfiniteOrHugeFrequencyStopsAtTheLargestPrefix) {
  // Infinity divided by 1000 stays infinite, so a search for the prefix that waits for a small
  // enough number would not end; the largest exponent has to stop it.
  for (double f : {std::numeric_limits<double>::infinity(), 1e300}) {
    SpData data{};
    data.fundamental = f;
    data.binSpacing = f;
    EXPECT_EQ(FftFrequencyFormat(data).exponent, kLargestFrequencyExponent) << f;
  }
  SpData denormal{};
  denormal.status = SP_STATUS_NO_FUNDAMENTAL;
  // Half the reciprocal of the smallest double overflows to infinity, so a finite sample time
  // reaches the same limit by way of the Nyquist frequency.
  denormal.record.xPerPoint = std::numeric_limits<double>::denorm_min();
  EXPECT_EQ(FftFrequencyFormat(denormal).exponent, kLargestFrequencyExponent);
}

}  // namespace
}  // namespace zk::spectrum
