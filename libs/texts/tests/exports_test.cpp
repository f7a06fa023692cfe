// The exports as the program sees them: system strings out, defaults back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "zkbase.h"
#include "zktexts.h"

namespace {

struct BstrDeleter {
  void operator()(void* s) const { SysStrFree(s); }
};
using Bstr = std::unique_ptr<void, BstrDeleter>;

// Takes ownership of an export's result and frees it on return, after the copy is made. The length
// comes from the system string, not from a search for a zero byte. A null result fails the test,
// so even an empty text must arrive as a real string.
std::string take(void* sysStr) {
  Bstr owned(sysStr);
  EXPECT_TRUE(owned);
  return owned ? std::string(static_cast<const char*>(owned.get()), SysStrByteLen(owned.get())) : "";
}

// Lies inside the program's id range, so adding an entry with this id to the table would break the
// tests that rely on it.
constexpr TextId kMissing = 19999;
constexpr TextId kLibraryMissing = 12950;  // holds one "%s"

TEST(TextExports, PresentIdGivesItsTextAndMissingIdTheDefault) {
  EXPECT_EQ(take(LngGetStr(8000, "default")), "ENU");
  EXPECT_EQ(take(LngGetStr(kMissing, "default %s")), "default %s");
  EXPECT_EQ(take(LngGetStr(kMissing, nullptr)), "");
}

TEST(TextExports, MissingIdGivesTheDefaultUnformatted) {
  const LngArg a{LNG_ARG_TEXT, "filled", 0};
  // LngGetStrArgs reads ten arguments whenever the pointer is not null, so a shorter array would
  // be read past its end.
  const LngArg ten[10] = {a, a, a, a, a, a, a, a, a, a};
  EXPECT_EQ(take(LngGetStr1Arg(kMissing, "keep %s", &a)), "keep %s");
  EXPECT_EQ(take(LngGetStr2Arg(kMissing, "keep %s %s", &a, &a)), "keep %s %s");
  EXPECT_EQ(take(LngGetStr3Arg(kMissing, "keep %d", &a, &a, &a)), "keep %d");
  EXPECT_EQ(take(LngGetStrArgs(kMissing, "keep %s", ten)), "keep %s");
}

TEST(TextExports, ArgumentExportsFillTheTableText) {
  const LngArg name{LNG_ARG_TEXT, "LIBZKSIGNAL.SO", 0};
  const std::string plain = take(LngGetStr(kLibraryMissing, ""));
  ASSERT_NE(plain.find("%s"), std::string::npos);
  std::string expected = plain;
  // Builds the expected text from the table's own wording, so rewording the entry does not break
  // the test as long as it keeps one "%s".
  expected.replace(expected.find("%s"), 2, "LIBZKSIGNAL.SO");

  EXPECT_EQ(take(LngGetStr1Arg(kLibraryMissing, "", &name)), expected);
  // The entry has a single conversion, so the second argument is left over and ignored.
  EXPECT_EQ(take(LngGetStr2Arg(kLibraryMissing, "", &name, &name)), expected);
  EXPECT_EQ(take(LngGetStr3Arg(kLibraryMissing, "", &name, nullptr, nullptr)), expected);
  // The other nine are zero-initialised, which makes them LNG_ARG_NONE.
  const LngArg ten[10] = {name};
  EXPECT_EQ(take(LngGetStrArgs(kLibraryMissing, "", ten)), expected);

  // Without an argument the conversion prints nothing rather than crashing.
  std::string empty = plain;
  empty.erase(empty.find("%s"), 2);
  EXPECT_EQ(take(LngGetStr1Arg(kLibraryMissing, "", nullptr)), empty);
  EXPECT_EQ(take(LngGetStrArgs(kLibraryMissing, "", nullptr)), empty);
  const LngArg number{LNG_ARG_INT, nullptr, 5};
  EXPECT_EQ(take(LngGetStr1Arg(kLibraryMissing, "", &number)), empty);
}

TEST(TextExports, TwoTextsFillTheirConversionsInOrder) {
  const LngArg page{LNG_ARG_TEXT, "1", 0};
  const LngArg count{LNG_ARG_TEXT, "2", 0};
  EXPECT_EQ(take(LngGetStr2Arg(10131, "", &page, &count)), "Printing page 1 of 2. Please wait ...");
  // The same entry with integers: "%s" takes only texts.
  const LngArg one{LNG_ARG_INT, nullptr, 1};
  // The integer prints nothing but is used up, so "2" still lands in the second conversion and two
  // spaces remain after "page".
  EXPECT_EQ(take(LngGetStr2Arg(10131, "", &one, &count)), "Printing page  of 2. Please wait ...");
}

TEST(TextExports, EnglishHasNoGeometryEntries) {
  int32_t l = 1, t = 2, w = 3, h = 4;
  // Id 22950 is where the geometry for the control of 12950 would be.
  EXPECT_EQ(LngGetCtrlSize(kLibraryMissing + 10000, &l, &t, &w, &h), 0);
  EXPECT_EQ(LngGetCtrlSize(kMissing, &l, &t, &w, &h), 0);
  // The entry itself is text, not geometry: nothing is read.
  EXPECT_EQ(LngGetCtrlSize(kLibraryMissing, &l, &t, &w, &h), 0);
  // The starting values 1, 2, 3 and 4 still add up to 10.
  EXPECT_EQ(l + t + w + h, 10);
}

}  // namespace
