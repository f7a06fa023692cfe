/*
 * Lets the user pick from the shared window list and writes the pick back into it. Loading reads
 * the purpose and preselection, fills one of two list widgets and then empties the shared list, so
 * that it stays empty until OK appends the chosen numbers. The enabled state of the buttons
 * follows the selection, and the OK button's state in turn decides whether accepting does
 * anything. An event filter on the controls supplies the hover help and the Insert key.
 */
#include "windows/lists/fm_win_sel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "services/core/texts/lang.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/localize/localize_form.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/whatsthis/help_ids.h"
#include "windows/forms/option_dialog.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/lists/lists_text_ids.h"
#include "windows/lists/window_list.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

// The item data under this role is the window's number; OK reads it back from there, as neither
// row nor caption gives it.
constexpr int kWindowRole = Qt::UserRole;

// The offset of each purpose's OK texts and help ids; any other purpose
// chooses several windows with the plain texts.
int offsetOf(int16_t purpose) {
  // The result is added to the OK button's text id, its hover help id and the form's help id. For
  // saving, 60 makes these 15761, 15775 and 15760.
  switch (purpose) {
    case kListPrint:
      return 40;
    case kListSave:
      return 60;
    case kListInsert:
      return 20;
    case kListCopy:
      return 80;
    default:
      return 0;
  }
}

}  // namespace

// Both lists are made here because the purpose, which decides between them, is read only when the
// form loads.
FmWinSel::FmWinSel(QWidget* parent)
    : OptionDialog(parent),
      LxWin{new QListWidget(this), new QListWidget(this)},
      BtOk(OptionButton(this, "BtOk", "&OK")),
      BtCancel(OptionButton(this, "BtCancel", "Cancel")),
      BtAll(OptionButton(this, "BtAll", "&All")),
      BtClear(OptionButton(this, "BtClear", "C&lear")),
      BtHelp(OptionButton(this, "BtHelp", "&Help")) {
  setObjectName("FmWinSel");
  OptionDialogFrame(this);
  LxWin[0]->setObjectName("LxWin0");
  LxWin[0]->setSelectionMode(QAbstractItemView::ExtendedSelection);
  LxWin[1]->setObjectName("LxWin1");
  LxWin[1]->setSelectionMode(QAbstractItemView::SingleSelection);
  BtOk->setDefault(true);

  auto* lists = new QVBoxLayout;
  for (QListWidget* l : LxWin) {
    l->setMinimumSize(260, 160);
    lists->addWidget(l);
  }
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {BtOk, BtCancel, BtAll, BtClear}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(BtHelp);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(lists);
  layout->addLayout(buttons);
  // The dialog is held at its layout's size hint, so it closes up around the one list left when
  // formLoad hides the other.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  for (QListWidget* l : LxWin) {
    // Filling the list changes the selection item by item; loading_ mutes those signals, and
    // formLoad updates the buttons once at its end.
    connect(l, &QListWidget::itemSelectionChanged, this, [this] {
      if (!loading_) updateButtons();
    });
    connect(l, &QListWidget::itemDoubleClicked, this, [this] {
      // Done first because okClicked goes by whether BtOk is enabled.
      updateButtons();
      okClicked();
    });
  }
  connect(BtOk, &QPushButton::clicked, this, [this] { okClicked(); });
  connect(BtCancel, &QPushButton::clicked, this, [this] { cancelClicked(); });
  connect(BtAll, &QPushButton::clicked, this, [this] { selectAll(true); });
  connect(BtClear, &QPushButton::clicked, this, [this] { selectAll(false); });
  connect(BtHelp, &QPushButton::clicked, this,
          [this] { msgBoxHooks().helpShowContext(this, lists_text::kHelpContext); });
  for (QWidget* w :
       std::initializer_list<QWidget*>{LxWin[0], LxWin[1], BtOk, BtCancel, BtAll, BtClear, BtHelp}) {
    // Without tracking, Qt sends mouse moves only while a button is held, and the filter's hover
    // help relies on them.
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
}

QListWidget* FmWinSel::list() const { return LxWin[single_ ? 1 : 0]; }

void FmWinSel::formLoad() {
  using namespace lists_text;
  loading_ = true;
  WindowList& windows = windowList();
  // Set before the first call of list(), which picks the widget by it.
  single_ = windows.purpose == kListCopy;
  offset_ = offsetOf(windows.purpose);
  LangLocalizeForm(this, kForm, kForm);
  const std::pair<QWidget*, TextId> controls[] = {
      {BtOk, kOk + offset_}, {BtCancel, kCancel}, {BtAll, kAll}, {BtClear, kClear}, {BtHelp, kHelp},
  };
  for (const auto& [control, id] : controls) {
    LangLocalizeControl(control, id);
    SetWhatsThisHelpId(control, id);
  }
  for (QListWidget* l : LxWin) {
    LangLocalizeControl(l, kList);
    SetWhatsThisHelpId(l, kListHelp);
  }
  SetHelpContextId(this, kForm + offset_);
  DialogOnLoad(this, false);
  setWindowTitle(LangText(kForm));

  QListWidget* shown = list();
  LxWin[single_ ? 0 : 1]->hide();
  shown->show();
  BtAll->setVisible(!single_);
  BtClear->setVisible(!single_);

  // Active (0) becomes a real window number here, while modified (-1) stays and equals no window.
  // So with windows 2 and 4 modified both get selected, but no item becomes current in the loop.
  const int16_t preselect = windows.preselect == kPreselectActive ? WindowActiveGet() : windows.preselect;
  shown->clear();
  QListWidgetItem* current = nullptr;
  for (int i = 0; i < windows.count; ++i) {
    const int16_t n = windows.at(i);
    auto* item = new QListWidgetItem(WindowCaptionGet(n), shown);
    item->setData(kWindowRole, n);
    if (n == preselect || (preselect == kPreselectModified && WindowIsModified(n))) item->setSelected(true);
    if (n == preselect) current = item;
  }
  // The first row stands in when no item matched; on an empty list item(0) is null, hence the test
  // that follows.
  if (current == nullptr) current = shown->item(0);
  // Making an item current must not change what is selected.
  if (current != nullptr)
    shown->selectionModel()->setCurrentIndex(shown->indexFromItem(current), QItemSelectionModel::NoUpdate);
  // The list is written again on OK.
  windows.clear();
  updateButtons();
  loading_ = false;
}

// With two of three rows selected all three buttons are enabled; with all three selected All goes
// off. An empty list disables them all, since 0 < 0 is false.
void FmWinSel::updateButtons() {
  const QListWidget* shown = list();
  const int selected = static_cast<int>(shown->selectedItems().size());
  BtOk->setEnabled(selected > 0);
  BtClear->setEnabled(selected > 0);
  BtAll->setEnabled(selected < shown->count());
}

void FmWinSel::selectAll(bool selected) {
  QListWidget* shown = list();
  if (selected) {
    shown->selectAll();
  } else {
    shown->clearSelection();
  }
  updateButtons();
}

void FmWinSel::okClicked() {
  // A double click on an empty list, or OK with nothing chosen, chooses
  // nothing.
  if (!BtOk->isEnabled()) return;
  WindowList& windows = windowList();
  windows.clear();
  const QListWidget* shown = list();
  // Walking the rows, not the selection, keeps the numbers in list order whatever order they were
  // clicked in.
  for (int row = 0; row < shown->count(); ++row) {
    const QListWidgetItem* item = shown->item(row);
    if (item->isSelected()) windows.append(static_cast<int16_t>(item->data(kWindowRole).toInt()));
  }
  DialogClose(this, kDialogAccepted);
}

void FmWinSel::cancelClicked() {
  windowList().clear();
  DialogClose(this, kDialogCancelled);
}

bool FmWinSel::eventFilter(QObject* watched, QEvent* event) {
  using namespace lists_text;
  if (event->type() == QEvent::KeyPress) {
    // Insert chooses at once when inserting into the preview.
    const auto* key = static_cast<QKeyEvent*>(event);
    // The key is used up even when nothing is selected and okClicked returns without closing.
    if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier &&
        windowList().purpose == kListInsert) {
      okClicked();
      return true;
    }
  } else if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
    if (watched == BtAll)
      StatShowHelpById(kAllHelp);
    else if (watched == BtClear)
      StatShowHelpById(kClearHelp);
    else if (watched == LxWin[0] || watched == LxWin[1])
      StatShowHelpById(kListHelp);
    else if (watched == BtOk)
      StatShowHelpById(kOkHelp + offset_);
    else
      ShowCommonButtonHelp(watched, nullptr, BtCancel, BtHelp);
  }
  // Hover events are passed on too, so showing help takes nothing away from the controls.
  return ZkDialog::eventFilter(watched, event);
}

}  // namespace zk
