/*
 * Builds the version window as a grid of labels in a group box with two buttons beside it. The
 * constructor creates the widgets without text; formLoad then gives them captions and help ids,
 * and last the versions found through the two folders. Captions and help ids go through the same
 * walk over the labels, so a label and its two ids are paired in one place. Hovering drives the
 * help text: the event filter shows it for the frame and the buttons, and a move over the bare
 * dialog clears it.
 */
#include "main/about/fm_info.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "main/about/about_text_ids.h"
#include "main/help/help_service.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/localize/localize_form.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/whatsthis/help_ids.h"

namespace zk {
namespace {

using namespace about_text;

// Mouse tracking is on because Qt otherwise reports moves only while a button is held, and the
// hover help depends on moves with none pressed.
QLabel* label(QWidget* parent, const QString& name, bool bold = false, bool right = false) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  if (bold) {
    QFont font = l->font();
    font.setBold(true);
    l->setFont(font);
  }
  // setAlignment replaces both axes, so the vertical centring has to be given again with the right
  // alignment.
  if (right) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setMouseTracking(true);
  return l;
}

QPushButton* button(QWidget* parent, const char* name) {
  auto* b = new QPushButton(parent);
  b->setObjectName(name);
  // Push buttons in a dialog are auto-default unless told otherwise, and a focused one would then
  // take Enter from the default button, BtClose.
  b->setAutoDefault(false);
  b->setMouseTracking(true);
  return b;
}

}  // namespace

// FrInfo is declared before the labels in the class, so it exists when they take it as their
// parent. Reordering those members would hand them an uninitialised pointer.
FmInfo::FmInfo(const QString& programFolder, const QString& helpFolder, QWidget* parent)
    : ZkDialog(parent),
      FrInfo(new QGroupBox(this)),
      LbNameTitle(label(FrInfo, QStringLiteral("LbNameTitle"), true)),
      LbFileTitle(label(FrInfo, QStringLiteral("LbFileTitle"), true, true)),
      LbProdTitle(label(FrInfo, QStringLiteral("LbProdTitle"), true, true)),
      BtClose(button(this, "BtClose")),
      BtHelp(button(this, "BtHelp")),
      programFolder_(programFolder),
      helpFolder_(helpFolder) {
  setObjectName(QStringLiteral("FmInfo"));
  // setWindowFlags replaces the whole set, so Qt::Dialog must be named again here.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setMouseTracking(true);
  FrInfo->setObjectName(QStringLiteral("FrInfo"));
  FrInfo->setMouseTracking(true);
  BtClose->setDefault(true);

  auto* grid = new QGridLayout(FrInfo);
  grid->setHorizontalSpacing(24);
  grid->addWidget(LbNameTitle, 0, 0);
  grid->addWidget(LbFileTitle, 0, 1);
  grid->addWidget(LbProdTitle, 0, 2);
  // Row 0 holds the titles. With three program rows, say, they would take rows 1 to 3, the gap row
  // 4, and the system rows would start at 5.
  int row = 1;
  for (std::size_t i = 0; i < kProgramRows; ++i, ++row) {
    LbName.at(i) = label(FrInfo, QStringLiteral("LbName%1").arg(i));
    LbFile.at(i) = label(FrInfo, QStringLiteral("LbFile%1").arg(i), false, true);
    LbProd.at(i) = label(FrInfo, QStringLiteral("LbProd%1").arg(i), false, true);
    grid->addWidget(LbName.at(i), row, 0);
    grid->addWidget(LbFile.at(i), row, 1);
    grid->addWidget(LbProd.at(i), row, 2);
  }
  // The system rows stand apart below the program's own.
  grid->setRowMinimumHeight(row++, 12);
  for (std::size_t i = 0; i < kSystemRows; ++i, ++row) {
    LbSysName.at(i) = label(FrInfo, QStringLiteral("LbSysName%1").arg(i));
    LbSysFile.at(i) = label(FrInfo, QStringLiteral("LbSysFile%1").arg(i), false, true);
    LbSysProd.at(i) = label(FrInfo, QStringLiteral("LbSysProd%1").arg(i), false, true);
    grid->addWidget(LbSysName.at(i), row, 0);
    grid->addWidget(LbSysFile.at(i), row, 1);
    grid->addWidget(LbSysProd.at(i), row, 2);
  }

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(BtClose);
  buttons->addStretch();
  buttons->addWidget(BtHelp);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(FrInfo);
  layout->addLayout(buttons);
  // The labels get their text only in formLoad, so the layout keeps the dialog at its size hint:
  // it follows the text, and the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(BtClose, &QPushButton::clicked, this, [this] { DialogClose(this, kDialogAccepted); });
  connect(BtHelp, &QPushButton::clicked, this, [this] { HelpShowContext(this, kInfoHelpContext); });
  // The labels need no filter of their own: a plain label ignores mouse moves, and Qt passes them
  // on to FrInfo.
  for (QWidget* w : std::initializer_list<QWidget*>{FrInfo, BtClose, BtHelp}) w->installEventFilter(this);
}

// The versions come last because ListComponentVersions sets the text of the same row labels that
// IniLocalizeInfo has captioned; in the other order the captions could replace the versions.
void FmInfo::formLoad() {
  IniLocalizeInfo(this);
  IniSetInfoHelpIds(this);
  DialogOnLoad(this, false);
  ListComponentVersions(this);
}

void FmInfo::formUnload() { DialogOnUnload(); }

// Only looks at the event and hands it to the base class, so buttons and frame still react as
// usual.
bool FmInfo::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
    if (watched == FrInfo)
      StatShowHelpById(kFrameHelp);
    else if (watched == BtClose)
      StatHelpBtOk();
    else if (watched == BtHelp)
      StatHelpBtHelp();
  }
  return ZkDialog::eventFilter(watched, event);
}

void FmInfo::mouseMoveEvent(QMouseEvent* event) {
  StatClearHelp();
  ZkDialog::mouseMoveEvent(event);
}

namespace {

// Every label of the list with its caption id and its What's-This id; they
// differ only in the product columns.
template <typename Visit>
void forEachListLabel(FmInfo* form, Visit visit) {
  visit(form->LbNameTitle, kNameTitle, kNameTitle);
  visit(form->LbFileTitle, kFileTitle, kFileTitle);
  visit(form->LbProdTitle, kProductTitle, kProductTitle);
  for (std::size_t i = 0; i < kProgramRows; ++i) {
    // Ids are a base plus the row index, so each block must be consecutive and in row order. For i
    // = 2 the product label gets caption kProductCaption + 2 and help id kProductWhatsThis + 2.
    const auto n = static_cast<TextId>(i);
    visit(form->LbName.at(i), kName + n, kName + n);
    visit(form->LbFile.at(i), kFile + n, kFile + n);
    visit(form->LbProd.at(i), kProductCaption + n, kProductWhatsThis + n);
  }
  for (std::size_t i = 0; i < kSystemRows; ++i) {
    const auto n = static_cast<TextId>(i);
    visit(form->LbSysName.at(i), kSysName + n, kSysName + n);
    visit(form->LbSysFile.at(i), kSysFile + n, kSysFile + n);
    visit(form->LbSysProd.at(i), kSysProductCaption + n, kSysProductWhatsThis + n);
  }
}

}  // namespace

void IniLocalizeInfo(FmInfo* form) {
  LangLocalizeForm(form, kInfo, kInfo);
  LangLocalizeControl(form->BtHelp, kInfoHelp);
  LangLocalizeControl(form->BtClose, kInfoClose);
  forEachListLabel(form, [](QLabel* label, TextId caption, int32_t) { LangLocalizeControl(label, caption); });
}

void IniSetInfoHelpIds(FmInfo* form) {
  SetHelpContextId(form, kInfo);
  SetWhatsThisHelpId(form->BtClose, kInfoClose);
  SetWhatsThisHelpId(form->BtHelp, kInfoHelp);
  forEachListLabel(form, [](QLabel* label, TextId, int32_t help) { SetWhatsThisHelpId(label, help); });
}

// Row i of the result goes to the labels with index i, the same index that picked their help ids,
// so the order of ComponentVersionRows has to match the order of the ids.
void ListComponentVersions(FmInfo* form) {
  const ComponentVersions rows = ComponentVersionRows(form->programFolder(), form->helpFolder());
  for (std::size_t i = 0; i < kProgramRows; ++i) {
    form->LbName.at(i)->setText(rows.program.at(i).name);
    form->LbFile.at(i)->setText(rows.program.at(i).file);
    form->LbProd.at(i)->setText(rows.program.at(i).product);
  }
  for (std::size_t i = 0; i < kSystemRows; ++i) {
    form->LbSysName.at(i)->setText(rows.system.at(i).name);
    form->LbSysFile.at(i)->setText(rows.system.at(i).file);
    form->LbSysProd.at(i)->setText(rows.system.at(i).product);
  }
}

// The form lives on the stack and is destroyed on return. A return added between the two status
// calls would leave the program marked busy.
void InfoShow(const QString& programFolder, const QString& helpFolder) {
  StatSetBusy();
  FmInfo form(programFolder, helpFolder);
  DialogShow(&form);
  StatSetReady();
}

}  // namespace zk
