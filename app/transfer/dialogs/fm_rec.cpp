/*
 * Asks for the folder, name and file type of a recording and writes them to the shared
 * recordingTarget() once Start has passed its checks. formLoad copies that target and fills the
 * controls from the copy, so Cancel leaves the stored choice as it was. fillTypes picks its list
 * by transferState().dialogKind, which therefore has to be set before the form loads. The caller
 * learns the outcome from the close code, kDialogStart or kDialogCancelled.
 */
#include "transfer/dialogs/fm_rec.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "link/comm/link_hooks.h"
#include "link/dialogs/dialogs_text_ids.h"
#include "link/dialogs/help_lines.h"
#include "services/core/strings/text_helpers.h"
#include "services/core/texts/lang.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/localize/localize_form.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/status_text_ids.h"
#include "services/ui/whatsthis/help_ids.h"
#include "transfer/state/rec_folder.h"
#include "transfer/state/transfer_state.h"

namespace zk {
namespace {

using namespace dialogs_text;

// One entry of the type box: the id of the text shown and the code stored in the target when it is
// chosen.
struct FileType {
  TextId text;
  const char* type;
};
// Kept beside the texts rather than read back from them, so that a
// translation cannot change the type written.
constexpr std::array<FileType, 3> kScreenTypes{
    {{kTypeContainer, "ZKF"}, {kTypeBmp, "BMP"}, {kTypePcx, "PCX"}}};
// The array order is the order of the box entries, and fillTypes builds types_ in the same order.
constexpr std::array<FileType, 5> kWaveformTypes{
    {{kTypeContainer, "ZKF"}, {kTypeCsv, "CSV"}, {kTypeTxt, "TXT"}, {kTypeBmp, "BMP"}, {kTypePcx, "PCX"}}};

// Qt makes push buttons in a dialog auto-default, so one with the focus would take Enter. Turning
// that off leaves Enter to BtOk, the explicit default.
QPushButton* button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromLatin1(caption), parent);
  b->setObjectName(QLatin1String(name));
  b->setAutoDefault(false);
  return b;
}

// The buddy gets the focus when the letter marked with & in the caption is pressed, so the box has
// to exist before its label.
QLabel* label(QWidget* parent, const char* name, const char* caption, QWidget* buddy) {
  auto* l = new QLabel(QString::fromLatin1(caption), parent);
  l->setObjectName(QLatin1String(name));
  l->setBuddy(buddy);
  return l;
}

}  // namespace

// Members are built in the order of the class declaration, so FrRec exists before the controls
// that take it as parent. The three labels are declared before their boxes and need them as
// buddies, which is why they are made in the body.
FmRec::FmRec(QWidget* parent)
    : ZkDialog(parent),
      FrRec(new QGroupBox(QStringLiteral("Recorder"), this)),
      TbPath(new QLineEdit(FrRec)),
      BtSelDir(button(FrRec, "BtSelDir", "&Browse...")),
      TbName(new QLineEdit(FrRec)),
      CbType(new QComboBox(FrRec)),
      BtOk(button(this, "BtOk", "&Start")),
      BtCancel(button(this, "BtCancel", "Cancel")),
      BtHelp(button(this, "BtHelp", "&Help")) {
  setObjectName("FmRec");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setMouseTracking(true);
  BtOk->setDefault(true);
  FrRec->setObjectName("FrRec");
  TbPath->setObjectName("TbPath");
  TbName->setObjectName("TbName");
  CbType->setObjectName("CbType");
  LbDir = label(FrRec, "LbDir", "Save &in", TbPath);
  LbName = label(FrRec, "LbName", "Session &name", TbName);
  LbType = label(FrRec, "LbType", "Save as &type", CbType);
  TbPath->setMinimumWidth(TbPath->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40);

  auto* fields = new QGridLayout(FrRec);
  fields->addWidget(LbDir, 0, 0);
  fields->addWidget(TbPath, 0, 1);
  fields->addWidget(BtSelDir, 0, 2);
  fields->addWidget(LbName, 1, 0);
  fields->addWidget(TbName, 1, 1, 1, 2);
  fields->addWidget(LbType, 2, 0);
  fields->addWidget(CbType, 2, 1, 1, 2);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {BtOk, BtCancel}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(BtHelp);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(FrRec);
  layout->addLayout(buttons);
  // Keeps the dialog at the size its layout asks for, so it follows captions that grow or shrink
  // when formLoad localizes them.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(BtSelDir, &QPushButton::clicked, this,
          [this] { TbPath->setText(RecBrowseFolder(this, TbPath->text())); });
  connect(BtOk, &QPushButton::clicked, this, [this] { startClicked(); });
  connect(BtCancel, &QPushButton::clicked, this, [this] { DialogClose(this, kDialogCancelled); });
  connect(BtHelp, &QPushButton::clicked, this,
          [this] { linkHooks().helpShowContext(this, kRecHelpContext); });
  // Runs after all controls exist, because findChildren sees only those present now; it also
  // reaches the ones nested in FrRec. Without mouse tracking Qt reports moves only while a button
  // is held, and the help line would not follow the pointer.
  for (QWidget* w : findChildren<QWidget*>()) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
}

// Takes the copy first, since fillTypes and the two text boxes read from it.
void FmRec::formLoad() {
  copy_ = recordingTarget();
  LangLocalizeForm(this, kRecCaption, kRecCaption);
  struct Text {
    QWidget* control;
    TextId caption;
    TextId helpLine;   // 0: none
    TextId whatsThis;  // 0: none
  };
  const Text texts[] = {
      {FrRec, kRecFrame, kRecFrameHelp, 0},
      {LbDir, kRecFolderLabel, 0, 0},
      {LbName, kRecNameLabel, 0, 0},
      {LbType, kRecTypeLabel, 0, 0},
      {TbPath, kRecFolderBox, kRecFolderHelp, kRecFolderHelp},
      {BtSelDir, kRecBrowse, kRecBrowseHelp, kRecBrowseHelp},
      {TbName, kRecNameBox, kRecNameHelp, kRecNameHelp},
      {CbType, kRecTypeBox, 0, kRecTypeHelp},
      {BtOk, kRecStart, kRecStartHelp, kTransferStart},
      {BtCancel, kRecCancel, status_text::kHelpCancel, kRecCancel},
      {BtHelp, kRecHelp, status_text::kHelpHelp, kRecHelp},
  };
  // A help line id of 0 is still passed on, whereas a What's This id of 0 skips the call.
  for (const Text& t : texts) {
    LangLocalizeControl(t.control, t.caption);
    SetHelpLineId(t.control, t.helpLine);
    if (t.whatsThis != 0) SetWhatsThisHelpId(t.control, t.whatsThis);
  }
  // Filled after the captions: a box's caption would take its place.
  fillTypes();
  TbPath->setText(copy_.folder);
  TbName->setText(copy_.recordingName);
  StatClearHelp();
  DialogOnLoad(this, false);
}

// Lists the types for the current transfer kind and keeps types_ index for index with the box. A
// kind other than screen or waveform leaves both empty.
void FmRec::fillTypes() {
  CbType->clear();
  types_.clear();
  const int16_t kind = transferState().dialogKind;
  const FileType* first = nullptr;
  size_t count = 0;
  if (kind == kTransferScreen) {
    first = kScreenTypes.data();
    count = kScreenTypes.size();
  } else if (kind == kTransferWaveform) {
    first = kWaveformTypes.data();
    count = kWaveformTypes.size();
  }
  int chosen = -1;
  for (size_t i = 0; i < count; ++i) {
    const QString text = LangText(first[i].text);
    CbType->addItem(text);
    types_ << QString::fromLatin1(first[i].type);
    // The stored type is searched for inside the shown text, case-sensitively, and the first match
    // wins because chosen is set only while it is negative.
    if (chosen < 0 && text.contains(copy_.fileType)) chosen = static_cast<int>(i);
  }
  // Without a match the first entry is selected. An empty list gets -1, which startClicked
  // refuses.
  CbType->setCurrentIndex(count == 0 ? -1 : std::max(chosen, 0));
}

// Runs from the cheapest question to the one with an effect: the parent folder, the name, then the
// recording's own folder, which is created here. It is meant for Start alone, since a successful
// call may leave a new folder on disk.
bool FmRec::check() {
  const QString folder = RecResolveFolder(TbPath->text());
  if (!RecFolderExists(folder)) {
    MsgShowById(kRecNoFolder);
    return false;
  }
  if (!RecNameValid(TbName->text())) {
    MsgShowById(kRecBadName);
    return false;
  }
  const QString recording = StringsAddBackslash(StringsAddBackslash(folder) + TbName->text());
  // An existing folder is kept and used unless the answer is kMsgNo; nothing is created in that
  // case.
  if (RecFolderExists(recording)) return MsgAskById(kRecFolderExists) != kMsgNo;
  // A failed creation shows no message from here; the false result just keeps the dialog open.
  return RecCreateFolder(recording);
}

// The index is tested first, so with no type selected no folder is made and types_.at below gets a
// valid index. On refusal the dialog stays open with the focus on Start.
void FmRec::startClicked() {
  if (CbType->currentIndex() < 0 || !check()) {
    BtOk->setFocus();
    return;
  }
  RecordingTarget& r = recordingTarget();
  // check hands back only yes or no, so the folder is resolved again from the box before it is
  // stored.
  r.folder = StringsAddBackslash(RecResolveFolder(TbPath->text()));
  r.recordingName = TbName->text();
  r.fileType = types_.at(CbType->currentIndex());
  DialogClose(this, kDialogStart);
}

void FmRec::formUnload() { DialogOnUnload(); }

// Shows the help line for the control under the pointer and then passes the event on, so the
// controls still receive it.
bool FmRec::eventFilter(QObject* watched, QEvent* event) {
  ShowHelpLineOnMouse(watched, event);
  return ZkDialog::eventFilter(watched, event);
}

// The filter sits on the child controls, not on the dialog itself. A move over the bare dialog
// arrives here and clears the line left by the last control.
void FmRec::mouseMoveEvent(QMouseEvent* event) {
  StatClearHelp();
  ZkDialog::mouseMoveEvent(event);
}

}  // namespace zk
