/*
 * Lets the user pick which trace of the active waveform window is the active one.
 * WavCmdActiveDialog() opens the modal form, formLoad() puts in the texts, and fill() builds one
 * option per trace and sizes the form to the longest caption. No trace list is kept: fill() and
 * optionClicked() each collect it again with tracesOf(), and an option finds its trace only by
 * position. A click takes effect at once, so Cancel has to undo it with the trace number that
 * fill() saved.
 */
#include "waveform/dialogs/fm_wv_act.h"

#include <QButtonGroup>
#include <QEvent>
#include <QKeyEvent>
#include <vector>

#include "services/core/settings/ini_locale.h"
#include "services/core/strings/time_text.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/localize/localize_form.h"
#include "services/ui/localize/twips.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/whatsthis/help_ids.h"
#include "waveform/data/trace_lifecycle.h"
#include "waveform/data/waveform_store.h"
#include "windows/forms/option_dialog.h"
#include "windows/table/window_table.h"
#include "zktexts.h"

namespace zk {
namespace {

constexpr TextId kForm = 17500;
constexpr TextId kCancel = 17502;
constexpr TextId kClose = 17503;
constexpr TextId kHelp = 17505;
constexpr int32_t kHelpTopic = 17507;
constexpr TextId kFrame = 17510;
constexpr TextId kFrameHelp = 17511;
constexpr TextId kFirstOption = 17512;

// Sizes and positions are in twips and go through TwipsToPixels() before they reach a widget.
// kOptionWidth is both the first width of an option and the amount fill() adds to the width of its
// caption.
constexpr int32_t kOptionLeft = 240;
constexpr int32_t kOptionWidth = 350;
constexpr int32_t kOptionHeight = 375;
constexpr int32_t kOptionMargin = 50;
constexpr std::array<int32_t, 4> kOptionTops{360, 715, 1115, 1515};
constexpr int32_t kButtonWidth = 1200;
constexpr int32_t kButtonHeight = 375;

QRect twipsRect(int32_t left, int32_t top, int32_t width, int32_t height) {
  return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

// The order of the result matters: element i belongs to option i, in fill() as well as in
// optionClicked().
std::vector<int16_t> tracesOf(int16_t w) {
  std::vector<int16_t> traces;
  WavForEachTrace(w, [&traces](int16_t t, const WvTrace&) { traces.push_back(t); });
  return traces;
}

}  // namespace

QString WavActiveOptionCaption(int16_t t) {
  // A trace that shows no record gets an empty caption.
  const WvRecord* record = WavTraceShownRecord(t);
  if (record == nullptr) return {};
  return WvText(record->name) + u' ' + settings::IniFormatShortDate(record->date) + u' ' +
         InstrFormatLongTime(record->date);
}

// Members are initialised in the order of their declaration, so Fr must stay declared before
// WvAct: the options take it as their parent.
FmWvAct::FmWvAct(QWidget* parent)
    : OptionDialog(parent),
      Fr(new QGroupBox(QStringLiteral("Fr"), this)),
      WvAct{new QRadioButton(Fr), new QRadioButton(Fr), new QRadioButton(Fr), new QRadioButton(Fr)},
      BtClose(OptionButton(this, "BtClose", "Ok")),
      BtCancel(OptionButton(this, "BtCancel", "Can")),
      BtHelp(OptionButton(this, "BtHelp", "Hlp")) {
  setObjectName("FmWvAct");
  OptionDialogFrame(this);
  setMouseTracking(true);
  Fr->setObjectName("Fr");
  BtClose->setDefault(true);
  resize(TwipsToPixels(4500), TwipsToPixels(2325));
  Fr->setGeometry(twipsRect(180, 100, 2625, 1995));
  BtClose->setGeometry(twipsRect(3150, 210, kButtonWidth, kButtonHeight));
  BtCancel->setGeometry(twipsRect(3150, 710, kButtonWidth, kButtonHeight));
  BtHelp->setGeometry(twipsRect(3120, 1800, kButtonWidth, kButtonHeight));
  auto* group = new QButtonGroup(this);
  // The options are connected to clicked, which setChecked() does not emit, so checking an option
  // from code never switches the active trace. The index is captured by value because the loop
  // variable is gone when the click comes.
  for (std::size_t i = 0; i < WvAct.size(); ++i) {
    QRadioButton* option = WvAct[i];
    option->setObjectName(QStringLiteral("WvAct%1").arg(i));
    option->setGeometry(twipsRect(kOptionLeft, kOptionTops[i], kOptionWidth, kOptionHeight));
    group->addButton(option);
    connect(option, &QRadioButton::clicked, this, [this, i] { optionClicked(i); });
  }
  WvAct[0]->setChecked(true);
  connect(BtClose, &QPushButton::clicked, this, [this] { DialogClose(this, kDialogAccepted); });
  connect(BtCancel, &QPushButton::clicked, this, [this] { cancelClicked(); });
  connect(BtHelp, &QPushButton::clicked, this, [this] { msgBoxHooks().helpShowContext(this, kHelpTopic); });
  // With mouse tracking on, these widgets get MouseMove without a pressed button, which
  // eventFilter() needs to show help for whatever is under the pointer.
  for (QWidget* w : std::initializer_list<QWidget*>{Fr, BtClose, BtCancel, BtHelp}) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
}

void FmWvAct::formLoad() {
  LangLocalizeForm(this, kForm, kForm);
  SetHelpContextId(this, kForm);
  const std::pair<QWidget*, TextId> controls[] = {
      {Fr, kFrame}, {BtClose, kClose}, {BtCancel, kCancel}, {BtHelp, kHelp}};
  for (const auto& [control, id] : controls) {
    LangLocalizeControl(control, id);
    SetWhatsThisHelpId(control, id);
  }
  // Help ids follow the option index: option 0 has 17512 and option 3 has 17515.
  for (std::size_t i = 0; i < WvAct.size(); ++i)
    SetWhatsThisHelpId(WvAct[i], static_cast<TextId>(kFirstOption + static_cast<TextId>(i)));
  fill();
  // The size is fixed only after fill() has run. Fixed earlier, it would hold the form at its
  // design width and the resize() in fill() would have no effect.
  setFixedSize(size());
  DialogOnLoad(this, false);
}

// Saves the active trace for Cancel before any click can change it, then gives each trace an
// option and hides the options left over. Traces beyond the fourth get no option.
void FmWvAct::fill() {
  const int16_t w = WindowActiveGet();
  SavedActiveTrace = WavWindowActiveTrace(w);
  const std::vector<int16_t> traces = tracesOf(w);
  const QFontMetrics metrics(font());
  int32_t widest = 0;
  for (std::size_t i = 0; i < WvAct.size(); ++i) {
    QRadioButton* option = WvAct[i];
    const bool used = i < traces.size();
    option->setEnabled(used);
    option->setVisible(used);
    if (!used) continue;
    option->setText(WavActiveOptionCaption(traces[i]));
    // The sum is in twips. A caption of 3000 twips makes the option 3000 + 350 + 50 = 3400 wide,
    // and if it is the widest, the frame becomes 3400 + 2 * 240 = 3880.
    const int32_t width =
        metrics.horizontalAdvance(option->text()) * kTwipsPerPixel + kOptionWidth + kOptionMargin;
    option->resize(TwipsToPixels(width), option->height());
    widest = std::max(widest, width);
    if (traces[i] == SavedActiveTrace) option->setChecked(true);
  }
  // The frame is as wide as the widest option with the option's margin on
  // both sides; the buttons and the form follow its right edge.
  const int delta = TwipsToPixels(widest + 2 * kOptionLeft) - Fr->width();
  Fr->resize(Fr->width() + delta, Fr->height());
  // The same delta goes to the frame, the buttons and the form, so the gaps between them stay as
  // designed. It is negative when the captions need less than the present frame width.
  for (QPushButton* b : {BtClose, BtCancel, BtHelp}) b->move(b->x() + delta, b->y());
  resize(width() + delta, height());
}

// An index past the end of the freshly collected list is ignored.
void FmWvAct::optionClicked(std::size_t i) {
  const std::vector<int16_t> traces = tracesOf(WindowActiveGet());
  if (i < traces.size()) WavSetActiveTrace(traces[i]);
}

void FmWvAct::cancelClicked() {
  WavSetActiveTrace(SavedActiveTrace);
  DialogClose(this, kDialogCancelled);
}

// Only sets the help text in the status line; the event then goes on to the base class, so the
// widgets react as usual.
bool FmWvAct::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
    if (watched == Fr) {
      StatShowHelpById(kFrameHelp);
    } else if (watched == BtClose) {
      StatHelpBtOk();
    } else {
      ShowCommonButtonHelp(watched, nullptr, BtCancel, BtHelp);
    }
  }
  return ZkDialog::eventFilter(watched, event);
}

// Does nothing unless the active window is a waveform window. The form lives on the stack and is
// destroyed when the modal call returns.
void WavCmdActiveDialog() {
  if (!WavIsWaveformWindow(WindowActiveGet())) return;
  FmWvAct form;
  DialogShowModal(&form);
}

}  // namespace zk
