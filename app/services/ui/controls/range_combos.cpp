/*
 * Checks that two editable combo boxes show one of their items, by watching the focus events of
 * each box and its line edit. Picking an item, leaving a box and confirming all end in check,
 * which shows the message and sends the focus back. pending_ spans that time, so events caused by
 * the message start no second check.
 */
#include "services/ui/controls/range_combos.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>

#include "services/ui/controls/check_state.h"
#include "services/ui/controls/position_combo.h"
#include "services/ui/msgbox/message_box.h"

namespace zk {

// The dialog window becomes the parent and deletes this object. The from box must already sit in
// its dialog, as window() of a parentless box is the box itself.
RangeCombos::RangeCombos(QComboBox* from, QComboBox* to, Rule rule)
    : QObject(from->window()),
      from_(from),
      to_(to),
      watched_{from, from->lineEdit(), to, to->lineEdit()},
      rule_(std::move(rule)) {
  for (QComboBox* combo : {from_, to_}) {
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->installEventFilter(this);
    combo->lineEdit()->installEventFilter(this);
    connect(combo, &QComboBox::activated, this, [this, combo] { check(combo); });
  }
}

QComboBox* RangeCombos::boxOf(QObject* watched) const {
  QObject* box = watched == watched_[0] || watched == watched_[1]   ? watched_[0]
                 : watched == watched_[2] || watched == watched_[3] ? watched_[2]
                                                                    : nullptr;
  // A box whose own destructor has run is no longer a combo box.
  return box != nullptr ? qobject_cast<QComboBox*>(box) : nullptr;
}

bool RangeCombos::confirm() {
  if (pending_) return false;
  // Stops at the first bad box, so one confirm shows at most one message.
  return check(from_) && check(to_);
}

bool RangeCombos::check(QComboBox* combo) {
  // True here means "no new refusal", so leave does not restore a check box; confirm tests
  // pending_ itself for that reason.
  if (pending_) return true;
  if (SequenceComboMatch(*combo)) return true;
  // Set before the message, since a focus change while it shows would otherwise check the same
  // text again.
  pending_ = true;
  MsgShowById(rule_.badItemText);
  if (rule_.endAfterEvents) {
    // With the combo as context, the call is dropped if the box is destroyed first.
    QTimer::singleShot(0, combo, [this, combo] {
      pending_ = false;
      combo->setFocus(Qt::OtherFocusReason);
    });
  } else {
    // Events queued during the message run while pending_ is still true, so their focus changes
    // check nothing.
    QApplication::processEvents();
    pending_ = false;
    combo->setFocus();
  }
  return false;
}

void RangeCombos::leave(QComboBox* combo) {
  // Only a move to another control of the same visible form is a leave:
  // switching windows or closing the form checks nothing.
  QWidget* next = QApplication::focusWidget();
  const QWidget* form = combo->window();
  if (next == nullptr || next == combo || next == combo->lineEdit() || !form->isVisible() ||
      !form->isAncestorOf(next))
    return;
  if (std::find(rule_.selfChecking.begin(), rule_.selfChecking.end(), next) != rule_.selfChecking.end())
    return;
  auto* box = rule_.keepClickedBox ? qobject_cast<QCheckBox*>(next) : nullptr;
  // The focus moves on the mouse press, before the click toggles the box, so this is the state to
  // keep.
  const bool was = box != nullptr && box->isChecked();
  if (!check(combo) && box != nullptr) {
    GeneralSetCheck(*box, was);
    // Restored a second time from the event loop, because the click still under way can toggle the
    // box after this returns.
    QTimer::singleShot(0, box, [box, was] { GeneralSetCheck(*box, was); });
  }
}

bool RangeCombos::eventFilter(QObject* watched, QEvent* event) {
  const bool focusIn = event->type() == QEvent::FocusIn;
  if (focusIn || event->type() == QEvent::FocusOut) {
    if (QComboBox* box = boxOf(watched)) {
      if (!focusIn) {
        leave(box);
      } else if (rule_.rangeOption != nullptr) {
        GeneralSetCheck(*rule_.rangeOption, true);
      }
    }
  }
  // Focus events are only observed; the box still gets them.
  return QObject::eventFilter(watched, event);
}

}  // namespace zk
