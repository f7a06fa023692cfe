#include "waveform/selection/fm_wv_sel_r3x.h"

#include <QVBoxLayout>

#include "link/commands/status/status_commands.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/localize/localize_form.h"
#include "services/ui/whatsthis/help_ids.h"
#include "waveform/selection/selection_text_ids.h"

namespace zk {

using namespace selection_text;

FmWvSelR3x::FmWvSelR3x(bool multiple, QWidget* parent)
    : FmWvSelInputs("FmWvSelR3x", multiple, parent), CbWvSel(new QComboBox(FrInputs)) {
  CbWvSel->setObjectName("CbWvSel");
  auto* inputs = new QVBoxLayout(FrInputs);
  inputs->addWidget(OpRange[kRangeLive]);
  inputs->addWidget(CbWvSel);
  for (QCheckBox* box : ChChannel) inputs->addWidget(box);
  layOut({});
}

void FmWvSelR3x::formLoad() {
  loadShared(kRangeLive);
  LangLocalizeControl(OpRange[kRangeLive], kSelWaveforms);
  SetWhatsThisHelpId(OpRange[kRangeLive], kSelWaveforms);
  int selected = 0;
  items_ = WavSelR3xItems(SetListMemoryNames(0, kWvLastMemory), selected);
  for (const WvSelItem& item : items_) CbWvSel->addItem(item.text);
  CbWvSel->setCurrentIndex(selected);
  updateEnabling();
  DialogOnLoad(this, false);
}

WvSelEnabling FmWvSelR3x::enabling(const WvSelBoxes& boxes) const {
  return WavSelEnablingR3x(boxes, multiple_);
}

void FmWvSelR3x::startClicked() {
  const int position = CbWvSel->currentIndex();
  if (position < 0 || position >= static_cast<int>(items_.size())) return;
  const int16_t memory = items_[static_cast<std::size_t>(position)].code;
  const WvSelBoxes b = boxes();
  const WvSelEnabling e = enabling(b);
  WvSelection& selection = wavSources();
  if (memory == kWvAllMemories) wavMemoryList() = WavSelMemoryList(items_);
  for (std::size_t i = 0; i < 2; ++i) {
    WvSource& s = selection[i];
    bool recalled = true;
    // The memory is recalled once for each input; an input whose recall
    // fails is not read, though memory 0 counts as recalled either way.
    if (memory != kWvAllMemories) recalled = InstrRecallSetup(memory, false) == kLinkOk || memory == 0;
    s.selected = recalled && b.option == kRangeLive && e.liveBoxes && b.live[i];
    // Both inputs carry the choice, so that all memories are read in turn
    // whichever input is ticked, and trend plots alone never run the list.
    s.rangeOption = b.option != kRangeLive     ? b.option
                    : memory == kWvAllMemories ? kRangeMemoryList
                                               : kRangeLive;
    if (b.option == kRangeLive) s.replayFrom = s.replayTo = 0;
  }
  WavSelWriteTrendPlots(selection, b, e);
  DialogClose(this, kDialogAccepted);
}

}  // namespace zk
