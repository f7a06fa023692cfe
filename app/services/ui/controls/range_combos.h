// The from and to boxes of a replay range, as the selection dialogs of
// screens, waveforms and replays share them. Entering either box chooses
// the dialog's range option. A text that is no item is refused, with a
// message and the focus back in its box, when an item is picked, when the
// box is left for a control that does not check the boxes itself, and when
// the dialog is confirmed. While the message is pending nothing else is
// checked and nothing is confirmed.
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QObject>
#include <vector>

#include "zktexts.h"

namespace zk {

class RangeCombos : public QObject {
 public:
  // How a dialog's boxes differ.
  struct Rule {
    TextId badItemText = 0;
    QAbstractButton* rangeOption = nullptr;
    // The buttons that check both boxes themselves (confirm) or need no
    // check (Cancel): leaving a box for one of them checks nothing.
    std::vector<const QWidget*> selfChecking;
    // The message ends only once the events of the moment have run, so the
    // click that took the focus away does not count (the dialog refuses
    // presses while `pending()`); otherwise it ends when the box is shown.
    bool endAfterEvents = false;
    // A check box clicked on the way out of a refused box keeps its state.
    bool keepClickedBox = false;
  };

  RangeCombos(QComboBox* from, QComboBox* to, Rule rule);

  bool pending() const { return pending_; }
  // Both boxes hold one of their items; else the message for the first
  // that does not.
  bool confirm();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool check(QComboBox* combo);
  void leave(QComboBox* combo);

  // The box an event's object belongs to, or null. The boxes are destroyed
  // before this object, and their events while they go are no leave.
  QComboBox* boxOf(QObject* watched) const;

  QComboBox* from_;
  QComboBox* to_;
  // The boxes and their lines as objects, compared without calling on a
  // box that is being destroyed.
  QObject* watched_[4];
  Rule rule_;
  bool pending_ = false;
};

}  // namespace zk
