/*
 * Lets the user set the scales, bar type, range and fundamental of the active spectrum window,
 * with each accepted entry applied at once. Option clicks go straight to the setters; a text box
 * is validated when the focus leaves it or when Close is clicked. After a change the affected
 * boxes are filled again from the window's records, which remain the source of what is shown.
 * While a message is up, busy_ holds back further validation and clicks. Cancel puts back the
 * saved scale kinds, type, ranges and fundamental through the same setters.
 */
#include "spectrum/dialogs/fm_sp_scale.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>

#include "services/core/texts/lang.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/localize/localize_form.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/whatsthis/help_ids.h"
#include "spectrum/axes/spectrum_scale_setters.h"
#include "spectrum/data/spectrum_store.h"
#include "waveform/dialogs/scale_fields.h"
#include "windows/forms/option_dialog.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/table/window_table.h"

namespace zk::spectrum {
namespace {

constexpr int32_t kForm = 15200;
constexpr int32_t kHelpTopic = 15207;
constexpr int32_t kYFrameHelp = 15211;
constexpr int32_t kYMaxHelp = 15218;
constexpr int32_t kXFrameHelp = 15221;
constexpr int32_t kNumberHelp = 15223;
constexpr int32_t kFrequencyHelp = 15225;
constexpr int32_t kTypeFrameHelp = 15231;
constexpr int32_t kTypeHelp[2] = {15235, 15233};
constexpr int32_t kFundamentalHelp = 15238;
constexpr int32_t kFirstLabel[2] = {15241, 15240};  // by X scale: number, frequency
constexpr int32_t kLastLabel[2] = {15247, 15246};
constexpr int32_t kFirstHelp[2] = {15244, 15243};
constexpr int32_t kLastHelp[2] = {15250, 15249};
constexpr int kYMaxChars = 9;
constexpr int kBoxChars = 7;
// The layout is written in twips, 1440 to the inch, which makes 15 to a pixel at 96 dots per inch.
constexpr int kTwipsPerPixel = 15;

void place(QWidget* w, int x, int y, int width, int height) {
  // Integer division drops the remainder: a top of 1070 twips lands on pixel 71.
  w->setGeometry(x / kTwipsPerPixel, y / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel);
}

QRadioButton* option(QWidget* frame, const QString& name, int x, int y, int width) {
  auto* b = new QRadioButton(frame);
  b->setObjectName(name);
  place(b, x, y, width, 285);
  return b;
}

QLabel* label(QWidget* parent, const char* name, int x, int y, int width) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  place(l, x, y, width, 255);
  return l;
}

QLineEdit* textBox(QWidget* parent, const char* name, int x, int y, int width, int height, int chars) {
  auto* t = new QLineEdit(parent);
  t->setObjectName(name);
  t->setMaxLength(chars);
  place(t, x, y, width, height);
  return t;
}

// Ids count up from 0 in list order and are passed on as setting values by optionClicked, so the
// order of the buttons in the list matters.
QButtonGroup* group(QObject* parent, std::initializer_list<QRadioButton*> buttons) {
  auto* g = new QButtonGroup(parent);
  int id = 0;
  for (QRadioButton* b : buttons) g->addButton(b, id++);
  return g;
}

// An exclusive group does not let its checked button be cleared, so exclusivity is lifted for the
// change. An id of -1 matches no button and leaves the group blank. setChecked does not raise
// idClicked, so no setting is touched.
void checkOnly(QButtonGroup* g, int id) {
  g->setExclusive(false);
  for (QAbstractButton* b : g->buttons()) b->setChecked(g->id(b) == id);
  g->setExclusive(true);
}

}  // namespace

FmSpScale::FmSpScale(QWidget* parent)
    : OptionDialog(parent, FormMouse::kLeavesHelp),
      FrYAxis(new QGroupBox(this)),
      OpYMax{option(FrYAxis, "OpYMax0", 240, 315, 1755), option(FrYAxis, "OpYMax1", 240, 630, 1750),
             option(FrYAxis, "OpYMax2", 2500, 315, 1600), option(FrYAxis, "OpYMax3", 2500, 630, 1600)},
      LbYMax(label(FrYAxis, "LbYMax", 150, 1095, 2415)),
      TbYMax(textBox(FrYAxis, "TbYMax", 2520, 1070, 975, 285, kYMaxChars)),
      LbYMaxUnit(label(FrYAxis, "LbYMaxUnit", 3555, 1095, 555)),
      FrXAxis(new QGroupBox(this)),
      OpXScale{option(FrXAxis, "OpXScale0", 230, 320, 3570), option(FrXAxis, "OpXScale1", 230, 630, 2615)},
      LbFirstComp(label(FrXAxis, "LbFirstComp", 240, 1245, 2400)),
      TbFirstComp(textBox(FrXAxis, "TbFirstComp", 2655, 1200, 850, 300, kBoxChars)),
      LbFirstUnit(label(FrXAxis, "LbFirstUnit", 3570, 1245, 390)),
      LbLastComp(label(FrXAxis, "LbLastComp", 240, 1650, 2400)),
      TbLastComp(textBox(FrXAxis, "TbLastComp", 2655, 1590, 850, 300, kBoxChars)),
      LbLastUnit(label(FrXAxis, "LbLastUnit", 3570, 1650, 390)),
      FrDispFreq(new QGroupBox(this)),
      OpSpecType{option(FrDispFreq, "OpSpecType0", 240, 315, 3600),
                 option(FrDispFreq, "OpSpecType1", 225, 630, 3600)},
      LbFundFreq(label(FrDispFreq, "LbFundFreq", 240, 1100, 2400)),
      TbFundFreq(textBox(FrDispFreq, "TbFundFreq", 2655, 1040, 850, 300, kBoxChars)),
      LbFundFreqUnit(label(FrDispFreq, "LbFundFreqUnit", 3570, 1100, 390)),
      BtClose(OptionButton(this, "BtClose", "&Close")),
      BtCancel(OptionButton(this, "BtCancel", "Cancel")),
      BtHelp(OptionButton(this, "BtHelp", "&Help")),
      yGroup_(group(this, {OpYMax[0], OpYMax[1], OpYMax[2], OpYMax[3]})),
      xGroup_(group(this, {OpXScale[0], OpXScale[1]})),
      typeGroup_(group(this, {OpSpecType[0], OpSpecType[1]})) {
  // Members are initialised in the order the class declares them, so a frame has to be declared
  // before the controls parented to it, and the options before their button groups.
  setObjectName("FmSpScale");
  OptionDialogFrame(this);
  setFixedSize(5910 / kTwipsPerPixel, 5625 / kTwipsPerPixel);
  FrYAxis->setObjectName("FrYAxis");
  FrXAxis->setObjectName("FrXAxis");
  FrDispFreq->setObjectName("FrDispFreq");
  place(FrYAxis, 150, 100, 4250, 1530);
  place(FrXAxis, 150, 1788, 4245, 2025);
  place(FrDispFreq, 150, 3945, 4245, 1530);
  place(BtClose, 4572, 210, 1200, 375);
  place(BtCancel, 4572, 710, 1200, 375);
  place(BtHelp, 4572, 5080, 1200, 375);
  BtClose->setDefault(true);
  for (QLineEdit* t : {TbFirstComp, TbLastComp, TbFundFreq}) t->setAlignment(Qt::AlignRight);
  // The captions' access keys reach their boxes.
  LbYMax->setBuddy(TbYMax);
  LbFirstComp->setBuddy(TbFirstComp);
  LbLastComp->setBuddy(TbLastComp);
  LbFundFreq->setBuddy(TbFundFreq);
  // The buttons take the focus only by Tab, so a click on Close validates
  // the box that has it, once, and a click on Cancel none.
  for (QPushButton* b : {BtClose, BtCancel, BtHelp}) b->setFocusPolicy(Qt::TabFocus);

  connect(yGroup_, &QButtonGroup::idClicked, this,
          [this](int i) { optionClicked(PendingOption::kYScale, i); });
  connect(xGroup_, &QButtonGroup::idClicked, this,
          [this](int i) { optionClicked(PendingOption::kXScale, i); });
  connect(typeGroup_, &QButtonGroup::idClicked, this,
          [this](int i) { optionClicked(PendingOption::kType, i); });
  connect(BtClose, &QPushButton::clicked, this, [this] { closeClicked(); });
  connect(BtCancel, &QPushButton::clicked, this, [this] { cancelClicked(); });
  connect(BtHelp, &QPushButton::clicked, this, [this] {
    if (!busy_) msgBoxHooks().helpShowContext(this, kHelpTopic);
  });
  // Both ends of a focus move are needed: the widget left tells which box to validate, the one
  // entered whether to validate at all.
  focusWatch_ = connect(qApp, &QApplication::focusChanged, this,
                        [this](QWidget* from, QWidget* to) { focusMoved(from, to); });
  // Runs after every control exists, so that none is left out. Mouse tracking makes move events
  // arrive without a pressed button, which the help line depends on.
  for (QObject* o : findChildren<QWidget*>()) {
    static_cast<QWidget*>(o)->setMouseTracking(true);
    o->installEventFilter(this);
  }
}

// The focus moves while the children go; the form no longer validates then.
FmSpScale::~FmSpScale() {
  disconnect(focusWatch_);
  // The child widgets are deleted by the base class destructor, after this body; their last events
  // no longer pass through this form's filter.
  for (QWidget* child : findChildren<QWidget*>()) child->removeEventFilter(this);
}

QLineEdit* FmSpScale::box(ScaleBox which) const {
  switch (which) {
    case ScaleBox::kYMax:
      return TbYMax;
    case ScaleBox::kFirst:
      return TbFirstComp;
    case ScaleBox::kLast:
      return TbLastComp;
    default:
      return TbFundFreq;
  }
}

// Looked up anew at each call, so it turns null once window_ is no longer a used spectrum window;
// callers test for that before use.
SpSettings* FmSpScale::settings() const { return SpSettingsOf(window_); }
SpData* FmSpScale::data() const { return SpDataOf(window_); }

void FmSpScale::formLoad() {
  LangLocalizeForm(this, kForm, kForm);
  // LbFirstComp and LbLastComp are left out because their text and help depend on the X scale and
  // come from showRangeLabels.
  const std::pair<QWidget*, int32_t> controls[] = {
      {FrYAxis, 15210},        {OpYMax[0], 15212},     {OpYMax[1], 15215},   {OpYMax[2], 15213},
      {OpYMax[3], 15214},      {LbYMax, 15216},        {TbYMax, 15217},      {LbYMaxUnit, 15219},
      {FrXAxis, 15220},        {OpXScale[0], 15222},   {OpXScale[1], 15224}, {TbFirstComp, 15242},
      {LbFirstUnit, 15245},    {TbLastComp, 15248},    {LbLastUnit, 15251},  {FrDispFreq, 15230},
      {OpSpecType[0], 15234},  {OpSpecType[1], 15232}, {LbFundFreq, 15236},  {TbFundFreq, 15237},
      {LbFundFreqUnit, 15239}, {BtClose, 15203},       {BtCancel, 15202},    {BtHelp, 15205}};
  for (const auto& [control, id] : controls) {
    LangLocalizeControl(control, id);
    SetWhatsThisHelpId(control, id);
  }
  // These replace the ids the loop has just set: a unit label gives the help of the caption beside
  // its box, LbYMaxUnit for instance that of LbYMax, 15216.
  SetWhatsThisHelpId(LbYMaxUnit, 15216);
  SetWhatsThisHelpId(LbFirstUnit, 15240);
  SetWhatsThisHelpId(LbLastUnit, 15246);
  SetWhatsThisHelpId(LbFundFreqUnit, 15236);
  SetHelpContextId(this, kForm);
  DialogOnLoad(this, false);
  // Comes last, since it sets texts and states that depend on the window and must not be
  // overwritten by the localised ones.
  fill(true);
}

// Shows the window's present settings in the controls. With takeSaved it also records the state
// Cancel returns to; a refill after a new fundamental passes false, so that the state at opening
// is kept.
void FmSpScale::fill(bool takeSaved) {
  loading_ = true;
  window_ = WindowActiveGet();
  const SpSettings* s = settings();
  const SpData* d = data();
  if (s == nullptr || d == nullptr) {
    loading_ = false;
    return;
  }
  if (takeSaved) {
    // A plain copy of the structure: its text pointers still belong to the window, and
    // cancelClicked reads just numeric fields from it.
    saved_ = *s;
    savedStatus_ = d->status;
    busy_ = false;
    pending_ = PendingOption::kNone;
  }
  // Without a valid spectrum the scale frames and type options are disabled and the scales show no
  // choice. The fundamental box stays open, because another fundamental can be entered there to
  // calculate again.
  const bool error = d->status != SP_STATUS_VALID;
  showRangeLabels();
  FrYAxis->setEnabled(!error);
  checkOnly(yGroup_, error ? -1 : s->yScale);
  showBox(ScaleBox::kYMax);
  FrXAxis->setEnabled(!error);
  checkOnly(xGroup_, error ? -1 : s->xScale);
  showBox(ScaleBox::kFirst);
  showBox(ScaleBox::kLast);
  for (QRadioButton* b : OpSpecType) b->setEnabled(!error);
  checkOnly(typeGroup_, s->barType);
  showBox(ScaleBox::kFundamental);
  loading_ = false;
}

void FmSpScale::showRangeLabels() {
  const SpSettings* s = settings();
  if (s == nullptr) return;
  // Picks the pair for the X scale: index 1 gives the frequency captions 15240 and 15246, index 0
  // the number captions 15241 and 15247.
  const int m = s->xScale == SP_X_SCALE_FREQUENCY ? 1 : 0;
  LbFirstComp->setText(LangText(kFirstLabel[m]));
  LbLastComp->setText(LangText(kLastLabel[m]));
  SetWhatsThisHelpId(LbFirstComp, kFirstLabel[m]);
  SetWhatsThisHelpId(LbLastComp, kLastLabel[m]);
}

void FmSpScale::showBox(ScaleBox which) {
  const SpSettings* s = settings();
  const SpData* d = data();
  if (s == nullptr || d == nullptr) return;
  const BoxText t = FmSpBoxText(which, *s, *d);
  box(which)->setText(t.value);
  const bool byFrequency = s->xScale == SP_X_SCALE_FREQUENCY;
  switch (which) {
    case ScaleBox::kYMax:
      LbYMaxUnit->setText(t.unit);
      break;
    case ScaleBox::kFirst:
      // A bar number has no unit, so the label is shown for frequencies alone.
      LbFirstUnit->setVisible(byFrequency);
      LbFirstUnit->setText(t.unit);
      break;
    case ScaleBox::kLast:
      LbLastUnit->setVisible(byFrequency);
      LbLastUnit->setText(t.unit);
      break;
    case ScaleBox::kFundamental:
      LbFundFreqUnit->setText(t.unit);
      break;
  }
}

// Sets one group's buttons back to the stored setting; kNone matches no test and changes nothing.
void FmSpScale::selectOptions(PendingOption which) {
  const SpSettings* s = settings();
  if (s == nullptr) return;
  if (which == PendingOption::kYScale) checkOnly(yGroup_, s->yScale);
  if (which == PendingOption::kXScale) checkOnly(xGroup_, s->xScale);
  if (which == PendingOption::kType) checkOnly(typeGroup_, s->barType);
}

// Call this while busy_ is still true. Clicks that queued up behind a message are delivered by
// processEvents, and optionClicked then merely notes their group; the buttons are set back to the
// stored value afterwards.
void FmSpScale::settlePending() {
  QCoreApplication::processEvents();
  selectOptions(pending_);
  pending_ = PendingOption::kNone;
}

// Reports why a box was refused and returns to it. The caller must have checked that settings()
// and data() are not null. It returns false so that validate can pass the result straight on.
bool FmSpScale::refuse(ScaleBox which) {
  busy_ = true;
  const Refusal r = FmSpRefusal(which, *settings(), *data());
  MsgShowById2(r.messageId, r.range.value(0), r.range.value(1));
  // This moves the focus and so reaches validate again; busy_ makes that call return at once,
  // which prevents a second message.
  box(which)->setFocus();
  settlePending();
  busy_ = false;
  return false;
}

// Reads one box and hands its value to the matching setter. True means the caller may go on, which
// includes a busy form and a window that is gone; false means a message was shown and the dialog
// should stay open.
bool FmSpScale::validate(ScaleBox which) {
  SpSettings* s = settings();
  SpData* d = data();
  if (busy_ || s == nullptr || d == nullptr) return true;
  const QString text = box(which)->text();
  const bool byFrequency = s->xScale == SP_X_SCALE_FREQUENCY;
  double value = 0;
  switch (which) {
    case ScaleBox::kYMax: {
      if (!FmSpReadValue(text, LbYMaxUnit->text(), value)) return refuse(which);
      const int16_t r = FftScaleSetYMax(value, *s, *d, true);
      if (r == kSpRefused) return refuse(which);
      // A 0 asks for the automatic value, so the box is filled again even if the setter reports no
      // change; otherwise the typed 0 would remain in it.
      if (r == kSpChanged || value == 0) showBox(ScaleBox::kYMax);
      return true;
    }
    case ScaleBox::kFirst:
    case ScaleBox::kLast: {
      const bool first = which == ScaleBox::kFirst;
      int16_t r = kSpRefused;
      if (byFrequency) {
        // The unit is taken from the label beside the box, so the number is read in the unit the
        // user sees.
        if (!FmSpReadValue(text, (first ? LbFirstUnit : LbLastUnit)->text(), value)) return refuse(which);
        r = first ? FftScaleSetFirstFrequency(value, *s, *d, true)
                  : FftScaleSetLastFrequency(value, *s, *d, true);
      } else {
        int32_t bar = 0;
        if (!FmSpReadBar(text, bar)) return refuse(which);
        // Lets the test for 0 below serve bar numbers and frequencies alike.
        value = bar;
        r = first ? FftScaleSetFirstBar(bar, *s, *d, true) : FftScaleSetLastBar(bar, *s, *d, true);
      }
      if (r == kSpRefused) return refuse(which);
      if (r == kSpChanged || value == 0) {
        showBox(which);
        // Another range can have another largest bar, so the Y maximum is shown again as well.
        showBox(ScaleBox::kYMax);
      }
      return true;
    }
    case ScaleBox::kFundamental: {
      int16_t r = kSpUnchanged;
      // With an error status an empty box is accepted, so the dialog can be closed without a
      // fundamental. The value is then still 0 and r unchanged, which leads to a refill and a true
      // result.
      if (!(text.isEmpty() && d->status != SP_STATUS_VALID)) {
        if (!FmSpReadValue(text, LbFundFreqUnit->text(), value)) return refuse(which);
        r = FftScaleSetFundamental(value, *s, *d, true);
        if (r == kSpRefused) return refuse(which);
      }
      // The value was accepted but the spectrum calculated with it failed. The message is that of
      // the new status, and false keeps a click on Close from ending the dialog.
      if (r == kSpChanged && d->status != SP_STATUS_VALID) {
        busy_ = true;
        MsgShowErrorCode(d->status);
        settlePending();
        busy_ = false;
        return false;
      }
      // A new fundamental can change the status and so which frames are enabled, hence the refill
      // of the whole form and not of this box alone.
      if (r == kSpChanged || value == 0) fill(false);
      return true;
    }
  }
  return true;
}

void FmSpScale::optionClicked(PendingOption group, int index) {
  // Clicks are ignored while fill sets the controls.
  if (loading_) return;
  if (busy_) {
    // The clicked button already looks checked although nothing is stored; noting its group lets
    // settlePending set it back.
    pending_ = group;
    return;
  }
  SpSettings* s = settings();
  SpData* d = data();
  SpView* v = SpViewOf(window_);
  if (s == nullptr || d == nullptr || v == nullptr) return;
  const auto value = static_cast<int16_t>(index);
  switch (group) {
    case PendingOption::kYScale:
      if (FftScaleSetYScale(value, *s, true) == kSpChanged) showBox(ScaleBox::kYMax);
      break;
    case PendingOption::kXScale:
      if (FftScaleSetXScale(value, *s, true) == kSpChanged) {
        // The same two boxes hold numbers under one X scale and frequencies under the other, so
        // captions, values and units change together.
        showRangeLabels();
        showBox(ScaleBox::kFirst);
        showBox(ScaleBox::kLast);
      }
      break;
    case PendingOption::kType:
      // A new type also renews the Y maximum and both range boxes.
      if (FftScaleSetType(value, *s, *d, *v, true) == kSpChanged) {
        showBox(ScaleBox::kYMax);
        showBox(ScaleBox::kFirst);
        showBox(ScaleBox::kLast);
      }
      break;
    case PendingOption::kNone:
      break;
  }
}

void FmSpScale::focusMoved(QWidget* from, QWidget* to) {
  // The new widget is null when the application loses the focus, and lies outside the form when
  // another window takes it; neither counts as leaving a box. Moving to Cancel skips validation,
  // since the entry is to be dropped.
  if (!isVisible() || to == nullptr || to == BtCancel || !isAncestorOf(to)) return;
  for (ScaleBox which : {ScaleBox::kYMax, ScaleBox::kFirst, ScaleBox::kLast, ScaleBox::kFundamental}) {
    if (from == box(which)) {
      validate(which);
      return;
    }
  }
}

void FmSpScale::closeClicked() {
  if (busy_) return;
  for (ScaleBox which : {ScaleBox::kFirst, ScaleBox::kLast, ScaleBox::kFundamental, ScaleBox::kYMax}) {
    // A click does not take the focus from a box, so the box being edited is still unchecked here.
    // If Close was reached by Tab, focusMoved has validated the box already and none has the focus
    // now.
    if (box(which)->hasFocus() && !validate(which)) return;
  }
  DialogClose(this, kDialogAccepted);
}

void FmSpScale::cancelClicked() {
  SpSettings* s = settings();
  SpData* d = data();
  SpView* v = SpViewOf(window_);
  if (s != nullptr && d != nullptr && v != nullptr) {
    bool changed = false;
    // Passes the setter's result through, so that the range steps can test for a refusal, and
    // remembers whether any setter changed something.
    auto apply = [&changed](int16_t result) {
      changed = changed || result == kSpChanged;
      return result;
    };
    // The setters are called with redraw off, so that restoring several values costs a single
    // redraw at the end.
    apply(FftScaleSetYScale(saved_.yScale, *s, false));
    apply(FftScaleSetXScale(saved_.xScale, *s, false));
    apply(FftScaleSetType(saved_.barType, *s, *d, *v, false));
    // A range narrowed in the dialog refuses the other end's old value
    // until its own is back: what was refused is set again after the rest.
    const bool firstBar = apply(FftScaleSetFirstBar(saved_.firstBar, *s, *d, false)) == kSpRefused;
    apply(FftScaleSetLastBar(saved_.lastBar, *s, *d, false));
    if (firstBar) apply(FftScaleSetFirstBar(saved_.firstBar, *s, *d, false));
    const bool firstFreq = apply(FftScaleSetFirstFrequency(saved_.firstFreq, *s, *d, false)) == kSpRefused;
    apply(FftScaleSetLastFrequency(saved_.lastFreq, *s, *d, false));
    if (firstFreq) apply(FftScaleSetFirstFrequency(saved_.firstFreq, *s, *d, false));
    apply(FftScaleSetFundamental(saved_.userFundamental, *s, *d, false));
    // The status is compared too: it may differ from the one at opening even when no setter
    // reports a change.
    if (changed || d->status != savedStatus_) WindowRedraw(window_, true);
  }
  DialogClose(this, kDialogCancelled);
}

void FmSpScale::showHelpLine(QObject* watched) {
  const SpSettings* s = settings();
  const int m = s != nullptr && s->xScale == SP_X_SCALE_FREQUENCY ? 1 : 0;
  // The cast pointer is only compared with those in the list and not dereferenced, so it does no
  // harm when watched is not a button.
  if (watched == FrYAxis || yGroup_->buttons().contains(static_cast<QAbstractButton*>(watched)))
    StatShowHelpById(kYFrameHelp);
  else if (watched == TbYMax)
    StatShowHelpById(kYMaxHelp);
  else if (watched == FrXAxis)
    StatShowHelpById(kXFrameHelp);
  else if (watched == OpXScale[0])
    StatShowHelpById(kNumberHelp);
  else if (watched == OpXScale[1])
    StatShowHelpById(kFrequencyHelp);
  else if (watched == TbFirstComp)
    StatShowHelpById(kFirstHelp[m]);
  else if (watched == TbLastComp)
    StatShowHelpById(kLastHelp[m]);
  else if (watched == FrDispFreq)
    StatShowHelpById(kTypeFrameHelp);
  else if (watched == OpSpecType[0] || watched == OpSpecType[1])
    StatShowHelpById(kTypeHelp[watched == OpSpecType[1] ? 1 : 0]);
  else if (watched == TbFundFreq)
    StatShowHelpById(kFundamentalHelp);
  else if (watched == BtClose || watched == BtCancel || watched == BtHelp)
    ShowCommonButtonHelp(watched, BtClose, BtCancel, BtHelp);
  else
    StatClearHelp();
}

// Sees the events of the child widgets before they do. It updates the help line, selects a box's
// text on entry and swallows keys a box does not accept; other events go on to the base class.
bool FmSpScale::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) showHelpLine(watched);
  if (event->type() == QEvent::FocusIn) {
    // Delayed until control returns to the event loop, because the mouse press that brings the
    // focus would otherwise place the cursor and undo the selection. With t as the context, the
    // call is dropped if the box is deleted first.
    if (auto* t = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, t, &QLineEdit::selectAll);
  }
  if (event->type() == QEvent::KeyPress) {
    for (ScaleBox which : {ScaleBox::kYMax, ScaleBox::kFirst, ScaleBox::kLast, ScaleBox::kFundamental}) {
      QLineEdit* t = box(which);
      if (watched != t) continue;
      const QString typed = static_cast<QKeyEvent*>(event)->text();
      const SpSettings* s = settings();
      // Only single printable characters are checked, so Backspace, arrows and Enter pass. The
      // length of the selection goes along because typing replaces the selected text.
      if (s != nullptr && typed.size() == 1 && typed[0].isPrint() &&
          !WavScaleFieldKeyAccepted(t->text(), static_cast<int>(t->selectedText().size()), typed[0],
                                    FmSpAllowedKeys(which, *s)))
        return true;
    }
  }
  return ZkDialog::eventFilter(watched, event);
}

int16_t FmSpScaleShow(int16_t w) {
  // Must precede the loading of the form, since fill takes its window from WindowActiveGet.
  WindowActiveSet(w);
  FmSpScale form;
  const int16_t result = DialogShowModal(&form);
  StatClearMessage();
  return result;
}

}  // namespace zk::spectrum
