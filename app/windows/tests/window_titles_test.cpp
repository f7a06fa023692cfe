// Window titles: templates expanded, the kind names with their records, the
// rules of setting a template, and the status messages that name a window.
#include "titles/window_titles.h"

#include <gtest/gtest.h>

#include "helpers/link_helpers.h"
#include "kinds/kind_dispatch.h"
#include "options_fixture.h"
#include "settings/ini_locale.h"
#include "status/ready_state.h"

namespace zk::test {
namespace {

using WindowTitles = OptionsTest;

constexpr double kDay = 46000.5;

TEST_F(WindowTitles, TemplatesExpandTheirPlaceholders) {
  const QString date = settings::IniFormatShortDate(kDay);
  const QString time = InstrFormatLongTime(kDay);
  ASSERT_FALSE(date.isEmpty());
  ASSERT_FALSE(time.isEmpty());
  const struct {
    const char* titleTemplate;
    const char* kind;
    double day;
    QString expected;
  } cases[] = {
      {"<Kind> - <Date> - <Time>", "Waveform", kDay, "Waveform - " + date + " - " + time},
      // Without a document date the spaces left at the end go, the others stay.
      {"<Kind> - <Date> - <Time>", "Waveform", 0.0, "Waveform -  -"},
      {"<Date> <Kind>  ", "Setup", 0.0, " Setup"},
      {"<Date>   ", "Setup", 0.0, ""},
      {"<Time>/<Time> <Kind><Kind>", "Screen", kDay, time + "/" + time + " ScreenScreen"},
      {"Bench run", "Spectrum", kDay, "Bench run"},
      {"<Kind> <Unknown> <Kind", "Setup", kDay, "Setup <Unknown> <Kind"},
      {"", "Waveform", kDay, ""},
      {"<Kind>", "", 0.0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.titleTemplate);
    EXPECT_EQ(TitlesExpand(QString::fromLatin1(c.titleTemplate), QString::fromLatin1(c.kind), c.day),
              c.expected);
  }
}

TEST_F(WindowTitles, KindNamesCarryTheRecordShownAndTheCount) {
  const int16_t waveform = openWindow(kKindWaveform);
  const int16_t readings = openWindow(kKindWaveform);
  kinds.waveform->window(readings).readings = true;
  const int16_t spectrum = openWindow(kKindSpectrum);
  const int16_t screen = openWindow(kKindScreen);
  const int16_t picture = openWindow(kKindScreen);
  kinds.screen->window(picture).picture = true;
  const int16_t setup = openWindow(kKindSetup);
  const struct {
    int16_t n;
    int16_t first;
    int16_t current;
    const char* expected;
  } cases[] = {
      {waveform, 0, 0, "Waveform"},
      // Five records showing the third-newest.
      {waveform, -4, -2, "Waveform [-02:5]"},
      {waveform, -1, -1, "Waveform [-01:2]"},
      {waveform, -1, 0, "Waveform [00:2]"},
      {readings, 0, 0, "Readings"},
      {screen, -11, -10, "Screen [-10:12]"},
      {picture, 0, 0, "Image"},
      // Spectrum and setup windows have no records, whatever their kind says.
      {spectrum, -3, -1, "Spectrum"},
      {setup, -3, -1, "Setup"},
      {int16_t{40}, 0, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    if (WindowSlotUsed(c.n)) kinds.of(WindowKindOf(c.n)).setRecords(c.n, c.first, 0, c.current);
    EXPECT_EQ(WindowKindText(c.n), QString::fromLatin1(c.expected));
  }
  EXPECT_EQ(WindowTitleText(waveform),
            "Waveform [00:2] - " + settings::IniFormatShortDate(kDay) + " - " + InstrFormatLongTime(kDay))
      << "the test kind's documents are of day " << kDay;
  EXPECT_EQ(WindowTitleText(40), QString());
}

TEST_F(WindowTitles, SettingATemplate) {
  const int16_t n = openShown();
  const QString caption = WindowCaptionGet(n);
  ASSERT_EQ(caption, WindowTitleText(n));

  // The title as shown keeps the template with its placeholders.
  WindowTitleSet(caption, n);
  EXPECT_EQ(WindowTitleTemplate(n), WindowDefaultTitle());
  EXPECT_FALSE(WindowIsModified(n));

  WindowTitleSet(QStringLiteral("<Kind> on the bench"), n);
  EXPECT_EQ(WindowTitleTemplate(n), QStringLiteral("<Kind> on the bench"));
  EXPECT_TRUE(WindowIsModified(n));
  WindowUpdateCaption(n);
  EXPECT_EQ(WindowCaptionGet(n), QStringLiteral("Waveform on the bench"));

  // The same template again changes nothing.
  WindowModifiedSet(false, n);
  WindowTitleSet(QStringLiteral("<Kind> on the bench"), n);
  EXPECT_FALSE(WindowIsModified(n));

  // An empty text is the default template.
  WindowTitleSet(QString(), n);
  EXPECT_EQ(WindowTitleTemplate(n), WindowDefaultTitle());
  EXPECT_TRUE(WindowIsModified(n));

  WindowTitleSet(QStringLiteral("x"), 40);
  EXPECT_EQ(WindowTitleTemplate(40), QString()) << "a free window takes nothing";
}

TEST_F(WindowTitles, StatusMessagesNameTheWindow) {
  const int16_t n = openShown();
  WindowTitleSet(QStringLiteral("Bench run"), n);
  WindowStatusText(n, 10144);
  EXPECT_EQ(StatPanel1Text(), QStringLiteral(" Copying Bench run."));
  WindowStatusText(0, 10142);
  EXPECT_EQ(StatPanel1Text(), QStringLiteral(" Drawing window."));
  StatClearMessage();
}

}  // namespace
}  // namespace zk::test
