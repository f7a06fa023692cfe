// Instrument > Screens (Ctrl+I), Waveforms (Ctrl+W) and Display Setup read
// the instrument's memories by name before their dialog comes. A model that
// cannot send a memory's setup directly (the simulated one told to follow
// the rule of the direct mode) refuses the first memory asked: one message
// tells it, and the dialog lists the memories unnamed. A model that sends
// them (the simulated one as it starts, an M4x from firmware 2.0 on under
// that rule) has its dialogs show their names and no message.
#include <gtest/gtest.h>

#include <QApplication>
#include <optional>

#include "link/control/control_hooks.h"
#include "link/identity/model_apply.h"
#include "main/main_hooks.h"
#include "main/tests/main_window_fixture.h"
#include "screen/dialogs/fm_sc_sel.h"
#include "screen/dialogs/fm_sc_sel_r3x.h"
#include "screen/screen_install.h"
#include "setup/dialogs/memory_dialogs.h"
#include "setup/setup_install.h"
#include "waveform/selection/fm_wv_sel_r3x.h"
#include "waveform/tests/fetch_fixture.h"
#include "zktest/dialog_driver.h"
#include "zktest/scripted_message_box.h"

namespace zk::testing {
namespace {

using zk::test::onDialog;

constexpr int16_t kM42 = 8;
constexpr int16_t kP59B = 23;

// What the user met: the boxes shown before the dialog came, and the
// dialog's list of memories.
struct Met {
  QStringList boxes;
  QStringList items;
};

class MemoryLists : public FetchTest {
 protected:
  void SetUp() override {
    FetchTest::SetUp();
    program.install();
    ScreenInstall();
    SetupInstall();
    KindRegister(std::make_shared<WaveformKind>());
    window_->linkFacts = [] {
      return LinkFacts{linkState().connected, static_cast<int16_t>(linkState().model)};
    };
    window_->activeWindow = WindowActiveGet;
    program.open();
    program.main->show();
    scripted.emplace();
  }
  void TearDown() override {
    scripted.reset();
    program.close();
    FetchTest::TearDown();
  }

  // The model connected as the identify leaves it, its simulated instrument
  // following the rule of the direct mode or not.
  void connect(int16_t model, const std::string& firmware, bool directRule) {
    startModel(model, false, firmware);
    content().directSetupRule = directRule;
    linkState().connected = true;
    linkState().firmware = std::stod(sim->profile().firmware.substr(1));
    InstrApplyModel(static_cast<InstrumentModel>(model));
  }

  // Runs the menu item (or presses Ctrl and its key, as the user does),
  // and on its dialog of type Form takes what is met and cancels.
  template <typename Form>
  Met open(const char* item, QComboBox* Form::*list) {
    return meet<Form>(list, [this, item] {
      QAction* action = program.main->action(QString::fromLatin1(item));
      EXPECT_TRUE(action != nullptr && action->isEnabled()) << item;
      if (action != nullptr) action->trigger();
    });
  }
  template <typename Form>
  Met press(Qt::Key key, QComboBox* Form::*list) {
    return meet<Form>(list, [this, key] {
      QApplication::setActiveWindow(program.main.get());
      QTest::keyClick(program.main.get(), key, Qt::ControlModifier);
    });
  }
  template <typename Form>
  Met meet(QComboBox* Form::*list, const std::function<void()>& run) {
    Met met;
    onDialog<Form>([&](Form& form) {
      met.boxes = boxes().shown();
      QComboBox* combo = form.*list;
      for (int i = 0; i < combo->count(); ++i) met.items << combo->itemText(i);
      form.BtCancel->click();
    });
    program.main->menuUpdateState();
    run();
    EXPECT_EQ(boxes().shown(), met.boxes) << "no box after the dialog";
    return met;
  }
  // How often the instrument heard "QS" with a memory number.
  int directQueries() const {
    int n = 0;
    for (const std::string& c : heard()) n += c.rfind("QS ", 0) == 0;
    return n;
  }

  // The hook the setup install sets is put back when the test ends.
  ScopedHooks<ControlHooks> control_{controlHooks()};
  MainWindowOverFetch program;
  ScopedHooks<MainWindowHooks> window_{mainWindowHooks()};
  ScopedHooks<LinkHooks> link_{linkHooks()};
  // After the link's fixture, which answers the boxes its own way.
  std::optional<zk::test::ScriptedMessageBox> scripted;
  zk::test::ScriptedMessageBox& boxes() { return *scripted; }
};

// The item of memory n listed under `word` without a name.
QString unnamed(const char* word, int n) {
  return QString::fromLatin1(word) + u' ' + QString::number(n) + "  ";
}

TEST_F(MemoryLists, ARefusedMemoryIsToldOnceAndTheMemoriesStandUnnamed) {
  connect(kP59B, "", true);
  const QString refused = QStringLiteral("12600: The instrument refused the command (syntax error).");
  const struct {
    const char* what;
    std::function<Met()> open;
    const char* word;
  } commands[] = {
      {"Ctrl+W", [this] { return press<FmWvSelR3x>(Qt::Key_W, &FmWvSelR3x::CbWvSel); }, "Waveform"},
      {"Ctrl+I", [this] { return press<FmScSelR3x>(Qt::Key_I, &FmScSelR3x::CbScSel); }, "Memory"},
      {"Display Setup", [this] { return open<FmSuSelDsp>("MnInstrDispSu", &FmSuSelDsp::CbSuSel); }, "Memory"},
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.what);
    const int before = directQueries();
    const int shown = int(boxes().shown().size());
    const Met met = c.open();
    EXPECT_EQ(met.boxes.mid(shown), QStringList{refused}) << "one message, before the dialog";
    EXPECT_EQ(directQueries() - before, 1) << "the listing stops at the first refusal";
    // All, the active setup, then every memory by its number alone.
    ASSERT_GE(met.items.size(), 3);
    QStringList memories = met.items.mid(2);
    QStringList expected;
    for (int n = 1; n <= memories.size(); ++n) expected << unnamed(c.word, n);
    EXPECT_EQ(memories, expected);
    EXPECT_GE(memories.size(), 15);
  }
}

TEST_F(MemoryLists, MemoriesSentDirectlyAreShownByName) {
  // All, the active setup, then memories 1 to 3 by number and name; the
  // others are empty.
  const auto expectNames = [this](const Met& met, const char* word, const QString& name) {
    EXPECT_EQ(boxes().shown(), QStringList{});
    ASSERT_EQ(met.items.size(), 5) << met.items.join(" | ").toStdString();
    QStringList expected;
    for (int n = 1; n <= 3; ++n) expected << unnamed(word, n) + name;
    EXPECT_EQ(met.items.mid(2), expected);
  };
  // As the simulated instrument starts.
  connect(kP59B, "", false);
  const QString p59b = QStringLiteral("LINE 1 LINE 2 LINE 3 LINE 4 14/12/2026 10:30:00");
  {
    SCOPED_TRACE("Ctrl+W");
    expectNames(press<FmWvSelR3x>(Qt::Key_W, &FmWvSelR3x::CbWvSel), "Waveform", p59b);
  }
  {
    SCOPED_TRACE("Ctrl+I");
    expectNames(press<FmScSelR3x>(Qt::Key_I, &FmScSelR3x::CbScSel), "Memory", p59b);
  }
  {
    SCOPED_TRACE("Display Setup");
    expectNames(open<FmSuSelDsp>("MnInstrDispSu", &FmSuSelDsp::CbSuSel), "Memory", p59b);
  }
  EXPECT_EQ(directQueries(), 15 + 15 + 17) << "every memory asked";

  // An M4x in direct mode under the rule of the direct mode.
  TearDown();
  SetUp();
  connect(kM42, "V2.02", true);
  const QString m42 = QStringLiteral("LINE 1 LINE 2 LINE 3 LINE 4 LINE 5 LINE 6 14/12/2026 10:30:00");
  {
    SCOPED_TRACE("M42 Ctrl+I");
    expectNames(press<FmScSel>(Qt::Key_I, &FmScSel::CbScSel), "Memory", m42);
  }
  {
    SCOPED_TRACE("M42 Display Setup");
    expectNames(open<FmSuSelDsp>("MnInstrDispSu", &FmSuSelDsp::CbSuSel), "Memory", m42);
  }
}

}  // namespace
}  // namespace zk::testing
