/*
 * Holds the ready flag, the busy depth, the working flag and the last texts of panels 1 and 3 in
 * one shared state. Busy and ready calls move the depth, and the outermost pair switches the flag
 * and announces it. Messages set the working flag, which blocks help lines until the message is
 * cleared.
 */
#include "services/ui/status/ready_state.h"

#include "services/core/events/program_events.h"
#include "services/core/texts/lang.h"
#include "services/ui/host/main_host.h"
#include "services/ui/status/mouse_pointer.h"
#include "services/ui/status/status_text_ids.h"

namespace zk {
namespace {

struct ReadyState {
  bool ready = false;
  bool working = false;
  int busyDepth = 0;
  QString panel1 = QStringLiteral(" ");
  QString panel3;
};

ReadyState& state() {
  static ReadyState s;
  return s;
}

}  // namespace

StatusHooks& statusHooks() {
  static StatusHooks hooks;
  return hooks;
}

bool StatIsReady() { return state().ready; }

bool StatSetReadyFlag(bool ready) {
  const bool previous = state().ready;
  state().ready = ready;
  return previous;
}

int StatBusyDepth() { return state().busyDepth; }

void StatSetBusy() {
  ReadyState& s = state();
  ++s.busyDepth;
  // The depth has already been counted, so the matching StatSetReady stays balanced even when
  // nothing else changes here.
  if (s.busyDepth > 1 || !s.ready) return;
  s.ready = false;
  StatClearHelp();
  StatClearCounter();
  emit programEvents().commandStatesChanged();
}

void StatSetReady() {
  ReadyState& s = state();
  // A surplus call cannot push the depth below zero, and at depth zero it still sets the ready
  // flag, which starts out false.
  if (s.busyDepth > 0) --s.busyDepth;
  // An inner command's end must not free the menus under the outer command.
  if (s.busyDepth > 0 || s.ready) return;
  // Set before the signals, so that their listeners already see the program as ready.
  s.ready = true;
  emit programEvents().commandStatesChanged();
  emit programEvents().captionFactsChanged();
  StatClearMessage();
}

void StatSetWorking(bool working) { state().working = working; }
bool StatIsWorking() { return state().working; }

void StatSetPanel1(const QString& text) {
  // "Saving" becomes " Saving" and an empty text becomes one blank, which is also the panel's
  // starting value.
  const QString shown = text.startsWith(QLatin1Char(' ')) ? text : QLatin1Char(' ') + text;
  ReadyState& s = state();
  if (shown == s.panel1) return;
  // Remembered even without a status bar.
  s.panel1 = shown;
  if (StatusBar* bar = MainHostStatusBar()) bar->setPanelText(1, shown);
}

QString StatPanel1Text() { return state().panel1; }

void StatShowMessage(const QString& text) {
  state().working = true;
  StatSetPanel1(text);
  MouseUpdatePointer();
}

void StatShowMessageById(int32_t id) { StatShowMessage(LangText(id)); }
void StatShowMessageById1(int32_t id, const QString& argument) { StatShowMessage(LangText1(id, argument)); }

void StatClearMessage() {
  StatSetPanel1(QString());
  state().working = false;
  MouseUpdatePointer();
}

void StatShowHelp(const QString& text) {
  if (state().working) return;
  // An empty text passes, so a help line can still be cleared after the program loses the focus.
  if (!text.isEmpty() && !statusHooks().windowAppIsActive()) return;
  StatSetPanel1(text);
}

void StatShowHelpById(int32_t id) { StatShowHelp(LangText(id)); }
void StatClearHelp() { StatShowHelp(QString()); }
void StatHelpBtOk() { StatShowHelpById(status_text::kHelpOk); }
void StatHelpBtCancel() { StatShowHelpById(status_text::kHelpCancel); }
void StatHelpBtClose() { StatShowHelpById(status_text::kHelpClose); }
void StatHelpBtHelp() { StatShowHelpById(status_text::kHelpHelp); }
void StatHelpBtStart() { StatShowHelpById(status_text::kHelpStart); }
void StatHelpColor() { StatShowHelpById(status_text::kHelpColor); }

void StatShowInterval(const QString& text) {
  ReadyState& s = state();
  // Repeating the same interval text also skips the waiting message below.
  if (text == s.panel3) return;
  s.panel3 = text;
  if (StatusBar* bar = MainHostStatusBar()) bar->setPanelText(3, text);
  StatShowMessageById(status_text::kWaitingForInterval);
}

void StatClearInterval() {
  StatShowInterval(QString());
  // Emptying the interval panel posts the waiting message, so the message has to be cleared
  // afterwards.
  StatClearMessage();
}

void StatShowCounter(const QString& text) {
  if (StatusBar* bar = MainHostStatusBar()) bar->setPanelText(4, text);
}

void StatClearCounter() { StatShowCounter(QString()); }

}  // namespace zk
