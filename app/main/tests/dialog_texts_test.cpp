// Every dialog of the program, loaded as the user opens it, shows its texts
// whole at the default font: no caption, frame title or button text cut, the
// title within the dialog's width, and every caption with an access key
// bound to the control the key reaches (a label without one would show its
// "&" and leave the key dead).
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "files/tests/every_kind_fixture.h"
#include "link/control/control_hooks.h"
#include "link/control/fm_control.h"
#include "link/control/fm_remote.h"
#include "link/dialogs/fm_com.h"
#include "link/dialogs/fm_connect.h"
#include "main/about/fm_about.h"
#include "main/about/fm_info.h"
#include "main/logo/fm_logo.h"
#include "screen/dialogs/fm_sc_color.h"
#include "screen/dialogs/fm_sc_sel.h"
#include "screen/dialogs/fm_sc_sel_p5x.h"
#include "screen/dialogs/fm_sc_sel_r3x.h"
#include "services/ui/msgbox/fm_msg.h"
#include "setup/dialogs/fm_su_color.h"
#include "setup/dialogs/memory_dialogs.h"
#include "spectrum/dialogs/fm_sp_color.h"
#include "spectrum/dialogs/fm_sp_scale.h"
#include "transfer/dialogs/fm_rec.h"
#include "transfer/replay/fm_rp_sel.h"
#include "transfer/replay/fm_rp_view.h"
#include "waveform/dialogs/fm_wv_act.h"
#include "waveform/dialogs/fm_wv_color.h"
#include "waveform/dialogs/fm_wv_scale.h"
#include "waveform/selection/fm_wv_sel_m41.h"
#include "waveform/selection/fm_wv_sel_p5x.h"
#include "waveform/selection/fm_wv_sel_r3x.h"
#include "waveform/tests/fetch_fixture.h"
#include "windows/colours/fm_grid.h"
#include "windows/colours/fm_palette.h"
#include "windows/lists/fm_win_sel.h"
#include "windows/titles/fm_title.h"
#include "zktest/dialog_texts.h"
#include "zktest/program_folder.h"

namespace zk::testing {
namespace {

struct DialogCase {
  const char* name;
  std::function<std::unique_ptr<ZkDialog>()> make;
};

// Loads each dialog as its command does and collects what is wrong.
void expectWholeTexts(const std::vector<DialogCase>& cases) {
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<ZkDialog> form = c.make();
    ASSERT_NE(form, nullptr);
    form->load();
    EXPECT_EQ(test::DialogTextFaults(*form).join(u'\n').toStdString(), "");
    form->unload();
  }
}

template <typename Form, typename... Args>
std::function<std::unique_ptr<ZkDialog>()> make(Args... args) {
  return [=] { return std::make_unique<Form>(args...); };
}

// The dialogs of the document windows, each with a window of its kind active.
class DocumentDialogTexts : public EveryKindTest {};

TEST_F(DocumentDialogTexts, AreShownWhole) {
  test::ScriptedMessageBox boxes;
  const int16_t waveform = waveformWindow({rampTrace(300)});
  const int16_t spectrum = spectrumOf(waveform);
  const int16_t screen = hpglScreen();
  const int16_t setup = setupWindow();
  const auto on = [](int16_t n, std::function<std::unique_ptr<ZkDialog>()> f) {
    return [n, f] {
      WindowActiveSet(n);
      return f();
    };
  };
  AboutFacts facts{QStringLiteral("4.5"), QCoreApplication::applicationDirPath() + "/",
                   QCoreApplication::applicationDirPath() + "/help/"};
  expectWholeTexts({
      {"FmWvColor", on(waveform, make<FmWvColor>())},
      {"FmWvScale", on(waveform, make<FmWvScale>())},
      {"FmWvAct", on(waveform, make<FmWvAct>())},
      {"FmSpColor", on(spectrum, make<spectrum::FmSpColor>())},
      {"FmSpScale", on(spectrum, make<spectrum::FmSpScale>())},
      {"FmScColor", on(screen, make<FmScColor>(screen))},
      {"FmSuColor", on(setup, make<FmSuColor>())},
      {"FmTitle", on(waveform, make<FmTitle>())},
      {"FmGrid", on(waveform, make<FmGrid>())},
      {"FmPalette", on(screen, make<FmPalette>())},
      {"FmWinSel", on(waveform, make<FmWinSel>())},
      {"FmAbout", make<FmAbout>(facts)},
      {"FmInfo", make<FmInfo>(facts.programFolder, facts.helpFolder)},
      {"FmMsg", make<FmMsg>()},
      {"FmLogo", make<FmLogo>(kLogoShowMs)},
  });
}

// The dialogs that talk to the instrument, against the simulated one of the
// family that has them.
class InstrumentDialogTexts : public FetchTest {};

TEST_F(InstrumentDialogTexts, AreShownWhole) {
  test::ScriptedMessageBox boxes;
  const struct {
    int16_t model;
    std::vector<DialogCase> cases;
  } families[] = {
      {7,
       {{"FmWvSelM41", make<FmWvSelM41>()},
        {"FmScSel", make<FmScSel>()},
        {"FmControl", make<FmControl>(InstrumentModel::kM41)}}},
      {18,
       {{"FmWvSelP5x", make<FmWvSelP5x>(false)},
        {"FmScSelP5x", make<FmScSelP5x>()},
        {"FmRemote", make<FmRemote>(false)},
        {"FmRpSel", make<FmRpSel>()},
        {"FmRpView", make<FmRpView>()}}},
      {25, {{"FmRemote TOMO", make<FmRemote>(true)}}},
      {26,
       {{"FmWvSelR3x", make<FmWvSelR3x>(false)},
        {"FmScSelR3x", make<FmScSelR3x>()},
        {"FmSuSelDsp", make<FmSuSelDsp>(true)},
        {"FmSuSel", make<FmSuSel>(kSetupRecall, int16_t{1})},
        {"FmRec", make<FmRec>()},
        {"FmCom", make<FmCom>()},
        {"FmConnect", make<FmConnect>()}}},
  };
  bool first = true;
  for (const auto& f : families) {
    SCOPED_TRACE(f.model);
    if (!first) {
      TearDown();
      SetUp();
    }
    first = false;
    startWith(f.model, rampTrace(100));
    expectWholeTexts(f.cases);
  }
}

}  // namespace
}  // namespace zk::testing
