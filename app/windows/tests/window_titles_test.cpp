// Window titles: templates expanded, the kind names with their records, the
// rules of setting a template, and the status messages that name a window.
#include "windows/titles/window_titles.h"

#include <gtest/gtest.h>

#include "services/core/settings/ini_locale.h"
#include "services/core/strings/time_text.h"
#include "services/ui/status/ready_state.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/tests/options_fixture.h"
#include "windows/titles/fm_title.h"

namespace zk::test {
namespace {

using WindowTitles = OptionsTest;

// A day other than 0.0, which the cases below use for a document without a date, so templates
// expanded with it have a date and a time to show.
constexpr double kDay = 46000.5;

TEST_F(WindowTitles, TemplatesExpandTheirPlaceholders) {
  const QString date = settings::IniFormatShortDate(kDay);
  const QString time = InstrFormatLongTime(kDay);
  ASSERT_FALSE(date.isEmpty());
  ASSERT_FALSE(time.isEmpty());
  // In the row ending in bench the dashes beside the date and the time go, but the word at stays
  // because it is no separator. The undated template <Date> <Kind> keeps the space in front of
  // Setup and loses the two behind it. A repeated placeholder is replaced each time, while
  // <Unknown> and the unclosed <Kind come out as typed.
  const struct {
    const char* titleTemplate;
    const char* kind;
    double day;
    QString expected;
  } cases[] = {
      {"<Kind> - <Date> - <Time>", "Waveform", kDay, "Waveform - " + date + " - " + time},
      // Without a document date the separators of date and time go with
      // them, and the spaces left at the end; the others stay.
      {"<Kind> - <Date> - <Time>", "Waveform", 0.0, "Waveform"},
      {"<Date> - <Time> - <Kind>", "Waveform", 0.0, "Waveform"},
      {"<Kind> - <Date> at <Time> - bench", "Waveform", 0.0, "Waveform at bench"},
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
  // Both windows are of the waveform kind; this flag alone changes the name from Waveform to
  // Readings, as picture below changes Screen to Image.
  kinds.waveform->window(readings).readings = true;
  const int16_t spectrum = openWindow(kKindSpectrum);
  const int16_t screen = openWindow(kKindScreen);
  const int16_t picture = openWindow(kKindScreen);
  kinds.screen->window(picture).picture = true;
  const int16_t setup = openWindow(kKindSetup);
  // Records are counted back from the newest, which is 0, and first is the oldest. The count is
  // therefore 1 - first: with first -4 and current -2 the name ends in [-02:5], with -11 and -10
  // in [-10:12]. A single record, first 0, adds no bracket. The shown record is padded to two
  // digits, the count is not.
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
    // The last row names a slot not in use, which has no kind whose records could be set; its text
    // must be empty.
    if (WindowSlotUsed(c.n)) kinds.of(WindowKindOf(c.n)).setRecords(c.n, c.first, 0, c.current);
    EXPECT_EQ(WindowKindText(c.n), QString::fromLatin1(c.expected));
  }
  // The waveform window still has the records of its last row above, first -1 and current 0, so
  // its title starts with [00:2]. A different last waveform row would change this text.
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
  // The flag is cleared just before, so if it were set afterwards it could only be this call that
  // did it.
  WindowTitleSet(QStringLiteral("<Kind> on the bench"), n);
  EXPECT_FALSE(WindowIsModified(n));

  // An empty text is the default template.
  WindowTitleSet(QString(), n);
  // Stored is the default template itself, not an empty text. It differs from the bench template
  // before it, so the window counts as modified, unlike in the step above.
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
  // Window 0 gives no title, so the message has the word window in its place.
  WindowStatusText(0, 10142);
  EXPECT_EQ(StatPanel1Text(), QStringLiteral(" Drawing window."));
  StatClearMessage();
}

// The titles dialog of the active window, driven from inside its event loop.
class TitleDialog : public OptionsTest {
 public:
  // Types into the box as the user would: the box has the focus, its text
  // is replaced.
  static void type(QLineEdit* box, const QString& text) {
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    if (text.isEmpty()) {
      // keyClicks with an empty text sends no key and would leave the selected old text standing,
      // so the selection is deleted instead.
      QTest::keyClick(box, Qt::Key_Delete);
    } else {
      QTest::keyClicks(box, text);
    }
  }
  // Moving the focus is what makes the form apply an edit: its focusChanged sees the box left
  // behind and the control that comes next.
  static void focus(QWidget* w) { w->setFocus(Qt::TabFocusReason); }
};

TEST_F(TitleDialog, OkWithoutEditingKeepsThePlaceholders) {
  const int16_t n = openShown();
  QString shown;
  // The steps are handed over before TitlesCmdDialog is called, because that call returns only
  // when the dialog has closed; the steps must therefore end by closing it.
  onDialog<FmTitle>([&](FmTitle& form) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Options Waveform Titles"));
    shown = form.TbWin->text();
    EXPECT_EQ(form.TbGraph->text(), TestKind::kDefaultGraphTitle);
    EXPECT_EQ(form.TbX->text(), TestKind::kDefaultXTitle);
    focus(form.TbWin);
    // Return presses the default button, so okClicked passes the untouched, expanded text to
    // WindowTitleSet. The template survives because that text equals the title as shown.
    QTest::keyClick(form.TbWin, Qt::Key_Return);
  });
  TitlesCmdDialog();
  EXPECT_EQ(shown, WindowCaptionGet(n)) << "the default template shows expanded";
  EXPECT_EQ(WindowTitleTemplate(n), WindowDefaultTitle());
  EXPECT_FALSE(WindowIsModified(n));
}

TEST_F(TitleDialog, AnEditWaitsWhileCancelHasTheFocus) {
  const int16_t n = openShown();
  onDialog<FmTitle>([&](FmTitle& form) {
    type(form.TbWin, QStringLiteral("Bench run"));
    focus(form.BtCancel);
    EXPECT_EQ(WindowTitleTemplate(n), WindowDefaultTitle()) << "held on the way to Cancel";
    // Leaving Cancel for another control of the form applies the held edit, so template and
    // caption change before Close is pressed.
    focus(form.BtClose);
    EXPECT_EQ(WindowTitleTemplate(n), QStringLiteral("Bench run"));
    EXPECT_EQ(WindowCaptionGet(n), QStringLiteral("Bench run"));
    form.BtClose->click();
  });
  TitlesCmdDialog();
  EXPECT_EQ(WindowTitleTemplate(n), QStringLiteral("Bench run"));
  EXPECT_TRUE(WindowIsModified(n));
}

TEST_F(TitleDialog, OkMarksModifiedWhenAGraphTitleChanged) {
  const int16_t n = openShown(kKindSpectrum);
  onDialog<FmTitle>([&](FmTitle& form) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Options Spectrum Titles"));
    EXPECT_EQ(form.LbGraph->text(), QStringLiteral("&Spectrum Title:"));
    type(form.TbY, QStringLiteral("dBV"));
    // Enter applies the box that has the focus.
    QTest::keyClick(form.TbY, Qt::Key_Return);
  });
  TitlesCmdDialog();
  EXPECT_EQ(kinds.spectrum->window(n).titles.y, QStringLiteral("dBV"));
  EXPECT_EQ(kinds.spectrum->window(n).titles.yMode, kTitleModeUser);
  EXPECT_TRUE(WindowIsModified(n));
}

TEST_F(TitleDialog, CancelPutsEveryTitleBackWithOneRedraw) {
  const int16_t n = openShown();
  WindowTitleSet(QStringLiteral("<Kind> on the bench"), n);
  WindowUpdateCaption(n);
  // The window starts out unmodified and with a template of its own, so Cancel has both a flag and
  // placeholders to bring back.
  WindowModifiedSet(false, n);
  const GraphTitles before = kinds.waveform->window(n).titles;
  const int drawsBefore = kinds.waveform->draws;
  onDialog<FmTitle>([&](FmTitle& form) {
    EXPECT_EQ(form.TbWin->text(), QStringLiteral("<Kind> on the bench")) << "a typed template shows as it is";
    type(form.TbX, QStringLiteral("ms"));
    focus(form.TbWin);
    EXPECT_EQ(kinds.waveform->window(n).titles.x, QStringLiteral("ms")) << "shown at once";
    type(form.TbWin, QStringLiteral("Other"));
    // Leaving TbWin applies the new title at once; the check box needs the click, which writes to
    // the window by itself.
    focus(form.ChY);
    form.ChY->click();
    EXPECT_TRUE(kinds.waveform->window(n).titles.vertical);
    EXPECT_EQ(WindowCaptionGet(n), QStringLiteral("Other"));
    // What the live edits logged is dropped here, so the log compared below holds only the calls
    // made by Cancel.
    kinds.clearLogs();
    form.BtCancel->click();
  });
  TitlesCmdDialog();
  EXPECT_EQ(kinds.waveform->window(n).titles, before);
  // Only x and vertical were changed, so only they are set back. The 0 at the end of each is the
  // redraw flag: restoreSaved passes false and draws once when all is in place.
  EXPECT_EQ(kinds.waveform->log, (QStringList{QStringLiteral("wv.xTitle(%1,Time,0)").arg(n),
                                              QStringLiteral("wv.vertical(%1,0,0)").arg(n),
                                              QStringLiteral("wv.draw(%1,full)").arg(n)}));
  EXPECT_EQ(kinds.waveform->draws - drawsBefore, 1) << "one redraw, on Cancel";
  EXPECT_EQ(WindowTitleTemplate(n), QStringLiteral("<Kind> on the bench"))
      << "the template, not its expansion";
  EXPECT_EQ(WindowCaptionGet(n), QStringLiteral("Waveform on the bench"));
  EXPECT_FALSE(WindowIsModified(n)) << "a cancelled dialog changes nothing";
}

TEST_F(TitleDialog, AnEmptyWindowTitleIsTheDefaultAgain) {
  const int16_t n = openShown();
  WindowTitleSet(QStringLiteral("Bench run"), n);
  WindowUpdateCaption(n);
  onDialog<FmTitle>([&](FmTitle& form) {
    type(form.TbWin, QString());
    // click() does not move the focus, so the box is still the focused one and okClicked applies
    // its empty text.
    form.BtClose->click();
  });
  TitlesCmdDialog();
  EXPECT_EQ(WindowTitleTemplate(n), WindowDefaultTitle());
  EXPECT_EQ(WindowCaptionGet(n), WindowTitleText(n));
}

TEST_F(TitleDialog, ScreenAndSetupWindowsHaveOnlyTheWindowTitle) {
  const int16_t screen = openShown(kKindScreen);
  // Longer than the 36 characters a screen window's box lets the user type, as the last screen
  // step shows.
  const QString stored(50, u'w');
  WindowTitleSet(stored, screen);
  const struct {
    bool picture;
    const char* caption;
  } cases[] = {{false, "Options Screen Title"}, {true, "Options Image Title"}};
  for (const auto& c : cases) {
    kinds.screen->window(screen).picture = c.picture;
    onDialog<FmTitle>([&](FmTitle& form) {
      EXPECT_EQ(form.windowTitle(), QString::fromLatin1(c.caption));
      for (QWidget* w : std::initializer_list<QWidget*>{form.TbGraph, form.TbX, form.TbY, form.ChY})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
      EXPECT_EQ(form.TbWin->text(), stored) << "a stored title longer than the box takes is shown whole";
      form.BtCancel->click();
    });
    TitlesCmdDialog();
  }
  EXPECT_EQ(WindowTitleTemplate(screen), stored);

  // What the user types is held to the box's length.
  onDialog<FmTitle>([&](FmTitle& form) {
    type(form.TbWin, QString(40, u'x'));
    EXPECT_EQ(form.TbWin->text(), QString(36, u'x'));
    form.BtClose->click();
  });
  TitlesCmdDialog();
  EXPECT_EQ(WindowTitleTemplate(screen), QString(36, u'x'));

  const int16_t setup = openShown(kKindSetup);
  onDialog<FmTitle>([&](FmTitle& form) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Options Setup Title"));
    EXPECT_FALSE(form.TbGraph->isVisible());
    // Of 60 typed characters 55 stay. The focus is still in the box when Cancel is pressed, and
    // cancelClicked applies nothing, so the template remains the default.
    type(form.TbWin, QString(60, u'y'));
    EXPECT_EQ(form.TbWin->text(), QString(55, u'y'));
    form.BtCancel->click();
  });
  TitlesCmdDialog();
  EXPECT_EQ(WindowTitleTemplate(setup), WindowDefaultTitle());
  EXPECT_FALSE(WindowIsModified(setup));
}

}  // namespace
}  // namespace zk::test
