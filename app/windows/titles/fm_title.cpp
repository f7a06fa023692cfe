/*
 * Runs the modal dialog that edits the titles of the active window and shows edits in that window
 * while the dialog is still open. formLoad picks the window and saves its titles, stored template
 * and modified flag, which has to happen before the first edit. A box is applied when the focus
 * leaves it, or by okClicked if it still has the focus, and the boxes are then filled again from
 * what the window holds. Close and Cancel differ in accepted_, by which formUnload either marks a
 * changed window modified or puts the saved state back.
 */
#include "windows/titles/fm_title.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "services/core/texts/lang.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/localize/localize_form.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/whatsthis/help_ids.h"
#include "windows/forms/form_helpers.h"
#include "windows/forms/option_dialog.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/table/window_table.h"
#include "windows/titles/titles_text_ids.h"
#include "windows/titles/typing_limit.h"
#include "windows/titles/window_titles.h"

namespace zk {
namespace {

// What the user may type into the boxes.
constexpr int kWindowTitleLength = 55;
// These limits hold for typing only; a longer title already stored is still shown whole by
// showTitles.
constexpr int kGraphTitleLength = 80;
constexpr int kAxisTitleLength = 40;

QLineEdit* textBox(QWidget* form, const char* name) {
  auto* box = new QLineEdit(form);
  box->setObjectName(name);
  return box;
}

// The & in the caption makes an Alt shortcut that moves the focus to buddy, so the box must exist
// before its label.
QLabel* label(QWidget* form, const char* name, const char* caption, QWidget* buddy) {
  auto* l = new QLabel(QString::fromLatin1(caption), form);
  l->setObjectName(name);
  l->setBuddy(buddy);
  return l;
}

bool hasGraph(int16_t n) { return WindowGraphFace(n) != nullptr; }

TextId captionOf(int16_t n) {
  const TextId id = WindowTitleCaptionTextId(n);
  return id != 0 ? id : titles_text::kForm;
}

// The graph title's words of the kind; a kind that names none takes the
// waveform's.
TextId orWaveform(TextId id, TextId waveform) { return id != 0 ? id : waveform; }

}  // namespace

FmTitle::FmTitle(QWidget* parent)
    : OptionDialog(parent),
      LbGraph(nullptr),
      TbGraph(textBox(this, "TbGraph")),
      LbY(nullptr),
      TbY(textBox(this, "TbY")),
      ChY(new QCheckBox(QStringLiteral("&Vertical:"), this)),
      LbX(nullptr),
      TbX(textBox(this, "TbX")),
      LbWin(nullptr),
      TbWin(textBox(this, "TbWin")),
      BtClose(OptionButton(this, "BtClose", "&Close")),
      BtCancel(OptionButton(this, "BtCancel", "Cancel")),
      BtHelp(OptionButton(this, "BtHelp", "&Help")) {
  setObjectName("FmTitle");
  OptionDialogFrame(this);
  LbGraph = label(this, "LbGraph", "W&aveform Title:", TbGraph);
  LbY = label(this, "LbY", "&Y Axis Title:", TbY);
  LbX = label(this, "LbX", "&X Axis Title:", TbX);
  LbWin = label(this, "LbWin", "&Window Title:", TbWin);
  ChY->setObjectName("ChY");
  ChY->setLayoutDirection(Qt::RightToLeft);
  // Enter in a text box presses this button, which is why okClicked has to deal with a focused
  // box.
  BtClose->setDefault(true);

  auto* fields = new QGridLayout;
  fields->addWidget(LbGraph, 0, 0);
  fields->addWidget(TbGraph, 0, 1, 1, 2);
  fields->addWidget(LbY, 1, 0);
  fields->addWidget(TbY, 1, 1);
  fields->addWidget(ChY, 1, 2);
  fields->addWidget(LbX, 2, 0);
  fields->addWidget(TbX, 2, 1, 1, 2);
  fields->addWidget(LbWin, 3, 0);
  fields->addWidget(TbWin, 3, 1, 1, 2);
  fields->setColumnMinimumWidth(1, 240);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {BtClose, BtCancel, BtHelp}) buttons->addWidget(b);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);
  // The dialog keeps to the size its layout asks for, so it shrinks when formLoad hides the graph
  // controls.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Each pair continues from the end of the one before, so the calls must stay in this order.
  setTabOrder(TbGraph, TbY);
  setTabOrder(TbY, ChY);
  setTabOrder(ChY, TbX);
  setTabOrder(TbX, TbWin);
  setTabOrder(TbWin, BtClose);
  setTabOrder(BtClose, BtCancel);
  setTabOrder(BtCancel, BtHelp);

  // TbWin is missing here because its limit depends on the kind of window, known only in formLoad.
  LimitTyping(TbGraph, kGraphTitleLength);
  LimitTyping(TbY, kAxisTitleLength);
  LimitTyping(TbX, kAxisTitleLength);

  connect(BtClose, &QPushButton::clicked, this, [this] { okClicked(); });
  connect(BtCancel, &QPushButton::clicked, this, [this] { cancelClicked(); });
  connect(BtHelp, &QPushButton::clicked, this,
          [this] { msgBoxHooks().helpShowContext(this, titles_text::kHelpContext); });
  // clicked, unlike toggled, is not sent by setChecked, so filling the check box in formLoad
  // doesn't write to the window.
  connect(ChY, &QCheckBox::clicked, this, [this](bool on) { WindowYTitleVerticalSet(on, window_, true); });
  focusWatch_ = connect(qApp, &QApplication::focusChanged, this,
                        [this](QWidget* old, QWidget* now) { focusChanged(old, now); });
  for (QWidget* w :
       std::initializer_list<QWidget*>{TbGraph, TbY, ChY, TbX, TbWin, BtClose, BtCancel, BtHelp}) {
    // Without tracking, a move with no button pressed sends no MouseMove, and eventFilter could
    // not keep the help line up.
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
}

FmTitle::~FmTitle() {
  // The focus moves while the controls are destroyed, after this form has
  // stopped being one.
  disconnect(focusWatch_);
}

void FmTitle::formLoad() {
  using namespace titles_text;
  window_ = WindowActiveGet();
  const int16_t kind = WindowKindOf(window_);
  const DialogTraits& words = KindTraitsOf(kind).dialog;
  LangLocalizeForm(this, kForm, kForm);
  const std::pair<QWidget*, TextId> controls[] = {
      {BtClose, kClose},
      {BtCancel, kCancel},
      {BtHelp, kHelp},
      {LbWin, kWinLabel},
      {TbWin, kWinBox},
      {LbGraph, orWaveform(words.graphTitleLabel, kGraphLabelWaveform)},
      {TbGraph, orWaveform(words.graphTitleBox, kGraphBoxWaveform)},
      {LbY, kYLabel},
      {TbY, kYBox},
      {ChY, kVertical},
      {LbX, kXLabel},
      {TbX, kXBox},
  };
  for (const auto& [control, id] : controls) {
    LangLocalizeControl(control, id);
    SetWhatsThisHelpId(control, id);
  }
  SetHelpContextId(this, kForm);
  DialogOnLoad(this, false);

  setWindowTitle(LangText(captionOf(window_)));
  // A length of 0 means the kind sets no limit of its own, and 55 applies.
  LimitTyping(TbWin, words.windowTitleLength != 0 ? words.windowTitleLength : kWindowTitleLength);
  const bool graph = hasGraph(window_) || kind == kKindFree;
  for (QWidget* w : std::initializer_list<QWidget*>{LbGraph, TbGraph, LbY, TbY, ChY, LbX, TbX})
    w->setVisible(graph);
  if (hasGraph(window_)) ChY->setChecked(WindowYTitleVerticalGet(window_));

  // Two forms of the window title are kept: saved_ has it as shown, for comparing on close, and
  // savedTemplate_ has the placeholders, for putting back. Restoring from saved_ would turn the
  // default template into fixed text.
  saved_ = readTitles();
  savedTemplate_ = WindowTitleTemplate(window_);
  savedModified_ = WindowIsModified(window_);
  held_ = kEditNone;
  closing_ = false;
  accepted_ = false;
  showTitles();
}

FmTitle::Titles FmTitle::readTitles() const {
  Titles titles;
  titles.graph = WindowGraphTitlesGet(window_);
  titles.window = WindowTitleTemplate(window_);
  // The default template shows as the title it gives.
  if (WindowSlotUsed(window_) && titles.window == WindowDefaultTitle())
    titles.window = WindowTitleText(window_);
  return titles;
}

void FmTitle::showTitles() {
  const Titles titles = readTitles();
  ShowWholeText(TbWin, titles.window);
  ShowWholeText(TbGraph, titles.graph.graph);
  ShowWholeText(TbY, titles.graph.y);
  ShowWholeText(TbX, titles.graph.x);
}

// Null, the buttons and the check box give kEditNone; the check box writes to the window on its
// own click.
FmTitle::Edit FmTitle::editOf(const QWidget* box) const {
  if (box == nullptr) return kEditNone;
  if (box == TbWin) return kEditWindow;
  if (box == TbGraph) return kEditGraph;
  if (box == TbY) return kEditY;
  if (box == TbX) return kEditX;
  return kEditNone;
}

void FmTitle::applyEdit(Edit edit) {
  switch (edit) {
    case kEditWindow:
      WindowTitleSet(TbWin->text(), window_);
      showTitles();
      WindowUpdateCaption(window_);
      return;
    case kEditGraph:
      WindowGraphTitleSet(TbGraph->text(), window_, true);
      break;
    case kEditY:
      WindowYTitleSet(TbY->text(), window_, true);
      break;
    case kEditX:
      WindowXTitleSet(TbX->text(), window_, true);
      break;
    case kEditNone:
      return;
  }
  showTitles();
}

void FmTitle::focusChanged(QWidget* old, QWidget* now) {
  // Focus that leaves the dialog (another program, a message box) or the
  // dialog closing moves nothing between its controls.
  if (closing_ || !isLoaded() || now == nullptr || !isAncestorOf(now)) return;
  // After a switch to another program old is null, so nothing is applied on the way back; the text
  // stays in its box until the focus leaves it for another control.
  const Edit edit = editOf(old);
  if (edit != kEditNone) {
    // On the way to Cancel an edit waits: pressing Cancel must not apply it.
    if (now == BtCancel) {
      held_ = edit;
    } else {
      applyEdit(edit);
    }
  } else if (old == BtCancel && held_ != kEditNone) {
    // Cleared before applying, so a focus change caused by the apply finds nothing held and can't
    // apply it twice.
    const Edit held = held_;
    held_ = kEditNone;
    applyEdit(held);
  }
}

void FmTitle::okClicked() {
  // Enter leaves the focus in the box, so its edit has not been applied yet.
  applyEdit(editOf(focusWidget()));
  // Both flags are set before DialogClose: closing_ keeps focus moves during closing from applying
  // edits, and accepted_ tells formUnload to keep the titles.
  closing_ = true;
  accepted_ = true;
  DialogClose(this, kDialogAccepted);
}

void FmTitle::cancelClicked() {
  // accepted_ stays false, so formUnload undoes what was applied, and an edit still held or in the
  // focused box is dropped.
  closing_ = true;
  DialogClose(this, kDialogCancelled);
}

void FmTitle::restoreSaved() {
  // Titles that differ are set back without drawing, and this remembers that one draw is due at
  // the end: x and vertical changed give two setter calls and a single redraw.
  bool redraw = false;
  if (hasGraph(window_)) {
    const GraphTitles now = WindowGraphTitlesGet(window_);
    const GraphTitles& saved = saved_.graph;
    if (now.x != saved.x) {
      WindowXTitleSet(saved.x, window_, false);
      redraw = true;
    }
    if (now.y != saved.y) {
      WindowYTitleSet(saved.y, window_, false);
      redraw = true;
    }
    if (now.vertical != saved.vertical) {
      WindowYTitleVerticalSet(saved.vertical, window_, false);
      redraw = true;
    }
    if (now.graph != saved.graph) {
      WindowGraphTitleSet(saved.graph, window_, false);
      redraw = true;
    }
    // Setting a title back as text made it the user's; the modes say whose
    // it was.
    WindowTitleModesSet(saved.xMode, saved.yMode, window_);
  }
  // The template goes back as it was stored, placeholders and all, and a
  // cancelled dialog leaves the window as modified as it found it, though a
  // live edit of the window title marked it.
  if (WindowSlotUsed(window_)) {
    if (WindowTitleTemplate(window_) != savedTemplate_) WindowTitleTemplateStore(savedTemplate_, window_);
    if (WindowIsModified(window_) != savedModified_) WindowModifiedSet(savedModified_, window_);
  }
  WindowUpdateCaption(window_);
  if (redraw) WindowRedraw(window_, true);
}

void FmTitle::formUnload() {
  closing_ = true;
  if (accepted_) {
    // The flag is only set here, never cleared, so a window modified before the dialog stays
    // modified.
    if (readTitles() != saved_) WindowModifiedSet(true, window_);
  } else {
    restoreSaved();
  }
  DialogOnUnload();
}

bool FmTitle::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (auto* box = qobject_cast<QLineEdit*>(watched)) FmSelectAllText(box);
  } else if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
    using namespace titles_text;
    if (watched == TbWin)
      StatShowHelpById(kWinHelp);
    else if (watched == TbGraph)
      StatShowHelpById(kGraphHelp);
    else if (watched == TbX)
      StatShowHelpById(kXHelp);
    else if (watched == TbY)
      StatShowHelpById(kYHelp);
    else if (watched == ChY)
      StatShowHelpById(kVerticalHelp);
    else
      ShowCommonButtonHelp(watched, BtClose, BtCancel, BtHelp);
  }
  return ZkDialog::eventFilter(watched, event);
}

void TitlesCmdDialog() {
  // A new form for each call, so no flag or held edit carries over. The status line is cleared
  // after closing because hovering over a control may have left its help there.
  FmTitle form;
  DialogShowModal(&form);
  StatClearMessage();
}

}  // namespace zk
