// Kept setups read and changed item by item: the walk stays inside the
// bytes the setup holds, names and dates come from the name item, and a
// replaced text carries its own length and checksum.
#include <gtest/gtest.h>

#include <QDateTime>

#include "link/commands/setup/setup_items.h"
#include "link/tests/link_fixture.h"
#include "services/core/clock/clock.h"
#include "services/core/hooks/scoped_hooks.h"
#include "wire.h"

namespace {

using namespace zk;
using namespace zk::testing;

// A setup as the instrument sends it, without its final CR.
ByteArray setupOf(const std::vector<std::pair<uint8_t, std::string>>& items) {
  std::string bytes;
  for (const sim::Segment& s : sim::setupStream(items)) bytes += sim::encode(s);
  bytes.pop_back();
  return bytesOf(bytes);
}

std::string nul(std::initializer_list<const char*> fields) {
  std::string out;
  for (const char* f : fields) out += std::string(f) + '\0';
  return out;
}

QString qnul(std::initializer_list<const char*> fields) { return QString::fromLatin1(nul(fields)); }

// Dates are read through zkbase, bound from the program folder the link's
// fixture sets.
class SetupItems : public LinkTest {};

TEST_F(SetupItems, FindsItemsOnlyInsideTheSetup) {
  const ByteArray one = setupOf({{130, "ABC"}});
  ASSERT_EQ(one.size(), 2u + 4 + 3 + 1);
  int32_t length = -1;
  EXPECT_EQ(InstrSetupFindItem(one, 130, length), 2);
  EXPECT_EQ(length, 3);
  EXPECT_EQ(InstrSetupFindItem(one, 131, length), -1);  // after the last item

  const ByteArray two = setupOf({{11, "xy"}, {130, "NAME"}});
  EXPECT_EQ(textOf(InstrSetupItem(two, 130)), "NAME");
  EXPECT_EQ(textOf(InstrSetupItem(two, 11)), "xy");
  EXPECT_TRUE(InstrSetupItem(two, 12).empty());

  // Cut short, an item whose data or checksum is missing is no item, and
  // the walk does not run past the end.
  for (std::size_t cut = 0; cut < two.size(); ++cut) {
    const ByteArray part(two.begin(), two.begin() + cut);
    const bool whole = cut >= 2 + 4 + 2 + 1 + 4 + 4 + 1;
    EXPECT_EQ(InstrSetupFindItem(part, 130, length) >= 0, whole) << cut;
    EXPECT_EQ(InstrSetupItem(part, 130).empty(), !whole) << cut;
  }
  // A length that claims more than the setup holds.
  ByteArray lying = one;
  lying[4] = 0xFF;
  EXPECT_EQ(InstrSetupFindItem(lying, 130, length), -1);
  EXPECT_TRUE(InstrSetupItemTail(lying, 130).empty());
  // A setup far above 32 KiB is walked to its last item.
  const ByteArray big = setupOf({{1, std::string(40000, 'a')}, {2, std::string(40000, 'b')}, {130, "END"}});
  EXPECT_EQ(textOf(InstrSetupItem(big, 130)), "END");
}

TEST_F(SetupItems, TheR3xTimeComesBeforeTheName) {
  const std::string time = {char(0xA8), char(0xD4), char(0x19), char(0x3C), 0, 0, 0, 0};
  const ByteArray setup = setupOf({{130, time + nul({"MY SETUP", "X"})}});
  EXPECT_EQ(textOf(InstrSetupItem130Head(setup)), time);
  EXPECT_EQ(textOf(InstrSetupItemTail(setup, 130)), nul({"MY SETUP", "X"}));
  bool found = false;
  EXPECT_EQ(InstrSetupName(setup, InstrumentModel::kR31C, found), qnul({"MY SETUP", "X"}));
  EXPECT_TRUE(found);
  // 0x3C19D4A8 seconds after 1995-01-01: 2026-12-14 10:30:00.
  const double day = InstrSetupTimeR3x(setup, 130);
  EXPECT_NEAR(day, QDate(1899, 12, 30).daysTo(QDate(2026, 12, 14)) + 10.5 / 24, 1e-6);
  EXPECT_NEAR(InstrSetupDate(setup, InstrumentModel::kR32C), day, 1e-9);
  // The epoch itself, and a count past the year 9999.
  EXPECT_NEAR(InstrSetupTimeR3x(setupOf({{130, std::string(8, '\0')}}), 130),
              QDate(1899, 12, 30).daysTo(QDate(1995, 1, 1)), 1e-9);
  EXPECT_EQ(InstrSetupTimeR3x(setupOf({{130, std::string(8, '\xFF')}}), 130), 0);
  EXPECT_EQ(InstrSetupTimeR3x(setupOf({{130, "short"}}), 130), 0);
}

TEST_F(SetupItems, NamesKeepOnlyTheirCharactersAndDatesFollowTheOrderItem) {
  const std::string name = nul({"L1", "L2", "L3", "L4", "L5", "L6", "13/05/2001", "14:30:10"});
  const ByteArray dayFirst = setupOf({{130, name + "\x01~|"}, {131, std::string(1, '\0')}});
  bool found = false;
  EXPECT_EQ(InstrSetupName(dayFirst, InstrumentModel::kM41, found),
            QString::fromLatin1(name.data(), name.size()));
  EXPECT_TRUE(found);
  const double may13 = QDate(1899, 12, 30).daysTo(QDate(2001, 5, 13)) + (14 * 3600 + 30 * 60 + 10) / 86400.0;
  EXPECT_NEAR(InstrSetupDate(dayFirst, InstrumentModel::kM42), may13, 1e-6);
  // Month first: 05/13 would be read as the 5th of month 13, put right by
  // the reader; 03/04 is March the 4th.
  const ByteArray monthFirst =
      setupOf({{130, nul({"A", "B", "C", "D", "03/04/2002", "08:00:00"})}, {131, std::string(1, '\x01')}});
  EXPECT_NEAR(InstrSetupDate(monthFirst, InstrumentModel::kP52B),
              QDate(1899, 12, 30).daysTo(QDate(2002, 3, 4)) + 8 / 24.0, 1e-6);

  // Without the order item, the setup is dated when it is read.
  ScopedHooks<ClockHooks> clock(clockHooks());
  clock->now = [] { return QDateTime(QDate(2020, 2, 2), QTime(12, 0)); };
  const double now = QDate(1899, 12, 30).daysTo(QDate(2020, 2, 2)) + 0.5;
  EXPECT_NEAR(InstrSetupDate(setupOf({{130, name}}), InstrumentModel::kM41), now, 1e-9);
  EXPECT_NEAR(InstrSetupDate(setupOf({{131, std::string(1, '\0')}}), InstrumentModel::kM41), now, 1e-9);
  EXPECT_NEAR(InstrSetupDate(setupOf({{1, "x"}}), InstrumentModel::kR31C), now, 1e-9);
  EXPECT_EQ(InstrSetupName(setupOf({{1, "x"}}), InstrumentModel::kP52, found), QString());
  EXPECT_FALSE(found);
}

TEST_F(SetupItems, AReplacedTextCarriesItsLengthAndChecksum) {
  const ByteArray setup = setupOf({{130, "AB"}, {131, std::string(1, '\x01')}});
  const ByteArray longer = InstrSetupReplaceText(setup, 130, QStringLiteral("ABC"));
  ASSERT_EQ(longer.size(), setup.size() + 1);
  EXPECT_EQ(textOf(InstrSetupItem(longer, 130)), "ABC");
  EXPECT_EQ(longer[2 + 4 + 3], 198);  // 65 + 66 + 67
  EXPECT_EQ(textOf(InstrSetupItem(longer, 131)), std::string(1, '\x01'));
  EXPECT_EQ(longer, setupOf({{130, "ABC"}, {131, std::string(1, '\x01')}}));

  const std::string time(8, '\x07');
  const ByteArray kept = InstrSetupReplaceTextKeep(setup, 130, QStringLiteral("N"), bytesOf(time));
  EXPECT_EQ(textOf(InstrSetupItem(kept, 130)), time + "N");

  // Absent, or a text whose length would not fit: the setup unchanged.
  EXPECT_EQ(InstrSetupReplaceText(setup, 99, QStringLiteral("X")), setup);
  EXPECT_EQ(InstrSetupReplaceText(setup, 130, QString(70000, QLatin1Char('x'))), setup);
}

TEST_F(SetupItems, EditedLinesReplaceTheSetupsOwnAndItsDateAndTimeFollow) {
  const ByteArray setup = setupOf({{130, nul({"N1", "N2", "D", "T"})}});
  EXPECT_EQ(InstrSetupMergeName(setup, InstrumentModel::kP52, QStringLiteral("L1")),
            qnul({"L1", "N2", "D", "T"}));
  EXPECT_EQ(InstrSetupMergeName2(setup, InstrumentModel::kP52, qnul({"A", "B", "C", "D", "E"})),
            qnul({"A", "B", "C", "D", "E"}));
  EXPECT_EQ(InstrSetupMergeName(setupOf({{1, "x"}}), InstrumentModel::kP52, QStringLiteral("L1")), QString());
  const ByteArray named = InstrSetupWithName(setup, InstrumentModel::kP52, QStringLiteral("L1"));
  EXPECT_EQ(textOf(InstrSetupItem(named, 130)), nul({"L1", "N2", "D", "T"}));
}

TEST_F(SetupItems, SizesAndNameRulesByModel) {
  struct Row {
    InstrumentModel model;
    int16_t size;
    int16_t nameLines;
  };
  for (const Row& r : {Row{InstrumentModel::kM41, 263, 6}, Row{InstrumentModel::kM42, 263, 6},
                       Row{InstrumentModel::kM43, 263, 1}, Row{InstrumentModel::kP59, 371, 0},
                       Row{InstrumentModel::kP52B, 413, 4}, Row{InstrumentModel::kP59Tomo, 413, 4},
                       Row{InstrumentModel::kR31C, 413, 1}}) {
    EXPECT_EQ(InstrSetupSize(r.model), r.size) << int(r.model);
    EXPECT_EQ(SetNameLines(r.model), r.nameLines) << int(r.model);
  }
  std::array<bool, kSetupMemories> chosen{};
  chosen[0] = chosen[40] = true;
  EXPECT_EQ(InstrSetupsTotalSize(InstrumentModel::kP56, chosen), 742);
  std::array<SetupSendEntry, kSetupSendEntries> list{};
  list[0] = {3, true};
  list[23] = {9, true};
  list[5] = {4, false};
  EXPECT_EQ(InstrSetupDocsBytes(list, [](int16_t window) { return window * 100; }), 1200);

  struct Split {
    int16_t n;
    QString text;
    QChar separator;
    QString field;
  };
  const QString aNulBNul = qnul({"a", "b"});
  for (const Split& c :
       {Split{2, qnul({"a", "b", "c"}), QChar(0), "b"}, Split{9, "a;b;c", u';', "c"},
        Split{2, "a\r\nb", u'\r', "b"}, Split{3, aNulBNul, QChar(0), ""}, Split{5, aNulBNul, QChar(0), ""},
        Split{2, "ab", QChar(0), "ab"},
        // 0 and below ask for the last field too.
        Split{0, "a;b;c", u';', "c"}, Split{-1, QString::fromLatin1("a\0b", 3), QChar(0), "b"},
        Split{-32768, "a\r\nb", u'\r', "b"}, Split{0, "ab", QChar(0), "ab"}}) {
    EXPECT_EQ(SetSplitField(c.n, c.text, c.separator), c.field) << c.n << " " << c.text.toStdString();
  }
  EXPECT_EQ(SetFilterName(QString::fromLatin1("a[\\]^_`{Z\x01\xE9 0")), QString::fromLatin1("aZ 0"));
}

}  // namespace
