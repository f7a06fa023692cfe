/*
 * Runs the message boxes in three ways: as real boxes answered from a callback, through a script
 * that records each request and answers it, and unattended or while the program is ending, when an
 * answer is given without asking. A real box blocks its caller, so what is to happen in it is
 * handed to onTopDialog before the call that opens it. The state of the current box is shared in
 * msgBoxRequest(), and the hooks are shared too, so tests that replace several of them hold them
 * in a ScopedHooks.
 */
#include "services/ui/msgbox/message_box.h"

#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "services/core/errors/run_error.h"
#include "services/ui/msgbox/system_box.h"
#include "services/ui/whatsthis/help_ids.h"
#include "zktest/screen_fixture.h"
#include "zktest/scripted_message_box.h"

namespace zk::testing {
namespace {

// The lines the boxes trace (category zk.msgbox) while it stands; the
// earlier handler is back at stop() or when it goes, an assertion's early
// return included.
class BoxTrace {
 public:
  // Qt's message handler is a plain function pointer, so the lambda can capture nothing and
  // reaches the list through the static sink_. Messages of other categories are dropped while the
  // trace stands.
  BoxTrace() {
    sink_ = &lines_;
    previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
      if (QString::fromLatin1(context.category) == "zk.msgbox") *sink_ << text;
    });
  }
  ~BoxTrace() { stop(); }
  // sink_ points into this very object, so a copy would not be the one that receives the lines.
  BoxTrace(const BoxTrace&) = delete;
  BoxTrace& operator=(const BoxTrace&) = delete;
  QStringList stop() {
    // True only until the first stop(), so the destructor after an explicit stop() does not
    // install the earlier handler a second time.
    if (sink_ == &lines_) {
      qInstallMessageHandler(previous_);
      sink_ = nullptr;
    }
    return lines_;
  }

 private:
  // Shared by the class, so only one trace can collect at a time.
  static inline QStringList* sink_ = nullptr;
  QtMessageHandler previous_ = nullptr;
  QStringList lines_;
};

class MessageBoxTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    setTexts({{12000, "Overwrite the file?"}, {12001, "Save changes to %s?"}, {12002, "Second question"}});
  }

  // Shows a box of `style` and presses `button` in it (or runs `act`).
  int16_t answerWith(int16_t style, const std::function<void(FmMsg*)>& act) {
    // Comes first because MsgShow blocks until the box is gone; `act` therefore has to end the
    // box.
    onTopDialog([act](QWidget* w) { act(asBox(w)); });
    return MsgShow(style, "Text", 12000);
  }
};

TEST_F(MessageBoxTest, EachButtonGivesItsResult) {
  const struct {
    int16_t style;
    // A pointer to member lets the table name a button before any box exists.
    QPushButton* FmMsg::*button;
    int16_t result;
  } cases[] = {
      {kMsgStyleWarning, &FmMsg::BtOk, kMsgOk},
      {kMsgStyleYesNo, &FmMsg::BtYes, kMsgYes},
      {kMsgStyleYesNo, &FmMsg::BtNo, kMsgNo},
      {kMsgStyleYesNoCancel, &FmMsg::BtCancel, kMsgCancel},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(answerWith(c.style, [&c](FmMsg* box) { (box->*c.button)->click(); }), c.result) << c.result;
    EXPECT_EQ(msgBoxRequest().result, c.result);
    EXPECT_FALSE(msgBoxRequest().showing);
    EXPECT_EQ(DialogStackCount(), 0);
  }
}

TEST_F(MessageBoxTest, ButtonSetsIconsAndTexts) {
  // Only this button gets a text of its own; BtNo has none under its id and keeps "&No", as
  // checked below.
  texts.set(14504, "Ja");
  texts.set(14508, "Perform action and close dialog box.");
  onTopDialog([this](QWidget* w) {
    FmMsg* box = asBox(w);
    EXPECT_TRUE(box->BtYes->isVisible());
    EXPECT_TRUE(box->BtNo->isVisible());
    EXPECT_FALSE(box->BtCancel->isVisible());
    EXPECT_TRUE(box->BtHelp->isVisible());
    EXPECT_FALSE(box->BtOk->isVisible());
    EXPECT_TRUE(box->ImQuest->isVisible());
    EXPECT_FALSE(box->ImExcl->isVisible());
    EXPECT_EQ(box->BtYes->text(), "Ja");
    EXPECT_EQ(box->BtNo->text(), "&No");
    EXPECT_TRUE(box->BtYes->isDefault());
    EXPECT_EQ(box->LbMsg->text(), "Save changes to a.txt?");
    EXPECT_EQ(HelpContextId(box), 12001);
    EXPECT_EQ(WhatsThisHelpId(box->BtYes), 12005);
    EXPECT_EQ(WhatsThisHelpId(box->BtNo), 12007);
    EXPECT_EQ(WhatsThisHelpId(box->ImQuest), 14512);
    // Sent by hand, so the help line appears without the real pointer being moved over the button.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(box->BtYes, &enter);
    EXPECT_EQ(host->panels()->panelText(1), " Perform action and close dialog box.");
    box->BtYes->click();
  });
  EXPECT_EQ(MsgAskById1(12001, "a.txt"), kMsgYes);
}

TEST_F(MessageBoxTest, EscapeClosesNoBoxAndYesNoBoxesRefuseCloseRequests) {
  for (const int16_t style : {kMsgStyleYesNo, kMsgStyleYesNoCancel}) {
    const int16_t result = answerWith(style, [](FmMsg* box) {
      QTest::keyClick(box, Qt::Key_Escape);
      // Refused like the Escape before it: the box stays up and the request stays open until No is
      // pressed.
      box->close();
      EXPECT_TRUE(box->isVisible());
      EXPECT_TRUE(msgBoxRequest().showing);
      box->BtNo->click();
    });
    EXPECT_EQ(result, kMsgNo);
  }
}

TEST_F(MessageBoxTest, AnOkBoxClosedByRequestAnswersNothing) {
  const int16_t result = answerWith(kMsgStyleWarning, [](FmMsg* box) {
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_TRUE(box->isVisible());
    // Unlike the boxes with Yes and No, this one gives way to close(); no button was pressed, so
    // the result is kMsgNone and not kMsgOk.
    box->close();
  });
  EXPECT_EQ(result, kMsgNone);
  EXPECT_FALSE(msgBoxRequest().showing);
}

TEST_F(MessageBoxTest, LayoutOnScreen) {
  // One short line: the narrowest box, OK and Help around its middle.
  answerWith(kMsgStyleWarning, [](FmMsg* box) {
    EXPECT_EQ(box->width(), 208);
    EXPECT_EQ(box->BtOk->x() + box->BtOk->width() + 16, box->BtHelp->x());
    // The space left of OK equals the space right of Help: if OK starts at m, Help has to end at
    // width - m, and the two add up to the width.
    EXPECT_EQ(box->BtOk->x() + box->BtHelp->x() + box->BtHelp->width(), box->width());
    EXPECT_FALSE(box->LbMsg->wordWrap());
    box->BtOk->click();
  });
  // A text too wide for the screen wraps, and the box grows downwards.
  const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
  const QString wide = QString("word ").repeated(400);
  onTopDialog([screenWidth](QWidget* w) {
    FmMsg* box = asBox(w);
    EXPECT_TRUE(box->LbMsg->wordWrap());
    EXPECT_EQ(box->LbMsg->width(), screenWidth - 274);
    EXPECT_GT(box->LbMsg->height(), 3 * box->LbMsg->fontMetrics().height());
    // The buttons follow the height of the text, so a wrapped text pushes them down instead of
    // running into them.
    EXPECT_EQ(box->BtHelp->y(), box->LbMsg->height() + 32);
    box->BtOk->click();
  });
  MsgShowWarning(wide, 12000);
}

TEST_F(MessageBoxTest, HelpButtonAsksForTheBoxesHelpAndLeavesItOpen) {
  int32_t context = 0;
  // Stands in for the help viewer and only notes the id it is asked for.
  msgBoxHooks().helpShowContext = [&](QWidget*, int32_t id) { context = id; };
  answerWith(kMsgStyleWarning, [](FmMsg* box) {
    box->BtHelp->click();
    EXPECT_TRUE(box->isVisible());
    box->BtOk->click();
  });
  EXPECT_EQ(context, 12007);
}

TEST_F(MessageBoxTest, ABoxRequestedWhileOneIsOpenComesAfterItAndEachCallerGetsItsOwnAnswer) {
  int16_t second = -1;
  bool secondWaited = false;
  // Fires inside the event loop of the first MsgAskById below. It starts the 20 ms timer and then
  // blocks in the second request, so the inner callback runs while both requests are pending.
  QTimer::singleShot(0, [&] {
    QTimer::singleShot(20, [&] {
      // The second request waits; only the first box is on screen.
      secondWaited =
          DialogStackCount() == 1 && asBox(DialogStackTop())->LbMsg->text() == "Overwrite the file?";
      // Set up before Yes is clicked, since that click lets the second box come up.
      onTopDialog([](QWidget* w) {
        EXPECT_EQ(asBox(w)->LbMsg->text(), "Second question");
        asBox(w)->BtNo->click();
      });
      asBox(DialogStackTop())->BtYes->click();
    });
    second = MsgAskById(12002);
  });
  // The second call runs on top of this one and has to return first. The Yes given to the first
  // box must therefore survive the whole run of the second, and `second` is set by the time this
  // returns.
  EXPECT_EQ(MsgAskById(12000), kMsgYes);
  EXPECT_TRUE(secondWaited);
  EXPECT_EQ(second, kMsgNo);
}

TEST_F(MessageBoxTest, TheAskOnceQuestionIsAskedOnceUntilReset) {
  zk::test::ScriptedMessageBox box({kMsgNo});
  EXPECT_EQ(MsgAskOnceById(12000), kMsgNo);
  // Answered from rememberedAnswer, so the script sees no second request.
  EXPECT_EQ(MsgAskOnceById(12000), kMsgNo);
  ASSERT_EQ(box.requests().size(), 1u);
  EXPECT_EQ(box.requests()[0].style, kMsgStyleYesNo);
  EXPECT_EQ(box.requests()[0].helpId, 12000);
  EXPECT_EQ(msgBoxRequest().rememberedAnswer, kMsgNo);
  MsgAskOnceReset();
  MsgAskOnceById(12000);
  EXPECT_EQ(box.requests().size(), 2u);
}

TEST_F(MessageBoxTest, RequestsByIdCarryTheirStyleTextAndHelpId) {
  zk::test::ScriptedMessageBox box({kMsgCancel});
  // Refers to the script's own list, which grows with each call below.
  const std::vector<MsgBoxRequest>& seen = box.requests();
  texts.set(12500, "Not enough memory to complete this operation.");
  texts.set(12501, "Help is not available.");
  texts.set(12510, "Error %s.");
  texts.set(12003, "Cannot read.");
  MsgShowById(12003);
  MsgHelpMissing();
  EXPECT_EQ(MsgAskCancelById(12000), kMsgCancel);
  MsgShowError(12003);
  MsgShowErrorCode(8);
  MsgShowErrorCode(-1);  // no text for it: nothing shown
  try {
    throw RunError(53, "File not found");
  } catch (const RunError&) {
    // Has to be called inside the handler: 0 names no text, and the box shows that of the RunError
    // being handled, under the same help id as the other MsgShowError.
    MsgShowError(0);
  }
  const struct {
    int16_t style;
    const char* text;
    int32_t helpId;
  } expected[] = {{48, "Cannot read.", 12003},
                  {48, "Help is not available.", 12501},
                  {35, "Overwrite the file?", 12000},
                  {48, "Cannot read.", 14511},
                  {48, "Error 8.", 12510},
                  {48, "File not found", 14511}};
  // Stops the test on a wrong count, before the loop uses the index on both lists.
  ASSERT_EQ(seen.size(), std::size(expected));
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].style, expected[i].style) << i;
    EXPECT_EQ(seen[i].text, expected[i].text) << i;
    EXPECT_EQ(seen[i].helpId, expected[i].helpId) << i;
  }
}

TEST_F(MessageBoxTest, UnattendedEachStyleGetsTheAnswerThatEndsTheWorkSoonest) {
  const struct {
    int16_t style;
    int16_t answer;
  } cases[] = {{kMsgStyleWarning, kMsgOk}, {kMsgStyleYesNo, kMsgNo}, {kMsgStyleYesNoCancel, kMsgCancel}};
  // Would answer Yes, which is none of the expected answers, so a box that reached the script
  // would show at once.
  zk::test::ScriptedMessageBox scripted({kMsgYes});
  ScopedHooks<MsgBoxHooks> hooks(msgBoxHooks());
  std::vector<MsgBoxRequest> shown;
  hooks->showUnattended = [&shown](const MsgBoxRequest& r) { shown.push_back(r); };
  {
    // Applies to the end of this block only; the checks after it run attended again.
    MsgUnattendedScope unattended(true);
    for (const auto& c : cases) EXPECT_EQ(MsgShow(c.style, "Text", 12000), c.answer) << c.style;
    // The box that asks once remembers the answer given in the user's place.
    EXPECT_EQ(MsgAskOnceById(12002), kMsgNo);
  }
  EXPECT_FALSE(MsgIsUnattended());
  EXPECT_TRUE(scripted.requests().empty()) << "nobody was asked";
  // The three cases and the ask-once question, which is shown like the others and so stands at
  // index 3.
  ASSERT_EQ(shown.size(), std::size(cases) + 1);
  EXPECT_EQ(shown[1].style, kMsgStyleYesNo);
  EXPECT_EQ(shown[3].text, "Second question");
  EXPECT_EQ(shown[3].helpId, 12002);
  // Attended again, the script answers.
  EXPECT_EQ(MsgAskById(12000), kMsgYes);
}

TEST_F(MessageBoxTest, AnUnattendedBoxIsShownAndTracedWithoutWaitingEvenBesideAnOpenBox) {
  BoxTrace trace;
  int16_t inner = -1;
  // Becomes null when the box is deleted, which is how the end of the test sees that it is gone.
  QPointer<FmMsg> unattendedBox;
  // An attended question is open; an unattended box comes up meanwhile and
  // does not queue behind it.
  onTopDialog([&](QWidget* w) {
    {
      MsgUnattendedScope unattended(true);
      // Returns here although the attended question is still open; had it queued, this callback
      // could not go on to answer that question.
      inner = MsgShow(kMsgStyleYesNo, "Overwrite the oldest window?", 12001);
    }
    // The box is not on the dialog stack, so it has to be looked for among the top-level windows,
    // leaving out the attended one.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* box = dynamic_cast<FmMsg*>(top);
      if (box != nullptr && box != w && box->isVisible()) unattendedBox = box;
    }
    EXPECT_EQ(DialogStackCount(), 1) << "the unattended box stays off the dialog stack";
    EXPECT_TRUE(msgBoxRequest().showing);
    EXPECT_EQ(asBox(w)->LbMsg->text(), "Overwrite the file?");
    asBox(w)->BtYes->click();
  });
  EXPECT_EQ(MsgAskById(12000), kMsgYes);
  const QStringList traced = trace.stop();
  EXPECT_EQ(inner, kMsgNo);
  // Only the unattended box leaves a line; the question answered by hand is not traced.
  ASSERT_EQ(traced.size(), 1);
  EXPECT_TRUE(traced[0].contains("12001")) << traced[0].toStdString();
  EXPECT_TRUE(traced[0].contains("Overwrite the oldest window?")) << traced[0].toStdString();

  // The box stays up for whoever comes by; it offers only OK and goes when
  // closed.
  ASSERT_FALSE(unattendedBox.isNull());
  EXPECT_EQ(unattendedBox->LbMsg->text(), "Overwrite the oldest window?");
  EXPECT_TRUE(unattendedBox->ImQuest->isVisible());
  EXPECT_TRUE(unattendedBox->BtOk->isVisible());
  EXPECT_FALSE(unattendedBox->BtYes->isVisible());
  EXPECT_FALSE(unattendedBox->BtNo->isVisible());
  EXPECT_FALSE(unattendedBox->isModal());
  unattendedBox->BtOk->click();
  // deleteLater only posts an event. Sending it here deletes the box now, without a return to the
  // event loop.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(unattendedBox.isNull());
  EXPECT_FALSE(msgBoxRequest().showing);
  EXPECT_EQ(DialogStackCount(), 0);
}

// Once the program has begun to end nobody is asked anything: no box is
// shown, queued behind one that is open, or waited for; each is traced and
// answered at once, and a failure report goes to standard error.
TEST_F(MessageBoxTest, OnceTheProgramIsEndingNoBoxIsShownOrWaitedFor) {
  BoxTrace trace;
  zk::test::ScriptedMessageBox scripted({kMsgYes});
  ScopedHooks<MsgBoxHooks> hooks(msgBoxHooks());
  bool ending = false;
  // Reads the flag by reference, so the ending can begin while a question is already open.
  hooks->programEnding = [&ending] { return ending; };
  int shownApart = 0;
  hooks->showUnattended = [&shownApart](const MsgBoxRequest&) { ++shownApart; };
  const struct {
    int16_t style;
    int16_t answer;
  } cases[] = {{kMsgStyleWarning, kMsgOk}, {kMsgStyleYesNo, kMsgNo}, {kMsgStyleYesNoCancel, kMsgCancel}};
  // A question a person has open when the ending begins. Should a box wait
  // all the same (and the test fail), this lets it go after a while: the
  // open question stops holding the boxes behind it, and any other box
  // that came up is closed.
  hooks->answer = nullptr;
  bool waited = false;
  QWidget* open = nullptr;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&waited, &open] {
    waited = true;
    msgBoxRequest().showing = false;
    MsgBoxClosed();
    auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // Leaves the question opened first alone, as its own callback answers it.
    if (modal != nullptr && modal != open) modal->done(0);
  });
  // Well beyond what the calls need when none of them waits; the timer is stopped before `waited`
  // is checked.
  closer.start(2000);
  std::vector<int16_t> answers;
  onTopDialog([&](QWidget* w) {
    open = w;
    // Set only now, so the question in `w` came up as a real box, while the three requests below
    // are made during the ending.
    ending = true;
    for (const auto& c : cases) answers.push_back(MsgShow(c.style, "Connect again?", 12002));
    asBox(w)->BtNo->click();
  });
  EXPECT_EQ(MsgAskById(12000), kMsgNo);
  const QStringList traced = trace.stop();
  ASSERT_EQ(answers.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(answers[i], cases[i].answer) << i;
  EXPECT_EQ(shownApart, 0);
  // One line for each request made during the ending; the question opened before it is not among
  // them.
  ASSERT_EQ(traced.size(), std::size(cases));
  EXPECT_TRUE(traced[1].contains("12002")) << traced[1].toStdString();
  EXPECT_TRUE(traced[1].contains("Connect again?")) << traced[1].toStdString();
  EXPECT_EQ(DialogStackCount(), 0);

  // A failure report: its text on standard error, no box.
  QTemporaryFile err;
  ASSERT_TRUE(err.open());
  // Empties the buffer while the descriptor still leads to the real standard error, so earlier
  // output does not land in the file.
  std::fflush(stderr);
  // Keeps the real standard error open under another number, to be put back after the call.
  const int saved = ::dup(STDERR_FILENO);
  ::dup2(err.handle(), STDERR_FILENO);
  SystemErrorBox(QStringLiteral("Zenkora"), QStringLiteral("Program Failure: WvDraw( )"));
  // Pushes the report into the file before the descriptor is switched back.
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  closer.stop();
  EXPECT_FALSE(waited) << "a box waited for an answer during the ending";
  // The duplicated descriptor shares its offset with the file, so writing has moved it to the end;
  // reading has to start again from 0.
  err.seek(0);
  const QByteArray said = err.readAll();
  EXPECT_TRUE(said.contains("Program Failure: WvDraw( )\n")) << said.toStdString();
  EXPECT_TRUE(scripted.requests().empty()) << "nobody was asked";
}

}  // namespace
}  // namespace zk::testing
