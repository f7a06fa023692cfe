// Every dialog of the program, loaded as the user opens it, shows its texts
// whole at the default font: no caption, frame title or button text cut, the
// title within the dialog's width, and every caption with an access key
// bound to the control the key reaches (a label without one would show its
// "&" and leave the key dead).
#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <utility>

#include "files/tests/every_kind_fixture.h"
#include "link/comm/link_state.h"
#include "link/commands/status/status_reply.h"
#include "link/control/control_hooks.h"
#include "link/control/fm_control.h"
#include "link/control/fm_remote.h"
#include "link/dialogs/fm_com.h"
#include "link/dialogs/fm_connect.h"
#include "link/identity/model_apply.h"
#include "main/about/fm_about.h"
#include "main/about/fm_info.h"
#include "main/logo/fm_logo.h"
#include "meter/data/reading_table.h"
#include "meter/dialogs/fm_mt_sel.h"
#include "print/dialogs/print_setup_form.h"
#include "print/editor/fm_preview.h"
#include "screen/dialogs/fm_sc_color.h"
#include "screen/dialogs/fm_sc_sel.h"
#include "screen/dialogs/fm_sc_sel_p5x.h"
#include "screen/dialogs/fm_sc_sel_r3x.h"
#include "services/ui/msgbox/fm_msg.h"
#include "services/ui/savedlg/save_as_dialog.h"
#include "setup/data/send_table.h"
#include "setup/dialogs/fm_su_color.h"
#include "setup/dialogs/fm_su_sel_snd.h"
#include "setup/dialogs/memory_dialogs.h"
#include "spectrum/dialogs/fm_sp_color.h"
#include "spectrum/dialogs/fm_sp_scale.h"
#include "transfer/dialogs/fm_mult_trans.h"
#include "transfer/dialogs/fm_rec.h"
#include "transfer/replay/fm_rp_sel.h"
#include "transfer/replay/fm_rp_view.h"
#include "transfer/state/transfer_state.h"
#include "waveform/dialogs/fm_wv_act.h"
#include "waveform/dialogs/fm_wv_color.h"
#include "waveform/dialogs/fm_wv_scale.h"
#include "waveform/selection/fm_wv_sel_m41.h"
#include "waveform/selection/fm_wv_sel_p5x.h"
#include "waveform/selection/fm_wv_sel_r3x.h"
#include "waveform/tests/fetch_fixture.h"
#include "windows/colours/fm_grid.h"
#include "windows/colours/fm_palette.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/lists/fm_win_sel.h"
#include "windows/table/window_table.h"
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

// A dialog made once `before` has set what its command sets first.
std::function<std::unique_ptr<ZkDialog>()> after(std::function<void()> before,
                                                 std::function<std::unique_ptr<ZkDialog>()> f) {
  return [before, f] {
    before();
    return f();
  };
}

// The transfer dialog opened on one kind of data, with what the connected
// model offers (each kind has its own texts).
std::function<void()> transferOf(int16_t kind) {
  return [kind] {
    LinkState& link = linkState();
    link.capabilities = InstrCapabilitiesOf(link.model, link.firmware).value_or(ModelCapabilities{});
    transferState().dialogKind = kind;
  };
}

// Two readings with short labels to log, in the scope mode or the meter
// mode (the dialog's texts differ): the boxes leave the title the width.
std::function<void()> readingsIn(int16_t mode) {
  return [mode] {
    MetResetReadings();
    meterState().currentMode = mode;
    const std::pair<const char*, const char*> readings[] = {{"Main", "V"}, {"Hz", "Hz"}};
    for (int16_t slot = 1; slot <= 2; ++slot) {
      ReadingRecord& r = MetReading(slot);
      r.present = r.selectable = r.valid = true;
      r.readingId = int16_t(10 + slot);
      r.label = r.shortLabel = QString::fromLatin1(readings[slot - 1].first);
      r.unitText = QString::fromLatin1(readings[slot - 1].second);
    }
  };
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
  // The setups a send offers, as its command lists them, to a model with
  // memories or without: one setup titled short leaves the title the width.
  const auto sendTable = [setup](int16_t memories) {
    return [setup, memories] {
      WindowTitleTemplateStore(QStringLiteral("S1"), setup);
      WindowUpdateCaption(setup);
      SetupSendTable& table = setupSendTable();
      table = SetupSendTable{};
      table.rows[0] = {setup, WindowCaptionGet(setup), 3, true, WindowCreatedGet(setup)};
      table.count = 1;
      linkState().capabilities.setupCount = memories;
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
      {"FmSuSelSnd", on(setup, after(sendTable(0), make<FmSuSelSnd>()))},
      {"FmSuSelSnd to memories", on(setup, after(sendTable(10), make<FmSuSelSnd>()))},
      {"FmPreview", on(waveform, make<FmPreview>())},
      {"FmAbout", make<FmAbout>(facts)},
      {"FmInfo", make<FmInfo>(facts.programFolder, facts.helpFolder)},
      {"FmMsg", make<FmMsg>()},
      {"FmLogo", make<FmLogo>(kLogoShowMs)},
  });
  linkState().capabilities.setupCount = 0;
}

// The forms the program builds on the toolkit's own: the print setup and
// the Save As dialog with its Help button, as File > Save As fills it.
TEST_F(DocumentDialogTexts, ThoseOnTheToolkitsFormsAreShownWhole) {
  QPrinter printer;
  PrintSetupForm setup(printer, nullptr);
  EXPECT_EQ(test::DialogTextFaults(setup).join(u'\n').toStdString(), "");
  const QTemporaryDir folder;
  const QByteArray path = QFile::encodeName(folder.path());
  const GenSaveDlgCall call{0,
                            "Save As",
                            "Zenkora Files (*.ZKF)|*.ZKF|Comma Separated (*.CSV)|*.CSV|",
                            1,
                            GEN_OFN_OVERWRITEPROMPT | GEN_OFN_SHOWHELP,
                            "zkdesk",
                            1,
                            path.constData(),
                            "WAVE1.ZKF",
                            nullptr,
                            nullptr};
  savedlg::SaveAsDialog saveAs(&call);
  EXPECT_EQ(test::DialogTextFaults(saveAs).join(u'\n').toStdString(), "");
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
        {"FmMultTrans screens", after(transferOf(kTransferScreen), make<FmMultTrans>())},
        {"FmMultTrans waveforms", after(transferOf(kTransferWaveform), make<FmMultTrans>())},
        {"FmMultTrans readings", after(transferOf(kTransferMeter), make<FmMultTrans>())},
        {"FmMtSel scope", after(readingsIn(kModeScope), make<FmMtSel>())},
        {"FmMtSel meter", after(readingsIn(kModeScope + 1), make<FmMtSel>())},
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
