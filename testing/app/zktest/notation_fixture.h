// Number and time texts are tested once in each of the two common notations:
// decimal point with "," thousands, and decimal comma with "." thousands.
// Cases are written in the first; `local` rewrites them for the parameter.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "zktest/program_folder.h"
#include "zktest/text_fixture.h"

namespace zk::test {

struct Notation {
  const char* name;
  LocaleValues values;
};

inline Notation decimalPoint() { return Notation{"DecimalPoint", LocaleValues{}}; }

inline Notation decimalComma() {
  LocaleValues values;
  values.thousandSep = u'.';
  values.decimalSep = u',';
  return Notation{"DecimalComma", values};
}

class NotationTest : public ::testing::TestWithParam<Notation> {
 protected:
  NotationTest() { useProgramFolder(); }

  QString local(QString text) const {
    if (GetParam().values.decimalSep == u'.') return text;
    for (QChar& c : text) c = c == u'.' ? u',' : c == u',' ? u'.' : c;
    return text;
  }

  FixtureTexts texts{unitTexts()};
  ScopedLocale locale{GetParam().values};
};

inline std::string notationName(const ::testing::TestParamInfo<Notation>& info) { return info.param.name; }

}  // namespace zk::test

#define ZK_INSTANTIATE_FOR_BOTH_NOTATIONS(suite)                                                      \
  INSTANTIATE_TEST_SUITE_P(Notations, suite,                                                          \
                           ::testing::Values(::zk::test::decimalPoint(), ::zk::test::decimalComma()), \
                           ::zk::test::notationName)
