// Colour, palette and grid options: every change shows at once, Cancel puts
// back only what changed and redraws only then, and the colour picker's
// Cancel applies nothing.
#include "windows/colours/colour_options.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QPushButton>

#include "services/ui/controls/check_state.h"
#include "windows/colours/fm_grid.h"
#include "windows/colours/fm_palette.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/tests/options_fixture.h"

namespace zk::test {
namespace {

using ColourOptions = OptionsTest;

constexpr int16_t kColourIndex = 3;
// The low byte is red: 0x00102030 means red 0x30, green 0x20 and blue 0x10. Three different bytes
// make a swapped channel order show up in the checks.
constexpr int32_t kStartColour = 0x00102030;

TEST_F(ColourOptions, PickerCancelAppliesNothing) {
  const int16_t n = openShown();
  kinds.waveform->window(n).colours[kColourIndex] = kStartColour;
  kinds.clearLogs();
  const int drawsBefore = kinds.waveform->draws;

  QString title;
  onDialog<QColorDialog>([&](QColorDialog& dialog) {
    title = dialog.windowTitle();
    EXPECT_EQ(dialog.currentColor(), QColor(0x30, 0x20, 0x10)) << "it starts at the colour given";
    dialog.reject();
  });
  const int32_t picked = ColorDialog(kStartColour);
  EXPECT_EQ(picked, kStartColour);
  EXPECT_EQ(title, QStringLiteral("Select Color"));
  // Cancel returns the colour passed in, so the result can be stored without asking how the dialog
  // ended. Storing an equal colour must then neither reach the kind nor draw.
  EXPECT_EQ(WindowColorSet(picked, n, kColourIndex, true), 1) << "an unchanged colour is ignored";
  EXPECT_TRUE(kinds.logs().isEmpty()) << kinds.logs().join(' ').toStdString();
  EXPECT_EQ(kinds.waveform->draws, drawsBefore);

  onDialog<QColorDialog>([](QColorDialog& dialog) {
    dialog.setCurrentColor(QColor(0xAA, 0xBB, 0xCC));
    dialog.accept();
  });
  // Red 0xAA ends up in the low byte and blue 0xCC in the third, so the accepted colour reads
  // backward as 0x00CCBBAA.
  EXPECT_EQ(ColorDialog(kStartColour), 0x00CCBBAA);
}

TEST_F(ColourOptions, GridCancelSetsBackWhatChangedAndRedrawsOnlyThen) {
  const int16_t n = openShown(kKindWaveform);
  // Entries 0 and 1 are the grid switches and 2 and 3 the tick switches, so the window starts with
  // one grid and one kind of ticks on. A box wired to the wrong entry then shows the wrong state.
  const std::array<bool, 4> start{true, false, false, true};
  const struct {
    const char* what;
    std::function<void(FmGrid&)> clicks;
    // What Cancel alone must log, with %1 for the window's number. wv.grid carries the switch's
    // index, its new state and a draw flag, 0 here because one wv.draw follows for all the
    // switches put back.
    QStringList setBack;
    int draws;
  } cases[] = {
      {"no change", [](FmGrid&) {}, {}, 0},
      {"the X grid off and on again",
       [](FmGrid& form) {
         form.ChGrid[0]->click();
         form.ChGrid[0]->click();
       },
       {},
       0},
      {"the X grid off and the X ticks on",
       [](FmGrid& form) {
         form.ChGrid[0]->click();
         form.ChTick[0]->click();
       },
       {"wv.grid(%1,0,1,0)", "wv.grid(%1,2,0,0)", "wv.draw(%1,part)"},
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    kinds.waveform->window(n).grid = start;
    kinds.clearLogs();
    // Taken before the dialog opens, so the clicks are inside the counted span as well. Two clicks
    // on the X grid still leave the difference at 0: a click asks for its drawing through the last
    // argument of wv.grid, and only Cancel's own draw call counts.
    const int drawsBefore = kinds.waveform->draws;
    onDialog<FmGrid>([&](FmGrid& form) {
      EXPECT_TRUE(GeneralGetCheck(*form.ChGrid[0]));
      EXPECT_FALSE(GeneralGetCheck(*form.ChGrid[1]));
      EXPECT_FALSE(GeneralGetCheck(*form.ChTick[0]));
      EXPECT_TRUE(GeneralGetCheck(*form.ChTick[1]));
      c.clicks(form);
      // Drops what the clicks logged, leaving only the calls Cancel makes.
      kinds.clearLogs();
      form.BtCancel->click();
    });
    GridDialogShow();
    QStringList setBack;
    for (const QString& call : c.setBack) setBack << call.arg(n);
    EXPECT_EQ(kinds.waveform->log, setBack);
    EXPECT_EQ(kinds.waveform->draws - drawsBefore, c.draws);
    EXPECT_EQ(kinds.waveform->window(n).grid, start);
  }

  // Every click shows at once; Close keeps the switches.
  kinds.clearLogs();
  onDialog<FmGrid>([](FmGrid& form) {
    form.ChGrid[1]->click();
    form.BtClose->click();
  });
  GridDialogShow();
  EXPECT_EQ(kinds.waveform->log, QStringList{QStringLiteral("wv.grid(%1,1,1,1)").arg(n)});
  EXPECT_TRUE(kinds.waveform->window(n).grid[1]);
}

TEST_F(ColourOptions, SpectrumGridHasNoTicksAndIsShorter) {
  openShown(kKindWaveform);
  int waveformHeight = 0;
  onDialog<FmGrid>([&](FmGrid& form) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("View Waveform Grid"));
    EXPECT_TRUE(form.FrTicks->isVisible());
    waveformHeight = form.height();
    form.BtCancel->click();
  });
  GridDialogShow();

  // GridDialogShow gets no window number; after this call it works on the spectrum window.
  const int16_t spectrum = openShown(kKindSpectrum);
  kinds.spectrum->window(spectrum).grid = {false, true, false, false};
  onDialog<FmGrid>([&](FmGrid& form) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("View Spectrum Grid"));
    EXPECT_FALSE(form.FrTicks->isVisible());
    EXPECT_LT(form.height(), waveformHeight);
    EXPECT_TRUE(GeneralGetCheck(*form.ChGrid[1]));
    form.ChGrid[0]->click();
    form.BtCancel->click();
  });
  GridDialogShow();
  EXPECT_EQ(kinds.spectrum->window(spectrum).grid, (std::array<bool, 4>{false, true, false, false}));
}

TEST_F(ColourOptions, PaletteOffersWhatTheScreenHasAndCancelPutsItBack) {
  const int16_t n = openShown(kKindScreen);
  // A reference into the test kind's own record, so what the dialog sets can be read from it
  // afterwards.
  TestKind::Window& screen = kinds.screen->window(n);

  // A screen that holds its palette offers only that one; Cancel without a
  // change neither sets nor draws.
  screen.palette = kPaletteBlackWhite;
  screen.paletteMode = kPaletteModeHeld;
  kinds.clearLogs();
  int draws = kinds.screen->draws;
  onDialog<FmPalette>([](FmPalette& form) {
    EXPECT_TRUE(form.OpPalette[1]->isChecked());
    EXPECT_TRUE(form.OpPalette[1]->isEnabled());
    EXPECT_FALSE(form.OpPalette[0]->isEnabled());
    form.BtCancel->click();
  });
  PaletteDialogShow();
  EXPECT_TRUE(kinds.screen->log.isEmpty()) << kinds.screen->log.join(' ').toStdString();
  EXPECT_EQ(kinds.screen->draws, draws);

  // Both offered: a choice shows at once, Cancel puts the first back.
  screen.palette = kPaletteColour;
  screen.paletteMode = kPaletteModeBoth;
  kinds.clearLogs();
  onDialog<FmPalette>([](FmPalette& form) {
    EXPECT_TRUE(form.OpPalette[0]->isChecked());
    EXPECT_TRUE(form.OpPalette[1]->isEnabled());
    form.OpPalette[1]->click();
    form.BtCancel->click();
  });
  PaletteDialogShow();
  // The click logs palette 1 and Cancel logs palette 0, the one the window had when the dialog
  // opened.
  EXPECT_EQ(kinds.screen->log, (QStringList{QStringLiteral("sc.palette(%1,1,1)").arg(n),
                                            QStringLiteral("sc.palette(%1,0,1)").arg(n)}));
  EXPECT_EQ(screen.palette, kPaletteColour);

  kinds.clearLogs();
  onDialog<FmPalette>([](FmPalette& form) {
    form.OpPalette[1]->click();
    form.BtClose->click();
  });
  PaletteDialogShow();
  EXPECT_EQ(kinds.screen->log, QStringList{QStringLiteral("sc.palette(%1,1,1)").arg(n)});
  EXPECT_EQ(screen.palette, kPaletteBlackWhite);
}

TEST_F(ColourOptions, SwatchesHandTheFocusToAButton) {
  QWidget form;
  std::vector<QWidget*> buttons;
  // The form is the buttons' parent and deletes them; the vector only points at them.
  for (int i = 0; i < 4; ++i) buttons.push_back(new QPushButton(QString::number(i), &form));
  // A child hidden explicitly stays hidden when its parent is shown, so button 2 is still out of
  // use after form.show().
  buttons[2]->hide();
  form.show();
  const struct {
    int swatch;
    int lastButton;
    int expected;
  } cases[] = {
      {1, -1, 1},              // its own button
      {1, 3, 1},   {1, 1, 0},  // going back from its own button: the one before
      {3, 3, 1},               // the hidden one is passed over
      {0, 0, 3},               // from the first round to the last
      {4, -1, -1},
  };
  // The search starts at the swatch's own button, or at the one before it if the focus came from
  // that button, and goes backward past hidden ones. For swatch 3 after button 3 it passes 2 and
  // stops at 1; for swatch 0 after button 0 it wraps round to 3. Swatch 4 has no button and gives
  // -1.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "swatch " << c.swatch << " after button " << c.lastButton);
    EXPECT_EQ(ColorFocusButton(buttons, c.swatch, c.lastButton), c.expected);
  }
}

TEST_F(ColourOptions, ColorCommandOpensTheKindsDialog) {
  const int16_t n = openShown(kKindSetup);
  kinds.clearLogs();
  ColorCmdOptions();
  EXPECT_EQ(kinds.setup->log, QStringList{QStringLiteral("su.colorsCommand(%1)").arg(n)});
}

}  // namespace
}  // namespace zk::test
