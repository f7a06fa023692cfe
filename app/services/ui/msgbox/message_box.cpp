/*
 * Decides what becomes of a request for a message box and returns the button that counts as its
 * answer. MsgShow tries its exits in order: text to standard error, a trace entry when the program
 * is ending, a box nobody waits for, and only then a scripted or real one. That last path first
 * waits in a nested event loop until the shared request is free; MsgBoxClosed wakes the waiters.
 * The warning, error and question helpers choose style, text and help id and end in MsgShow.
 */
#include "services/ui/msgbox/message_box.h"

#include <QEventLoop>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "services/core/general/error_text.h"
#include "services/core/texts/lang.h"
#include "services/core/trace/log_categories.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/msgbox/fm_msg.h"
#include "services/ui/msgbox/msgbox_text_ids.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/status/run_procedure.h"

namespace zk {
namespace {

bool g_unattended = false;
bool g_onStandardError = false;

// Requests waiting for the open box to close.
std::vector<QEventLoop*>& waiters() {
  static std::vector<QEventLoop*> w;
  return w;
}

// The flag is tested again after each wake-up, because another waiter may have opened its box
// first. The loops nest on the stack, so the newest request resumes before older ones.
void waitWhileShowing() {
  while (msgBoxRequest().showing) {
    QEventLoop loop;
    waiters().push_back(&loop);
    loop.exec();
    // The loop is a local, so its address must leave the list before it is destroyed.
    waiters().erase(std::find(waiters().begin(), waiters().end(), &loop));
  }
}

// Sets the same flag and gives the same wake-up as a real box, so a request that arrives while the
// hook runs waits its turn.
int16_t answerScripted(const MsgBoxRequest& request) {
  msgBoxRequest().showing = true;
  int16_t result = kMsgNone;
  RunProcedure("MsgShow", [&] { result = msgBoxHooks().answer(request); });
  msgBoxRequest().showing = false;
  MsgBoxClosed();
  return result;
}

// The box is shown apart from the program's own box, which may be open for
// someone else, and the caller is told at once.
int16_t showUnattended(int16_t style, const QString& text, int32_t helpId) {
  MsgBoxRequest content;
  content.style = style;
  content.text = text;
  content.helpId = helpId;
  content.result = MsgUnattendedAnswer(style);
  qCInfo(lcMessageBox).noquote() << "box" << helpId << "not waited for, answered" << content.result << "-"
                                 << QString(text).replace(QLatin1Char('\r'), QLatin1Char(' '));
  RunProcedure("MsgShow", [&content] {
    if (msgBoxHooks().showUnattended)
      msgBoxHooks().showUnattended(content);
    else
      FmMsg::showUnattended(content);
  });
  return content.result;
}

}  // namespace

bool MsgIsUnattended() { return g_unattended; }

// The old mode is saved before the new one is set, so nested scopes unwind to the mode around
// them.
MsgUnattendedScope::MsgUnattendedScope(bool unattended) : saved_(g_unattended) { g_unattended = unattended; }
MsgUnattendedScope::~MsgUnattendedScope() { g_unattended = saved_; }

bool MsgOnStandardError() { return g_onStandardError; }

MsgStandardErrorScope::MsgStandardErrorScope(bool onStandardError) : saved_(g_onStandardError) {
  g_onStandardError = onStandardError;
}
MsgStandardErrorScope::~MsgStandardErrorScope() { g_onStandardError = saved_; }

void MsgWriteStandardError(const QString& text) {
  QString lines = text;
  // Pairs are reduced first, so that one pair does not end two lines.
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  if (!lines.endsWith(u'\n')) lines += u'\n';
  std::fputs(lines.toLocal8Bit().constData(), stderr);
}

// Style 35 gives Cancel, 36 gives No and 48 gives OK.
int16_t MsgUnattendedAnswer(int16_t style) {
  switch (MsgButtonSetOf(style)) {
    case MsgButtonSet::YesNoCancel:
      return kMsgCancel;
    case MsgButtonSet::YesNo:
      return kMsgNo;
    case MsgButtonSet::Ok:
      break;
  }
  return kMsgOk;
}

MsgBoxRequest& msgBoxRequest() {
  static MsgBoxRequest request;
  return request;
}

MsgBoxHooks& msgBoxHooks() {
  static MsgBoxHooks hooks;
  return hooks;
}

void MsgBoxClosed() {
  // quit() only tells a loop to end and runs no waiter here, so the list does not change during
  // the walk.
  for (QEventLoop* loop : waiters()) loop->quit();
}

int16_t MsgShow(int16_t style, const QString& text, int32_t helpId) {
  if (g_onStandardError) {
    MsgWriteStandardError(text);
    return MsgUnattendedAnswer(style);
  }
  if (msgBoxHooks().programEnding()) {
    const int16_t answer = MsgUnattendedAnswer(style);
    qCInfo(lcMessageBox).noquote() << "box" << helpId << "not shown, the program is ending: answered"
                                   << answer << "-"
                                   << QString(text).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return answer;
  }
  // This comes before waitWhileShowing, so an open box cannot hold up an unattended caller and the
  // shared request keeps its content.
  if (g_unattended) return showUnattended(style, text, helpId);
  waitWhileShowing();
  MsgBoxRequest& request = msgBoxRequest();
  request.style = style;
  request.text = text;
  request.helpId = helpId;
  request.result = kMsgNone;
  // Each box answers for itself: a box queued behind this one may close
  // before this call returns and must not change what this caller is told.
  int16_t result = kMsgNone;
  if (msgBoxHooks().answer) {
    result = answerScripted(request);
  } else {
    try {
      FmMsg form;
      DialogShow(&form);
      result = form.result();
    } catch (...) {
      // A box that cannot be shown answers nothing.
    }
    // After an exception the flag may still be set; left so, it would keep later requests waiting.
    if (request.showing) {
      request.showing = false;
      MsgBoxClosed();
    }
  }
  // A queued box may have put its own result into the shared request, so this call's answer is
  // written back.
  request.result = result;
  return result;
}

void MsgShowWarning(const QString& text, int32_t helpId) { MsgShow(kMsgStyleWarning, text, helpId); }
void MsgShowById(int32_t id) { MsgShowWarning(LangText(id), id); }
void MsgShowById1(int32_t id, const QString& argument) { MsgShowWarning(LangText1(id, argument), id); }
void MsgShowById2(int32_t id, const QString& a1, const QString& a2) {
  MsgShowWarning(LangText2(id, a1, a2), id);
}

void MsgShowError(int32_t id) {
  MsgShow(kMsgStyleWarning, id != 0 ? LangText(id) : CurrentErrorDescription(), msgbox_text::kErrorHelp);
}

void MsgShowErrorCode(int16_t code) {
  TextId id = 0;
  QString text;
  GeneralErrorText(code, id, text);
  // A code for which the id stays 0 shows no box.
  if (id != 0) MsgShowWarning(text, id);
}

void MsgHelpMissing() { MsgShowById(msgbox_text::kHelpMissing); }

int16_t MsgAskById(int32_t id) { return MsgShow(kMsgStyleYesNo, LangText(id), id); }
int16_t MsgAskById1(int32_t id, const QString& argument) {
  return MsgShow(kMsgStyleYesNo, LangText1(id, argument), id);
}
int16_t MsgAskCancelById(int32_t id) { return MsgShow(kMsgStyleYesNoCancel, LangText(id), id); }

// An answer of kMsgNone is not remembered, so the next call asks again. The one slot is not tied
// to an id: MsgAskOnceReset must come between two different questions, or the second gets the
// first one's answer.
int16_t MsgAskOnceById(int32_t id) {
  MsgBoxRequest& request = msgBoxRequest();
  if (request.rememberedAnswer == kMsgNone) request.rememberedAnswer = MsgAskById(id);
  return request.rememberedAnswer;
}

void MsgAskOnceReset() { msgBoxRequest().rememberedAnswer = kMsgNone; }

void MsgStatus(const QString& text) { StatShowMessage(text); }

}  // namespace zk
