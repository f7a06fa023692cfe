/*
 * Offers the waveforms of the instrument in a combo box and records the one chosen, or all of
 * them. formLoad probes the sources, keeps the answer in available_ and derives items_ and the
 * combo's entries from it in the same order. startClicked finds the item by the combo's position
 * and writes the choice with the same available_, so the instrument is not asked a second time.
 */
#include "waveform/selection/fm_wv_sel_m41.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "link/comm/link_state.h"
#include "link/commands/waveform/waveform_commands.h"
#include "services/core/binding/zkbase_exports.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/localize/localize_form.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/whatsthis/help_ids.h"
#include "waveform/selection/selection_text_ids.h"
#include "windows/forms/option_dialog.h"

namespace zk {

using namespace selection_text;

std::array<bool, 4> WavProbeSources() {
  std::array<bool, 4> available{};
  // The four queries share one block, so it is freed once after the loop; a block still 0 needs no
  // freeing.
  uint32_t block = 0;
  for (std::size_t s = 0; s < available.size(); ++s) {
    int16_t extra = 0;
    // Only a nonzero result counts; extra and the content of the block are not used.
    available[s] = InstrQueryWaveform(static_cast<int16_t>(s), block, extra) != 0;
  }
  if (block != 0) libzkbase::MemFree(block);
  return available;
}

FmWvSelM41::FmWvSelM41(QWidget* parent)
    : OptionDialog(parent),
      LbWvSel(new QLabel(QStringLiteral("Select waveform(s)."), this)),
      CbWvSel(new QComboBox(this)),
      BtOk(OptionButton(this, "BtOk", "&Start")),
      BtCancel(OptionButton(this, "BtCancel", "Cancel")),
      BtHelp(OptionButton(this, "BtHelp", "&Help")) {
  setObjectName("FmWvSelM41");
  OptionDialogFrame(this);
  setMouseTracking(true);
  LbWvSel->setObjectName("LbWvSel");
  CbWvSel->setObjectName("CbWvSel");
  BtOk->setDefault(true);
  auto* left = new QVBoxLayout;
  left->addWidget(LbWvSel);
  left->addWidget(CbWvSel);
  left->addStretch();
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {BtOk, BtCancel, BtHelp}) buttons->addWidget(b);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(BtOk, &QPushButton::clicked, this, [this] { startClicked(); });
  connect(BtCancel, &QPushButton::clicked, this, [this] { DialogClose(this, kDialogCancelled); });
  connect(BtHelp, &QPushButton::clicked, this,
          [this] { msgBoxHooks().helpShowContext(this, kSelM41HelpTopic); });
  // Only the buttons get the filter, so the label and the combo show no help line from here.
  for (QWidget* w : std::initializer_list<QWidget*>{BtOk, BtCancel, BtHelp}) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
}

void FmWvSelM41::formLoad() {
  LangLocalizeForm(this, kSelM41Placement, kSelCaption);
  SetHelpContextId(this, kSelM41HelpContext);
  const std::pair<QWidget*, TextId> controls[] = {
      {LbWvSel, kSelM41Label}, {BtOk, kSelStart}, {BtCancel, kSelCancel}, {BtHelp, kSelHelp}};
  for (const auto& [control, id] : controls) {
    LangLocalizeControl(control, id);
    SetWhatsThisHelpId(control, id);
  }
  available_ = WavProbeSources();
  items_ = WavSelM41Items(linkState().model, available_);
  // A combo position must equal the index in items_, because startClicked looks the item up by it.
  // With sources 1 and 3 available, positions 0, 1 and 2 stand for all waveforms, source 1 and
  // source 3.
  for (const WvSelItem& item : items_) CbWvSel->addItem(item.text);
  CbWvSel->setCurrentIndex(0);
  OptionDialogRoomForTitle(this, CbWvSel);
  DialogOnLoad(this, false);
}

void FmWvSelM41::startClicked() {
  const int position = CbWvSel->currentIndex();
  // currentIndex() is -1 with no entry chosen; the dialog then stays open and nothing is written.
  if (position < 0 || position >= static_cast<int>(items_.size())) return;
  // available_ matters for the item with all waveforms, which selects just the sources that
  // answered.
  WavSelWriteM41(wavSources(), items_[static_cast<std::size_t>(position)], available_);
  DialogClose(this, kDialogAccepted);
}

bool FmWvSelM41::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
    if (watched == BtOk) {
      StatShowHelpById(kSelM41StartHelp);
    } else {
      ShowCommonButtonHelp(watched, nullptr, BtCancel, BtHelp);
    }
  }
  return ZkDialog::eventFilter(watched, event);
}

}  // namespace zk
