// The spectrum colour dialog on a spectrum window of a stand-in kind that
// keeps its colours by number: all six rows with their texts, a pick shown
// at once, Cancel putting every colour back with one redraw; Options > Color
// of a spectrum window reaches it.
#include <gtest/gtest.h>

#include <QColorDialog>

#include "services/core/hooks/scoped_hooks.h"
#include "services/ui/commands/command_registry.h"
#include "services/ui/status/ready_state.h"
#include "spectrum/commands/spectrum_commands.h"
#include "spectrum/dialogs/fm_sp_color.h"
#include "spectrum/spectrum_install.h"
#include "waveform/data/waveform_hooks.h"
#include "windows/kinds/document_kind.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/table/window_table.h"
#include "zktest/dialog_driver.h"
#include "zktest/text_fixture.h"

namespace {

using namespace zk;
using spectrum::FmSpColor;

// Six colours in an array and a counter of draws. colorSet draws only when asked to, so the
// counter tells how many redraws the dialog requested. The index is not checked and must lie
// between 0 and 5.
class ColourKind : public DocumentKind {
 public:
  ColourKind() : DocumentKind(traits()) {}
  static KindTraits traits() {
    KindTraits t;
    t.code = kKindSpectrum;
    t.capacity = 15;
    return t;
  }
  int32_t colorGet(int16_t, int16_t index) override { return colours[static_cast<std::size_t>(index)]; }
  void colorSet(int32_t colour, int16_t n, int16_t index, bool redraw) override {
    colours[static_cast<std::size_t>(index)] = colour;
    if (redraw) draw(n, false);
  }
  bool draw(int16_t, bool) override {
    ++draws;
    return true;
  }
  // Red sits in the lowest byte, so 0x000000FF is red and 0x00FF0000 blue.
  std::array<int32_t, 6> colours{0x00FFFFFF, 0x000000FF, 0x00808080, 0x00000000, 0x0000FF00, 0x00FF0000};
  int draws = 0;
};

class SpectrumColourDialog : public ::testing::Test {
 protected:
  // The kind is registered before a slot is claimed for it. The window is also made active,
  // because the dialog is given no window number by the tests.
  void SetUp() override {
    KindRegister(kind);
    WindowTableInit();
    n = WindowSlotClaim(kKindSpectrum, WindowFreeKindIndex(kKindSpectrum));
    WindowSlotStartDocument(n, kKindSpectrum, 0, false, WindowGeometryDefault(kKindSpectrum));
    WindowShownSet(true, n);
    WindowActiveSet(n);
  }
  void TearDown() override { WindowTableInit(); }

  zk::test::ShippedTexts texts;
  ScopedHooks<KindRegistry> kinds_{kindRegistry()};
  std::shared_ptr<ColourKind> kind = std::make_shared<ColourKind>();
  int16_t n = 0;
};

TEST_F(SpectrumColourDialog, ShowsAllSixRowsAndCancelPutsThemBackWithOneRedraw) {
  const std::array<int32_t, 6> start = kind->colours;
  FmSpColor form;
  form.load();
  form.show();
  QStringList buttons;
  for (QPushButton* b : form.BtColor) buttons << b->text();
  EXPECT_EQ(buttons, (QStringList{"&Background", "&Frequency", "&Grid", "&Text", "Cursor &1", "Cursor &2"}));
  EXPECT_EQ(form.windowTitle(), "Options Spectrum Colors");

  for (const int row : {1, 4}) {
    // The handler has to be in place before the click, which opens the picker and returns only
    // once it is closed.
    zk::test::onDialog<QColorDialog>([](QColorDialog& picker) {
      picker.setCurrentColor(QColor(0x12, 0x34, 0x56));
      picker.accept();
    });
    form.BtColor[static_cast<std::size_t>(row)]->click();
  }
  // The picked red 0x12, green 0x34 and blue 0x56 are stored with red lowest, which gives
  // 0x00563412.
  EXPECT_EQ(kind->colours[1], 0x00563412);
  EXPECT_EQ(kind->colours[4], 0x00563412);
  EXPECT_EQ(kind->draws, 2);
  // Forgets the two draws of the picks, so that the last check counts the redraw of Cancel alone.
  kind->draws = 0;
  form.BtCancel->click();
  EXPECT_EQ(kind->colours, start);
  EXPECT_EQ(kind->draws, 1);
}

}  // namespace

namespace {

using namespace zk;

TEST_F(SpectrumColourDialog, OptionsColorOfASpectrumWindowOpensIt) {
  // SpectrumInstall changes global hooks; these guards restore them when the test ends.
  ScopedHooks<CommandHooks> commands{commandHooks()};
  ScopedHooks<WaveformHooks> waveform{waveformHooks()};
  ScopedHooks<spectrum::SpectrumDialogHooks> dialogs{spectrum::spectrumDialogHooks()};
  SpectrumInstall();
  KindRegister(kind);
  bool shown = false;
  // Prepared before the command runs, since the dialog is closed from inside this handler. The
  // flag proves that the dialog opened at all.
  zk::test::onDialog<spectrum::FmSpColor>([&shown](spectrum::FmSpColor& form) {
    shown = true;
    form.BtClose->click();
  });
  spectrum::DialogShowSpColor();
  EXPECT_TRUE(shown);
}

}  // namespace
