// The dialogs that choose setup memories of the connected instrument: the
// memories to fetch (a grid of boxes for the first-generation P5x, a list of
// the memories that hold a setup for every other model), and the one memory
// the control panel recalls or saves.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <cstdint>
#include <vector>

#include "link/commands/memories/setup_memories.h"
#include "services/ui/dialogs/zk_dialog.h"
#include "setup/data/setup_selection.h"

namespace zk {

// The memories to fetch: the grid (FmSuSelDsp) or, with `listed`, the
// list (FmSuSelDspR3x), which reads the instrument's memories as it opens.
// OK chooses exactly the memories ticked or listed: every other flag of the
// selection is cleared.
class FmSuSelDsp : public ZkDialog {
 public:
  explicit FmSuSelDsp(bool listed, QWidget* parent = nullptr);

  QGroupBox* FrSetups;
  QComboBox* CbSuSel;
  std::array<QCheckBox*, kSetupMemories> ChSetup;
  QPushButton* BtOk;
  QPushButton* BtCancel;
  QPushButton* BtAll;
  QPushButton* BtClear;
  QPushButton* BtHelp;

 protected:
  void formLoad() override;
  void formUnload() override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void updateButtons();
  void accept() override;

  bool listed_;
  int16_t count_ = 0;
  std::vector<SetupMemoryItem> memories_;
};

// The memory to recall (kSetupRecall) or save (kSetupSave): FmSuSel.
class FmSuSel : public ZkDialog {
 public:
  FmSuSel(int16_t action, int16_t memory, QWidget* parent = nullptr);

  QLabel* LxSetup;
  QComboBox* CxSetup;
  QPushButton* BtOk;
  QPushButton* BtCancel;
  QPushButton* BtHelp;

  int16_t memory() const { return memory_; }

 protected:
  void formLoad() override;
  void formUnload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int16_t action_;
  int16_t memory_;
};

// The fetch dialog of the connected model's family; its result.
int16_t SetShowFetchDialog();
// The control panel's memory dialog: the result, and `memory` the memory
// chosen when accepted.
int16_t SetChooseMemory(int16_t action, int16_t& memory);

}  // namespace zk
