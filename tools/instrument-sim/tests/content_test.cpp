// What the simulated instrument holds when nobody asks for more: waveforms
// that are measured and within range everywhere, so that a spectrum can be
// made of them, readings that a script's "Reading 1,2" finds (inputs A and
// B, readings 11 and 21) with the exponents the instrument sends, and no
// extra trace; overloads, values not measured and the extra trace only on
// request.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "instrument.h"

namespace {

using zk::sim::Profile;
using zk::sim::Trace;

bool holdsCode(const Trace& t, int32_t code) {
  return std::find(t.values.begin(), t.values.end(), code) != t.values.end();
}

// The reading numbers of a "QM" line: the first field of each group of seven.
std::set<int> readingIds(const std::string& line) {
  std::set<int> ids;
  std::size_t field = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = line.find(',', start);
    if (field++ % 7 == 0) ids.insert(std::stoi(line.substr(start, comma - start)));
    if (comma == std::string::npos) return ids;
    start = comma + 1;
  }
}

// The values of a "QM" line: the last field of each group of seven.
std::vector<std::string> readingValues(const std::string& line) {
  std::vector<std::string> values;
  std::size_t field = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = line.find(',', start);
    if (field++ % 7 == 6) values.push_back(line.substr(start, comma - start));
    if (comma == std::string::npos) return values;
    start = comma + 1;
  }
}

// A P5x or R3x sends a reading as a number whose exponent is a multiple of
// three, so that the program shows it with a unit prefix (-250.0E-03 is
// -250.0 mV; -2.500E-01 would have none).
TEST(SimContent, ReadingsOfTheP5xAndR3xHaveEngineeringExponents) {
  for (const Profile& profile : zk::sim::allProfiles()) {
    if (zk::sim::isM4xModel(profile.model)) continue;
    SCOPED_TRACE(profile.designation);
    std::vector<std::string> values = readingValues(profile.content.readings);
    EXPECT_EQ(values.size(), 3u) << profile.content.readings;
    for (const auto& [id, value] : profile.content.reading) values.push_back(value);
    for (const std::string& value : values) {
      const std::size_t e = value.find('E');
      ASSERT_NE(e, std::string::npos) << value;
      EXPECT_EQ(std::stoi(value.substr(e + 1)) % 3, 0) << value;
    }
  }
}

TEST(SimContent, WaveformsAreWholeAndReadingsAnswerUnlessMarksAreAsked) {
  for (const Profile& profile : zk::sim::allProfiles()) {
    SCOPED_TRACE(profile.designation);
    zk::sim::Content c = profile.content;
    ASSERT_FALSE(c.waveforms.empty());
    for (const auto& [number, t] : c.waveforms) {
      EXPECT_FALSE(holdsCode(t, t.over) || holdsCode(t, t.under) || holdsCode(t, t.notMeasured)) << number;
    }
    if (profile.model >= 16) {
      const std::set<int> ids = readingIds(c.readings);
      EXPECT_TRUE(ids.count(11) && ids.count(21)) << c.readings;
      EXPECT_TRUE(c.reading.count(11) && c.reading.count(21));
    }

    zk::sim::putSpecialValues(c);
    for (const auto& [number, t] : c.waveforms) {
      EXPECT_TRUE(holdsCode(t, t.over) && holdsCode(t, t.under) && holdsCode(t, t.notMeasured)) << number;
    }
    std::set<std::string> marks;
    for (const auto& [id, value] : c.reading) marks.insert(value);
    EXPECT_EQ(marks, (std::set<std::string>{"+9.9E+37", "-9.9E+37", "+9.91E+37"}));
  }
}

}  // namespace
