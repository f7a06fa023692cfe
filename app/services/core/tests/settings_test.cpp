/*
 * Checks how settings are read from and written to the ini file: the number rules, the typed
 * readers and writers, the locale values, the transfer keys and the order in which sections load
 * and save. The fixture gives each of its tests a fresh folder, and the tests put raw bytes in the
 * file, call the settings functions and look at the results or at the bytes now stored. Section
 * handlers, window flags, the last used file and the locale live outside the fixture and outlast a
 * test, so they have to be reset between tests.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <cmath>
#include <cstdlib>

#include "services/core/binding/library_binder.h"
#include "services/core/settings/ini_file.h"
#include "services/core/settings/ini_locale.h"
#include "services/core/settings/ini_numbers.h"
#include "services/core/settings/ini_sections.h"
#include "services/core/settings/ini_transfer.h"
#include "zktest/data_folder.h"

namespace {

using namespace zk::settings;

// Each test gets an empty data folder of its own through ZK_DATA_DIR.
class SettingsTest : public ::testing::Test {
 protected:
  // The path is asked for here because dir_, built before SetUp runs, has already set the data
  // folder that IniFileName depends on. The locale is not reset here, so a test that loads one has
  // to put the default values back itself.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    path_ = IniFileName();
    IniResetSections();
    IniWindowFlags() = WindowFlags{};
    IniLastUsedFile() = LastUsedFile{};
  }
  // The handlers registered by the section order test hold a reference to a vector local to that
  // test, so they must be dropped before a later load or save could call them.
  void TearDown() override { IniResetSections(); }

  // Replaces the whole file, since opening with WriteOnly alone truncates it. The bytes are on
  // disk when the function returns, as the QFile closes on leaving. A failed ASSERT ends just this
  // helper, not the test that called it.
  void put(const QByteArray& bytes) {
    QFile f(path_);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // A file that cannot be opened reads as empty, the same as a file without content.
  QByteArray get() const {
    QFile f(path_);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  zk::test::ScopedDataFolder dir_;
  QString path_;
};

// Leading blanks are skipped and the longest start that forms a number counts. In "4E+" the
// exponent has no digits, so the value is 4, and "1,5" stops at the comma because a dot is the one
// decimal sign here. Text without a number gives 0, a too large one infinity and a too small one
// 0.
TEST(SettingsNumbers, LeadingNumberRule) {
  const std::pair<const char*, double> cases[] = {
      {"12abc", 12}, {"  -3.5x", -3.5}, {"+7", 7},   {"1.5E3", 1500}, {"2e-2", 0.02},
      {"4E", 4},     {"4E+", 4},        {".5", 0.5}, {"5.", 5},       {"", 0},
      {"abc", 0},    {"-", 0},          {"1,5", 1},  {"1 2", 1},      {"-0.0", 0}};
  for (const auto& [text, expected] : cases) EXPECT_DOUBLE_EQ(leadingNumber(text), expected) << text;
  EXPECT_TRUE(std::isinf(leadingNumber("1E999")));
  EXPECT_EQ(leadingNumber("1E-999"), 0.0);
}

// Halves go to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4. Values out of range stop at
// the nearest limit instead of wrapping, infinities included, and NaN becomes 0. A double too
// large for a float becomes the largest finite float.
TEST(SettingsNumbers, IntegersRoundHalvesToEvenAndClampToTheirType) {
  const std::pair<double, int16_t> cases16[] = {
      {2.5, 2},         {3.5, 4},          {-2.5, -2},          {70000, 32767},
      {-70000, -32768}, {INFINITY, 32767}, {-INFINITY, -32768}, {NAN, 0}};
  for (const auto& [value, expected] : cases16) EXPECT_EQ(toInt16(value), expected) << value;
  EXPECT_EQ(toInt32(1e12), INT32_MAX);
  EXPECT_EQ(toInt32(-1e12), INT32_MIN);
  EXPECT_EQ(toSingle(1e300), std::numeric_limits<float>::max());
}

TEST_F(SettingsTest, TypedReadersFollowTheirRules) {
  const QByteArray longValue(300, 'x');
  put("[Window]\nToolbar=2\nStatusbar=-1\nAutoTile=1\nEmpty=\n"
      "[Colors]\nBig=16777216\nMax=16777215\nSystem=-2147483634\n"
      "[Instrument]\nShortTimeout=0\nMediumTimeout=70000\nLongTimeout=20000\nNeg=-5\n"
      "[Zenkora]\nWinState=\nWinWidth=12abc\nHalf=2.5\nHuge=70000\nInf=1E999\nReal=1.25E3\n"
      "[Text]\nPadded=   a b   \nLong=" +
      longValue +
      "\nBlank=\n"
      "[Rect]\nGLeft=-5\nGTop=-7\nGWidth=100.5\n");
  struct BoolCase {
    const char* section;
    const char* key;
    bool defaultValue;
    bool expected;
  };
  // Each default is the opposite of the expected result where a key is present, which shows that
  // the stored value decided. Of the values here 1 reads as true, while 2, -1 and an empty value
  // read as false; an absent key gives the default.
  const BoolCase bools[] = {{"Window", "Toolbar", true, false},  {"Window", "Statusbar", true, false},
                            {"Window", "AutoTile", false, true}, {"Window", "Empty", true, false},
                            {"Window", "Absent", true, true},    {"Window", "Absent", false, false}};
  for (const BoolCase& c : bools)
    EXPECT_EQ(IniReadBool(path_, c.section, c.key, c.defaultValue), c.expected) << c.key;

  // 16777215 is the largest 24-bit value and is accepted, while one more gives the default 255.
  // The negative value comes back as stored.
  EXPECT_EQ(IniReadColor(path_, "Colors", "Big", 255), 255);
  EXPECT_EQ(IniReadColor(path_, "Colors", "Max", 255), 16777215);
  EXPECT_EQ(IniReadColor(path_, "Colors", "System", 255), -2147483634);

  // Zero, negative values and those above 65535 all become 65535, while 20000 is kept. The default
  // of 4000 is for an absent key, not for a value out of range.
  const std::pair<const char*, int32_t> timeouts[] = {{"ShortTimeout", 65535},
                                                      {"MediumTimeout", 65535},
                                                      {"LongTimeout", 20000},
                                                      {"Neg", 65535},
                                                      {"Absent", 4000}};
  for (const auto& [key, expected] : timeouts)
    EXPECT_EQ(IniReadTimeout(path_, "Instrument", key, 4000), expected) << key;

  // A present key without a number is 0, not the default.
  EXPECT_EQ(IniReadInt(path_, "Zenkora", "WinState", 2), 0);
  EXPECT_EQ(IniReadInt(path_, "Zenkora", "Absent", 2), 2);
  EXPECT_EQ(IniReadInt(path_, "Zenkora", "WinWidth", 0), 12);
  // The number rules apply inside the readers: 2.5 goes to the even 2, 70000 is held at 32767 by
  // IniReadInt but kept by IniReadLong, and 1E999 is read as infinity and then held at INT32_MAX.
  EXPECT_EQ(IniReadInt(path_, "Zenkora", "Half", 0), 2);
  EXPECT_EQ(IniReadInt(path_, "Zenkora", "Huge", 0), 32767);
  EXPECT_EQ(IniReadLong(path_, "Zenkora", "Huge", 0), 70000);
  EXPECT_EQ(IniReadLong(path_, "Zenkora", "Inf", 0), INT32_MAX);
  EXPECT_FLOAT_EQ(IniReadSingle(path_, "Zenkora", "Real", 0), 1250.0f);
  EXPECT_DOUBLE_EQ(IniReadDouble(path_, "Zenkora", "Absent", -0.125), -0.125);

  // The return value is the length of the text delivered, after blanks at the ends are dropped: "a
  // b" gives 3. The value of 300 characters comes back as kIniMaxText of them. A key that is
  // present but blank gives an empty text, and the default is used just for an absent key.
  QString text;
  EXPECT_EQ(IniReadString(path_, "Text", "Padded", "d", text), 3);
  EXPECT_EQ(text, "a b");
  EXPECT_EQ(IniReadString(path_, "Text", "Long", "d", text), kIniMaxText);
  EXPECT_EQ(text, QString(kIniMaxText, u'x'));
  EXPECT_EQ(IniReadString(path_, "Text", "Blank", "d", text), 0);
  EXPECT_EQ(text, "");
  EXPECT_EQ(IniReadString(path_, "Text", "Absent", "dflt", text), 4);
  EXPECT_EQ(text, "dflt");

  // The prefix "G" is joined to the names of the sides to form the keys. A stored left of -5 comes
  // back as -1 while a top of -7 is kept, and the height, which has no key, is -1.
  const IniRect r = IniReadRect(path_, "Rect", "G");
  EXPECT_EQ(r.left, -1);
  EXPECT_EQ(r.top, -7);
  EXPECT_EQ(r.width, 100.5);
  EXPECT_EQ(r.height, -1);
}

TEST_F(SettingsTest, WritersStoreDotDecimalsWhateverTheUsersLocaleAndReadBack) {
  put("[intl]\nsDecimal=,\nsThousand=.\n");
  // The comma must really be the decimal sign in force before the writers run, or the dots found
  // in the file would prove nothing about them.
  IniLoadLocale(path_);
  ASSERT_EQ(IniDecimalSep(), u',');

  EXPECT_TRUE(IniWriteBool(path_, "S", "T", true));
  EXPECT_TRUE(IniWriteBool(path_, "S", "F", false));
  EXPECT_TRUE(IniWriteInt(path_, "S", "I", -32768));
  EXPECT_TRUE(IniWriteLong(path_, "S", "L", 2147483647));
  // 0.1f has to be stored as 0.1, not with the extra digits it shows when widened to a double, and
  // still read back as the same float.
  EXPECT_TRUE(IniWriteSingle(path_, "S", "F1", 0.1f));
  EXPECT_TRUE(IniWriteDouble(path_, "S", "D1", -1234.5678));
  EXPECT_TRUE(IniWriteDouble(path_, "S", "D2", 1e-300));
  EXPECT_TRUE(IniWriteColor(path_, "S", "C", -2147483634));
  EXPECT_TRUE(IniWriteString(path_, "S", "Str", "  padded text\t "));

  const QByteArray file = get();
  for (const char* line : {"T=1\n", "F=0\n", "I=-32768\n", "L=2147483647\n", "F1=0.1\n", "D1=-1234.5678\n",
                           "D2=1E-300\n", "Str=padded text\n"}) {
    EXPECT_TRUE(file.contains(line)) << line << " in\n" << file.constData();
  }
  // Puts the default values back, so the readers run under another locale than the writers did,
  // and later tests do not inherit the comma.
  zk::setLocaleValues(zk::LocaleValues{});
  EXPECT_TRUE(IniReadBool(path_, "S", "T", false));
  EXPECT_FALSE(IniReadBool(path_, "S", "F", true));
  EXPECT_EQ(IniReadInt(path_, "S", "I", 0), -32768);
  EXPECT_EQ(IniReadLong(path_, "S", "L", 0), 2147483647);
  EXPECT_EQ(IniReadSingle(path_, "S", "F1", 0), 0.1f);
  EXPECT_EQ(IniReadDouble(path_, "S", "D1", 0), -1234.5678);
  EXPECT_EQ(IniReadDouble(path_, "S", "D2", 0), 1e-300);
  EXPECT_EQ(IniReadColor(path_, "S", "C", 0), -2147483634);
  QString text;
  IniReadString(path_, "S", "Str", "", text);
  EXPECT_EQ(text, "padded text");
}

TEST_F(SettingsTest, LocaleValuesComeFromTheSystemUnlessPinned) {
  const zk::LocaleValues system = IniReadLocale(path_);  // no file: the system's own
  EXPECT_FALSE(system.decimalSep.isNull());
  EXPECT_GE(system.dateOrder, 0);

  // The values of sList and sDecimal differ in length on purpose: from "|x" the first character is
  // taken as the separator.
  put("[intl]\nsDecimal=,\nsThousand=\nsList=|x\nsTime=.\niDate=1\n");
  zk::LocaleValues v = IniReadLocale(path_);
  EXPECT_EQ(v.decimalSep, u',');
  EXPECT_EQ(v.thousandSep, u',');  // present but empty: the built-in default
  EXPECT_EQ(v.listSep, u'|');
  EXPECT_EQ(v.timeSep, u'.');
  EXPECT_EQ(v.dateOrder, kDateDayMonthYear);

  // An empty iDate gives -1, neither the system's order, which is at least 0 above, nor one of the
  // named orders.
  put("[intl]\nsDecimal=\niDate=\n");
  v = IniReadLocale(path_);
  EXPECT_EQ(v.decimalSep, u'.');
  EXPECT_EQ(v.dateOrder, -1);

  // Loading the settings makes them the program's own.
  put("[intl]\nsDecimal=,\niDate=2\n");
  IniLoadAll();
  EXPECT_EQ(zk::localeValues().decimalSep, u',');
  EXPECT_EQ(zk::localeValues().dateOrder, kDateYearMonthDay);
  zk::setLocaleValues(zk::LocaleValues{});
}

// Each kind puts its own word before the key names: 1 reads Waveform keys, 0 Screen keys and 2
// Meter keys. Times are held to 1 through 9999 and intervals to 0 through 9999, so 0 times becomes
// 1, an interval of -5 becomes 0 and 12000 times becomes 9999. Kind 2 has no times key and gets
// the default 5.
TEST_F(SettingsTest, TransferKeysByKind) {
  put("[Transfer]\nWaveformAcqTimes=0\nWaveformAcqInterval=-5\nWaveformNewMode=Recording\n"
      "WaveformMultiple=Yes please\nWaveformAcqMode=Continuously\n"
      "ScreenAcqTimes=12000\nScreenAcqInterval=10000\nScreenNewMode=3\nScreenMultiple=no\nScreenAcqMode="
      "single\n"
      "MeterAcqInterval=9999\nMeterNewMode=Overwrite\nMeterMultiple=No\nMeterAcqMode=Single\n"
      "AcqTimes=7\n");
  struct Case {
    int16_t kind;
    TransferKeys expected;
  };
  // Defaults passed: mode 1, interval 30, new mode 1, multiple 1, times 5.
  const Case cases[] = {
      {1, {1, 1, 0, 2, 1}},
      {0, {1, 9999, 9999, 1, 1}},  // keywords are case-sensitive: "single" and "no" keep the defaults
      {2, {0, 5, 9999, 1, 0}},
      {3, {1, 7, 30, 1, 1}},  // the spare kind reads the bare key names
  };
  for (const Case& c : cases) {
    const TransferKeys k = IniReadTransfer(path_, c.kind, 1, 30, 1, 1, 5);
    EXPECT_EQ(k.acqMode, c.expected.acqMode) << c.kind;
    EXPECT_EQ(k.acqTimes, c.expected.acqTimes) << c.kind;
    EXPECT_EQ(k.acqInterval, c.expected.acqInterval) << c.kind;
    EXPECT_EQ(k.newMode, c.expected.newMode) << c.kind;
    EXPECT_EQ(k.multiple, c.expected.multiple) << c.kind;
  }
}

TEST_F(SettingsTest, SectionsLoadAndSaveInTheirOrder) {
  std::vector<std::string> calls;
  // The read handler adds "?" to its entry when it is given an empty path, so the plain names
  // expected below also show that a path arrived. A name outside the section order is refused.
  for (const std::string& name : IniSectionOrder()) {
    ASSERT_TRUE(IniRegisterSection(
        name,
        [&calls, name](const QString& p) { calls.push_back("read " + name + (p.isEmpty() ? "?" : "")); },
        [&calls, name](const QString&) { calls.push_back("write " + name); }));
  }
  EXPECT_FALSE(IniRegisterSection("Nowhere", {}, {}));
  IniLoadAll();
  IniSaveAll();
  const std::vector<std::string> expected = {
      "read Zenkora",    "read File",        "read Print",    "read Transfer",  "read Rec",
      "read Instrument", "read Screen",      "read Waveform", "read Spectrum",  "read Setup",
      "read Window",     "write Zenkora",    "write File",    "write Print",    "write Transfer",
      "write Rec",       "write Instrument", "write Screen",  "write Waveform", "write Spectrum",
      "write Setup",     "write Window"};
  EXPECT_EQ(calls, expected);
}

// The last path comes back after a restart as it was saved, blanks at
// the ends of its folder and name too (" report.csv" came back as
// "report.csv", another file), while other texts are still stored trimmed.
TEST_F(SettingsTest, TheLastPathComesBackWithTheBlanksAtItsEnds) {
  const LastUsedFile cases[] = {
      {"/data/", " report.csv"},  {"/data/", "report.csv "}, {"/data/", "\treport.csv\t"},
      {" /data /", "report.csv"}, {"/data/", "\"q\".csv"},   {"/data/", "\"q\""},
  };
  for (const LastUsedFile& c : cases) {
    // The value in memory is cleared between saving and loading, so what comes back can only have
    // come from the file.
    IniLastUsedFile() = c;
    IniSaveAll();
    IniLastUsedFile() = LastUsedFile{};
    IniLoadAll();
    EXPECT_EQ(IniLastUsedFile().folder.toStdString(), c.folder.toStdString());
    EXPECT_EQ(IniLastUsedFile().name.toStdString(), c.name.toStdString());
  }
  // The file still holds the last case. A name that itself begins and ends with quotes is stored
  // inside one more pair, so taking one pair off on reading gives back "q" with its own quotes.
  EXPECT_TRUE(get().contains("Name=\"\"q\"\"\n")) << get().constData();
  EXPECT_TRUE(IniWriteString(path_, "S", "Str", " padded "));
  EXPECT_TRUE(get().contains("Str=padded\n"));
}

TEST_F(SettingsTest, ALineBreakInANameNeverBecomesAKeyOrSection) {
  put("[File]\nPath=/old/\nName=old.hgl\n");
  IniLoadAll();
  // Stored as they stand, the line feeds in the folder would start an [Instrument] section with a
  // Connected key, and the carriage return in the name could start a ComPort line.
  IniLastUsedFile() = {"/evil\n[Instrument]\nConnected=1\n/", "x.hgl\rComPort=9"};
  IniSaveAll();
  const QByteArray file = get();
  EXPECT_FALSE(file.contains("[Instrument]"));
  EXPECT_FALSE(file.contains("ComPort"));
  // The refused values leave the ones stored before.
  EXPECT_TRUE(file.contains("Path=/old/\nName=old.hgl\n"));
  // Folder and name are one path: neither is stored with the other stored
  // before, which would name another file.
  for (const LastUsedFile& broken : {LastUsedFile{"/new/", "a\nb.csv"}, LastUsedFile{"/a\nb/", "new.csv"}}) {
    IniLastUsedFile() = broken;
    IniSaveAll();
    EXPECT_TRUE(get().contains("Path=/old/\nName=old.hgl\n")) << get().constData();
  }
  // The refusal is reported by the return value, and it comes before anything is written: not even
  // the header of the new section is left behind.
  EXPECT_FALSE(IniWriteString(path_, "Rec", "Name", "a\nb"));
  EXPECT_FALSE(get().contains("[Rec]"));
}

}  // namespace
