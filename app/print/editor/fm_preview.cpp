/*
 * Runs the print preview as a modal dialog around a PreviewPage and a PreviewEditor. Mouse events
 * from the sheet and keys from any control go to the editor, which answers through the PreviewView
 * methods that set checks, edge texts, buttons and pointer. The page layout is the shared state:
 * it holds the items, the two default switches, the window's size and the preview's scale. Loading
 * places the controls before the editor opens, since the sheet's size and scale come from their
 * positions. Print and Close store the layout, while Cancel puts back the two defaults saved at
 * loading.
 */
#include "print/editor/fm_preview.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QWhatsThis>
#include <algorithm>
#include <map>

#include "page/items/page_order.h"
#include "page/metrics/page_metrics.h"
#include "print/dialogs/setup_dialogs.h"
#include "print/job/print_job.h"
#include "print/preview/layout_store.h"
#include "services/core/texts/lang.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/whatsthis/help_ids.h"
#include "windows/forms/option_dialog.h"
#include "windows/lifecycle/busy_scope.h"
#include "windows/lists/fm_win_sel.h"
#include "windows/lists/window_list.h"

namespace zk {
namespace {

// The form's layout in pixels.
constexpr int kGap = 6;          // between controls of a group
constexpr int kColumnRight = 7;  // the column's distance from the right edge
constexpr int kPictureGap = 13;  // between the sheet's area and the column
constexpr int kTop = 12;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 25;
constexpr int kCheckHeight = 20;
constexpr int kLabelWidth = 52;
constexpr int kValueWidth = 76;
// At 96 pixels to the inch, 1440 twips make 15 per pixel, so a width of 800 pixels is kept as
// 12000.
constexpr int kTwips = 15;  // per pixel: the page layout keeps the preview's size in twips
constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;

constexpr TextId kCaption = 14700;
constexpr TextId kHelpContext = 14707;
constexpr TextId kPictureHelpId = 14710;
constexpr TextId kPositionHelp = 14735;

// The caption's id also serves as the control's What's This help id.
struct ControlTexts {
  TextId caption;
  TextId help;  // 0: the common line of the button
};

}  // namespace

// Positions are pixels within the picture box. The editor is null before the form sets it and
// after the form's destructor has begun.
void PreviewPicture::mousePressEvent(QMouseEvent* event) {
  if (editor != nullptr)
    editor->mousePress(event->position().toPoint().x(), event->position().toPoint().y(), event->button());
}

void PreviewPicture::mouseMoveEvent(QMouseEvent* event) {
  if (editor != nullptr)
    editor->mouseMove(event->position().toPoint().x(), event->position().toPoint().y(), event->buttons());
}

// Only the left button ends an action; the editor does not hear of other releases.
void PreviewPicture::mouseReleaseEvent(QMouseEvent* event) {
  if (editor != nullptr && event->button() == Qt::LeftButton) editor->mouseRelease();
}

FmPreview::FmPreview(QWidget* parent) : ZkDialog(parent) {
  setObjectName(QStringLiteral("FmPreview"));
  setMouseTracking(true);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                 Qt::WindowCloseButtonHint);
  PbPreview = new PreviewPicture(this);
  PbPreview->setObjectName(QStringLiteral("PbPreview"));
  BtPrint = OptionButton(this, "BtPrint", "");
  BtSetup = OptionButton(this, "BtSetup", "");
  BtClose = OptionButton(this, "BtClose", "");
  BtCancel = OptionButton(this, "BtCancel", "");
  BtDflt = OptionButton(this, "BtDflt", "");
  ChOutline = new QCheckBox(this);
  ChOutline->setObjectName(QStringLiteral("ChOutline"));
  ChTitle = new QCheckBox(this);
  ChTitle->setObjectName(QStringLiteral("ChTitle"));
  BtAdd = OptionButton(this, "BtAdd", "");
  BtDel = OptionButton(this, "BtDel", "");
  BtWhatsThis = OptionButton(this, "BtWhatsThis", "");
  BtWhatsThis->setIcon(style()->standardIcon(QStyle::SP_TitleBarContextHelpButton));
  BtHelp = OptionButton(this, "BtHelp", "");
  FrPos = new QGroupBox(this);
  FrPos->setObjectName(QStringLiteral("FrPos"));
  for (int i = 0; i < 4; ++i) {
    LbPos[static_cast<size_t>(i)] = new QLabel(FrPos);
    LbPosVal[static_cast<size_t>(i)] = new QLabel(FrPos);
    LbPosVal[static_cast<size_t>(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }

  // The editor keeps working on this page, so the page is made first. As members they are
  // destroyed in the reverse order, the editor before its page.
  page_ = std::make_unique<PreviewPage>(*PbPreview);
  editor_ = std::make_unique<PreviewEditor>(*page_, *this);
  PbPreview->editor = editor_.get();

  connect(BtPrint, &QPushButton::clicked, this, [this] { printClicked(); });
  connect(BtSetup, &QPushButton::clicked, this, [this] { setupClicked(); });
  connect(BtClose, &QPushButton::clicked, this, [this] { closeClicked(); });
  connect(BtCancel, &QPushButton::clicked, this, [this] { cancelClicked(); });
  connect(BtDflt, &QPushButton::clicked, this, [this] {
    editor_->autoArrange();
    editor_->updateControls();
  });
  connect(BtAdd, &QPushButton::clicked, this, [this] {
    editor_->insertWindows();
    editor_->updateControls();
  });
  connect(BtDel, &QPushButton::clicked, this, [this] {
    editor_->deleteItem();
    editor_->updateControls();
  });
  // toggled also fires when code changes a check, so setChecks can call back into setBorder and
  // setTitle.
  connect(ChOutline, &QCheckBox::toggled, this, [this](bool on) { editor_->setBorder(on); });
  connect(ChTitle, &QCheckBox::toggled, this, [this](bool on) { editor_->setTitle(on); });
  connect(BtWhatsThis, &QPushButton::clicked, this, [] { QWhatsThis::enterWhatsThisMode(); });
  connect(BtHelp, &QPushButton::clicked, this, [this] { msgBoxHooks().helpShowContext(this, kHelpContext); });
}

// The picture box is a child widget, deleted only by the base class after editor_ is gone;
// clearing the pointer keeps a late mouse event from reaching a dead editor.
FmPreview::~FmPreview() { PbPreview->editor = nullptr; }

void FmPreview::formLoad() {
  DialogOnLoad(this, false);
  PageLayout& layout = pageLayout();
  // Kept for Cancel, and read before the editor opens or a check can change them.
  savedBorder_ = layout.defaultBorder;
  savedTitle_ = layout.defaultTitle;
  setWindowTitle(LangText(kCaption));
  const std::map<QWidget*, ControlTexts> texts = {
      {BtPrint, {14711, 14712}},     {BtSetup, {14713, 14714}}, {BtClose, {14703, 0}},
      {BtCancel, {14702, 0}},        {BtDflt, {14715, 14716}},  {ChOutline, {14717, 14718}},
      {ChTitle, {14719, 14720}},     {BtAdd, {14721, 14722}},   {BtDel, {14723, 14724}},
      {BtWhatsThis, {14725, 14726}}, {BtHelp, {14705, 0}}};
  for (const auto& [widget, t] : texts) {
    // The What's This button shows only its icon, so it gets no caption, but it does get the help
    // id and the status line.
    if (auto* button = qobject_cast<QAbstractButton*>(widget); button != nullptr && widget != BtWhatsThis)
      button->setText(LangText(t.caption));
    SetWhatsThisHelpId(widget, t.caption);
    if (t.help != 0) widget->setStatusTip(LangText(t.help));
  }
  SetWhatsThisHelpId(this, kCaption);
  SetWhatsThisHelpId(PbPreview, kPictureHelpId);
  FrPos->setTitle(LangText(14730));
  FrPos->setStatusTip(LangText(kPositionHelp));
  SetWhatsThisHelpId(FrPos, 14730);
  for (int i = 0; i < 4; ++i) {
    const auto k = static_cast<size_t>(i);
    LbPos[k]->setText(LangText(static_cast<TextId>(14731 + i)));
    for (QLabel* label : {LbPos[k], LbPosVal[k]}) {
      label->setStatusTip(LangText(static_cast<TextId>(14736 + i)));
      SetWhatsThisHelpId(label, 14731 + i);
    }
  }
  // The search includes nested widgets, so the labels inside the frame are filtered too. It has to
  // run after all controls exist.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);

  // The sheet must have its size and scale before the editor opens on it.
  layoutForm(true);
  editor_->open();
}

void FmPreview::formUnload() { DialogOnUnload(); }

// Places everything from the window's current size and records that size in the page layout. With
// first set, it begins by restoring the stored size and maximized state.
void FmPreview::layoutForm(bool first) {
  // resize below can raise a resize event at once; the flag stops resizeEvent from starting a
  // second layout inside this one.
  inLayout_ = true;
  PageLayout& layout = pageLayout();
  if (first) {
    if (layout.previewWidth > 0 && layout.previewHeight > 0) {
      resize(static_cast<int>(layout.previewWidth / kTwips), static_cast<int>(layout.previewHeight / kTwips));
    } else {
      resize(kDefaultWidth, kDefaultHeight);
    }
    if (layout.previewMaximized) setWindowState(windowState() | Qt::WindowMaximized);
  }
  const int x = width() - kColumnRight - kButtonWidth;
  std::vector<std::pair<QWidget*, int>> column = {
      {BtPrint, kButtonHeight},     {BtSetup, kButtonHeight}, {BtClose, kButtonHeight},
      {BtCancel, kButtonHeight},    {BtDflt, kButtonHeight},  {ChOutline, kCheckHeight},
      {ChTitle, kCheckHeight},      {BtAdd, kButtonHeight},   {BtDel, kButtonHeight},
      {BtWhatsThis, kButtonHeight}, {BtHelp, kButtonHeight}};
  int heights = 0;
  for (const auto& c : column) heights += c.second;
  // Eleven controls have ten gaps: seven fixed ones and three that share the spare height. At 600
  // pixels the controls take 265, so 600 - 24 - 265 - 42 leaves 269 and each group gap is 89. In a
  // low window the group gaps shrink to kGap, and the column may then run past the bottom edge.
  const int spare = height() - 2 * kTop - heights - 7 * kGap;
  const int group = std::max(spare / 3, kGap);
  int y = kTop;
  for (size_t k = 0; k < column.size(); ++k) {
    column[k].first->setGeometry(x, y, kButtonWidth, column[k].second);
    // The groups end after Cancel, after the title switch and after Delete.
    const bool groupEnds = k == 3 || k == 6 || k == 8;
    y += column[k].second + (groupEnds ? group : kGap);
  }
  const int frameWidth = 4 * (kLabelWidth + kValueWidth) + 2 * kGap;
  const int frameHeight = 40;
  // Aligns the frame's lower edge with the Help button's; bottom() is the last row inside a
  // rectangle, hence the 1.
  const int frameTop = BtHelp->geometry().bottom() + 1 - frameHeight;
  FrPos->setGeometry(std::max((x - frameWidth) / 2, 0), frameTop, frameWidth, frameHeight);
  for (int i = 0; i < 4; ++i) {
    const auto k = static_cast<size_t>(i);
    const int left = kGap + i * (kLabelWidth + kValueWidth);
    LbPos[k]->setGeometry(left, 16, kLabelWidth, 18);
    LbPosVal[k]->setGeometry(left + kLabelWidth, 16, kValueWidth - 4, 18);
  }
  placePicture();
  // A maximized size is not recorded, so the next preview still knows the normal size to return
  // to.
  if (!isMaximized()) {
    layout.previewWidth = static_cast<float>(width() * kTwips);
    layout.previewHeight = static_cast<float>(height() * kTwips);
  }
  layout.previewMaximized = isMaximized();
  inLayout_ = false;
}

// Fits the largest sheet of the paper's proportions into the free area and centres it. It reads
// the positions of the Print button and the frame, so both must be placed first.
void FmPreview::placePicture() {
  PageLayout& layout = pageLayout();
  const double w = PrintPageSize(Axis::kAcross);
  const double h = PrintPageSize(Axis::kDown);
  // A window too small for a sheet still keeps one of a few pixels.
  const double aw = std::max(BtPrint->x() - kPictureGap, 8);
  const double ah = std::max(FrPos->y() - 2 * BtPrint->y(), 8);
  int pw = 0;
  int ph = 0;
  // The side with fewer pixels per inch sets the limit. In an 800 x 600 window the area is 680 x
  // 522; Letter paper gets 80 pixels per inch across but about 47 down, so the sheet is 522 high
  // and 403 wide.
  if (ah / h >= aw / w) {
    pw = static_cast<int>(aw);
    ph = static_cast<int>(h * aw / w);
  } else {
    ph = static_cast<int>(ah);
    pw = static_cast<int>(w * ah / h);
  }
  PbPreview->setGeometry(static_cast<int>((aw - pw) / 2) + kColumnRight,
                         static_cast<int>((ah - ph) / 2) + BtPrint->y(), pw, ph);
  // The scale is the sheet's width in twips over the paper's, at 1440 to the inch: 403 pixels for
  // 8.5 inches give about 0.49.
  layout.previewScale = static_cast<float>(pw * kTwips / w / 1440.0);
  page_->clearPage();
}

void FmPreview::resizeEvent(QResizeEvent* event) {
  ZkDialog::resizeEvent(event);
  // Events from layoutForm itself, or from before the form is loaded, are left out.
  if (inLayout_ || !isLoaded()) return;
  layoutForm(false);
  // The sheet's pixel size has changed, so the items are converted again before they are drawn.
  page_->itemsToPixels();
  page_->redrawAll();
}

void FmPreview::mouseMoveEvent(QMouseEvent* event) {
  // Over the form itself no control's help line stands.
  StatClearHelp();
  ZkDialog::mouseMoveEvent(event);
}

// Stores the layout as Close does, but the preview stays open after the job.
void FmPreview::printClicked() {
  PrevStoreLayout(pageLayout(), page_->size());
  PrintCommand(PrintMode::kPreviewItems);
  // The job placed its own items; show them where they now are.
  PageLayout& layout = pageLayout();
  // The earlier selection may no longer name an item after the job; the top item then takes its
  // place.
  if (!layout.validItem(layout.selected)) layout.selected = PrintTopItem(layout);
  page_->itemsToPixels();
  page_->redrawAll();
  editor_->updateControls();
}

// The dialog's result is not looked at: sheet and items are refitted after Cancel too. The sheet
// comes first, because the items are fitted to it.
void FmPreview::setupClicked() {
  PgSetupDialog(this);
  placePicture();
  editor_->refitAll();
  editor_->updateControls();
}

void FmPreview::closeClicked() {
  PrevStoreLayout(pageLayout(), page_->size());
  DialogClose(this, kDialogAccepted);
}

// Only the two default switches are put back here; margins or paper changed through Page Setup
// stay changed.
void FmPreview::cancelClicked() {
  pageLayout().defaultBorder = savedBorder_;
  pageLayout().defaultTitle = savedTitle_;
  DialogClose(this, kDialogCancelled);
}

// A key that a child's filter passed on and the child ignored arrives here, so the editor can be
// asked about it a second time.
void FmPreview::keyPressEvent(QKeyEvent* event) {
  if (!editor_->keyPress(event->key(), event->modifiers())) ZkDialog::keyPressEvent(event);
}

void FmPreview::keyReleaseEvent(QKeyEvent* event) {
  editor_->keyRelease(event->key());
  ZkDialog::keyReleaseEvent(event);
}

// Keys go to the control with the focus, so the editor is offered them here first. A press it
// takes stops there and cannot also work the control; releases always travel on.
bool FmPreview::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (editor_->keyPress(key->key(), key->modifiers())) return true;
      break;
    }
    case QEvent::KeyRelease:
      editor_->keyRelease(static_cast<QKeyEvent*>(event)->key());
      break;
    case QEvent::Enter:
      if (auto* w = qobject_cast<QWidget*>(watched); w != nullptr && !w->statusTip().isEmpty()) {
        StatShowHelp(w->statusTip());
      } else {
        // Close, Cancel and Help have no status line of their own and get the common one.
        ShowCommonButtonHelp(watched, BtClose, BtCancel, BtHelp);
      }
      break;
    default:
      break;
  }
  return ZkDialog::eventFilter(watched, event);
}

void FmPreview::setChecks(bool border, bool title) {
  ChOutline->setChecked(border);
  ChTitle->setChecked(title);
}

void FmPreview::setPositions(const std::array<QString, 4>& texts) {
  for (size_t k = 0; k < 4; ++k)
    if (LbPosVal[k]->text() != texts[k]) LbPosVal[k]->setText(texts[k]);
}

void FmPreview::setEditButtons(bool enabled) {
  BtDel->setEnabled(enabled);
  BtDflt->setEnabled(enabled);
}

void FmPreview::setPointer(Qt::CursorShape shape) { PbPreview->setCursor(shape); }

void FmPreview::focusHelp() { BtHelp->setFocus(); }

void FmPreview::focusPrint() { BtPrint->setFocus(); }

// Uses the same coordinates as the mouse events; outside the sheet they can be negative or beyond
// its size.
QPoint FmPreview::pointerPosition() { return PbPreview->mapFromGlobal(QCursor::pos()); }

// The shared window list carries both the offer and the answer: it is filled before the form is
// made and read again after OK. Anything but OK gives an empty result.
std::vector<int16_t> FmPreview::chooseWindows(const std::vector<int16_t>& windows, int16_t preselected) {
  WindowList& list = windowList();
  list.clear();
  for (const int16_t w : windows) list.append(w);
  list.purpose = kListInsert;
  list.preselect = preselected;
  FmWinSel form(this);
  std::vector<int16_t> chosen;
  if (DialogShowModal(&form) != kDialogAccepted) return chosen;
  for (int i = 0; i < windowList().count; ++i) chosen.push_back(windowList().at(i));
  return chosen;
}

void PrevPreviewCommand() {
  BusyScope busy;
  // Without a usable printer no form is made, as the sheet's measures come from the printer.
  if (!PrintCheckPrinter()) return;
  FmPreview form;
  DialogShowModal(&form);
}

}  // namespace zk
