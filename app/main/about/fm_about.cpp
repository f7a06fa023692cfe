/*
 * Builds and runs the modal About box. The constructor creates the controls, layout and
 * connections but no texts; formLoad later fills in captions, help ids and the version from the
 * text table. The version window is reached through infoClicked, both from its button and when the
 * dialog is rejected. Mouse moves drive the status help: the event filter shows a button's text,
 * and a move that reaches the dialog itself clears it.
 */
#include "main/about/fm_about.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QVBoxLayout>

#include "main/about/about_text_ids.h"
#include "main/about/fm_info.h"
#include "main/help/help_service.h"
#include "main/icons/program_icons.h"
#include "services/core/texts/lang.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/localize/localize_form.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/status/run_procedure.h"
#include "services/ui/whatsthis/help_ids.h"

namespace zk {
namespace {

using namespace about_text;

constexpr QSize kPictureSize(96, 160);

// Mouse tracking reports moves without a pressed button; those the label does not handle go on to
// the dialog, whose mouseMoveEvent clears the status help.
QLabel* label(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setWordWrap(true);
  l->setMouseTracking(true);
  return l;
}

QPushButton* button(QWidget* parent, const char* name) {
  auto* b = new QPushButton(parent);
  b->setObjectName(name);
  b->setMouseTracking(true);
  return b;
}

}  // namespace

FmAbout::FmAbout(AboutFacts facts, QWidget* parent)
    : ZkDialog(parent),
      LbProd(label(this, "LbProd")),
      LbUse1(label(this, "LbUse1")),
      LbCopy(label(this, "LbCopy")),
      LbVers(label(this, "LbVers")),
      LbTM(label(this, "LbTM")),
      ImInstr(label(this, "ImInstr")),
      BtClose(button(this, "BtClose")),
      BtInfo(button(this, "BtInfo")),
      BtHelp(button(this, "BtHelp")),
      facts_(std::move(facts)) {
  ProgramIconsInit();
  setObjectName(QStringLiteral("FmAbout"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setMouseTracking(true);
  QFont bold = LbProd->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.3);
  LbProd->setFont(bold);
  ImInstr->setPixmap(QIcon(QStringLiteral(":/icons/instrument.svg")).pixmap(kPictureSize));
  ImInstr->setAlignment(Qt::AlignTop);
  // Push buttons in a dialog are auto-default and would take Enter while focused. With that off
  // for these two, Enter goes to BtInfo, the default button.
  for (QPushButton* b : {BtClose, BtHelp}) b->setAutoDefault(false);
  BtInfo->setDefault(true);

  auto* texts = new QVBoxLayout;
  for (QLabel* l : {LbProd, LbUse1, LbCopy, LbVers, LbTM}) texts->addWidget(l);
  texts->addStretch();
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {BtClose, BtInfo, BtHelp}) buttons->addWidget(b);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(ImInstr);
  layout->addLayout(texts, 1);
  layout->addLayout(buttons);
  setMinimumWidth(440);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Closes through DialogClose and not through reject(), which is overridden to open the version
  // window and would leave the box open.
  connect(BtClose, &QPushButton::clicked, this, [this] { DialogClose(this, kDialogAccepted); });
  connect(BtInfo, &QPushButton::clicked, this, [this] { infoClicked(); });
  connect(BtHelp, &QPushButton::clicked, this, [this] { HelpShowContext(this, kAboutHelpContext); });
  for (QWidget* w : std::initializer_list<QWidget*>{BtClose, BtInfo, BtHelp}) w->installEventFilter(this);
}

// The caption loop gives LbVers the raw pattern "Version: %s", so the filled-in text has to be set
// after it, as the last step.
void FmAbout::formLoad() {
  LangLocalizeForm(this, kAbout, kAbout);
  const std::pair<QWidget*, TextId> captions[] = {
      {LbProd, kProduct}, {LbUse1, kUse},         {LbCopy, kCopyright},  {LbVers, kVersion},
      {LbTM, kTrademark}, {BtClose, kAboutClose}, {BtInfo, kInfoButton}, {BtHelp, kAboutHelp},
  };
  for (const auto& [control, id] : captions) {
    LangLocalizeControl(control, id);
    SetWhatsThisHelpId(control, id);
  }
  // A label showing a picture takes only a position from the table.
  LangLocalizeControl(ImInstr, kPicture);
  // The picture's help id (10019) differs from its table id (10010), so it cannot go through the
  // loop above, which uses one id for both.
  SetWhatsThisHelpId(ImInstr, kPictureWhatsThis);
  SetHelpContextId(this, kAbout);
  DialogOnLoad(this, false);
  LbVers->setText(LangText1(kVersion, facts_.versionText));
}

void FmAbout::formUnload() { DialogOnUnload(); }

// Does not call the base class, so Escape opens the version window and the box stays open.
void FmAbout::reject() { infoClicked(); }

void FmAbout::infoClicked() {
  RunProcedure("BtInfo_Click", [this] { InfoShow(facts_.programFolder, facts_.helpFolder); });
}

// Passes on the base class's result instead of returning true, so showing the help text does not
// by itself keep the event from the button.
bool FmAbout::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
    if (watched == BtClose)
      StatHelpBtClose();
    else if (watched == BtHelp)
      StatHelpBtHelp();
    else if (watched == BtInfo)
      StatShowHelpById(kInfoButtonHelp);
  }
  return ZkDialog::eventFilter(watched, event);
}

void FmAbout::mouseMoveEvent(QMouseEvent* event) {
  StatClearHelp();
  ZkDialog::mouseMoveEvent(event);
}

// The form is a local object, so it and its child controls are destroyed as soon as DialogShow
// returns.
void AboutShow(const AboutFacts& facts) {
  FmAbout form(facts);
  DialogShow(&form);
}

}  // namespace zk
