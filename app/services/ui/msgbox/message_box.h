// The program's own message box: every expected failure, warning and
// question is shown by text id, the id doubling as help context id. Boxes are
// shown one at a time: a box requested (from a timer or an automation
// command) while another is open waits, pumping events, until that one has
// closed. While nobody is there to answer (the automation server runs a
// command in server mode), a box is shown without being waited for.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

namespace zk {

// Styles: the low three bits choose the buttons, bits 4 to 6 the icon.
inline constexpr int16_t kMsgStyleWarning = 48;      // OK, Help; exclamation
inline constexpr int16_t kMsgStyleYesNo = 36;        // Yes, No, Help; question
inline constexpr int16_t kMsgStyleYesNoCancel = 35;  // Yes, No, Cancel, Help; question

// Buttons pressed; kMsgNone when the box was closed another way or could not
// be shown.
inline constexpr int16_t kMsgNone = 0;
inline constexpr int16_t kMsgOk = 1;
inline constexpr int16_t kMsgCancel = 2;
inline constexpr int16_t kMsgYes = 6;
inline constexpr int16_t kMsgNo = 7;

struct MsgBoxRequest {
  bool showing = false;
  int16_t style = 0;
  QString text;
  int32_t helpId = 0;
  int16_t result = kMsgNone;
  // The answer of MsgAskOnceById until MsgAskOnceReset; kMsgNone before.
  int16_t rememberedAnswer = kMsgNone;
};
MsgBoxRequest& msgBoxRequest();

struct MsgBoxHooks {
  std::function<void(QWidget* form, int32_t contextId)> helpShowContext = [](QWidget*, int32_t) {};
  // When set, boxes are answered by this function instead of being shown
  // (tests and headless runs script the answers).
  std::function<int16_t(const MsgBoxRequest& request)> answer;
  // When set, a box that nobody waits for is handed to this function instead
  // of being shown.
  std::function<void(const MsgBoxRequest& request)> showUnattended;
  // True once the program has begun to end: nobody is asked anything any
  // more, and a box is neither shown nor waited for (below).
  std::function<bool()> programEnding = [] { return false; };
};
MsgBoxHooks& msgBoxHooks();

// Shows a box and returns the button pressed in this box. Once the program
// has begun to end, a box is only traced and answered at once as
// unattended (MsgUnattendedAnswer): a question that comes up while the
// ending lets the instrument go (the line lost) cannot hold it. A box
// already open when the ending began closes with the program.
int16_t MsgShow(int16_t style, const QString& text, int32_t helpId);

// While set, nobody waits at the program: a box is still shown, for whoever
// comes by to read, and written to the trace, but the call does not wait for
// it. It answers at once with MsgUnattendedAnswer, so that the work that
// asked can go on to its end instead of hanging on a box.
bool MsgIsUnattended();
// Sets the mode for its lifetime and then puts back the one before.
class MsgUnattendedScope {
 public:
  explicit MsgUnattendedScope(bool unattended);
  ~MsgUnattendedScope();
  MsgUnattendedScope(const MsgUnattendedScope&) = delete;
  MsgUnattendedScope& operator=(const MsgUnattendedScope&) = delete;

 private:
  bool saved_;
};
// OK for a box that only informs; for a question the answer that lets the
// work end soonest: Cancel where the box offers it, else No.
int16_t MsgUnattendedAnswer(int16_t style);

// While set, a box is not shown at all: its text goes to standard error, one
// line per line of the text, and the call answers at once as unattended. A
// server that starts has nobody to click a box away; the script that started
// it reads what went wrong there. The system boxes (system_box.h) follow it.
bool MsgOnStandardError();
// Sets the mode for its lifetime and then puts back the one before.
class MsgStandardErrorScope {
 public:
  explicit MsgStandardErrorScope(bool onStandardError);
  ~MsgStandardErrorScope();
  MsgStandardErrorScope(const MsgStandardErrorScope&) = delete;
  MsgStandardErrorScope& operator=(const MsgStandardErrorScope&) = delete;

 private:
  bool saved_;
};
// Writes the text of a box to standard error; a carriage return ends a line.
void MsgWriteStandardError(const QString& text);
void MsgShowWarning(const QString& text, int32_t helpId);
void MsgShowById(int32_t id);
void MsgShowById1(int32_t id, const QString& argument);
void MsgShowById2(int32_t id, const QString& a1, const QString& a2);
// Id 0 shows the description of the error being handled.
void MsgShowError(int32_t id);
void MsgShowErrorCode(int16_t code);
void MsgHelpMissing();
int16_t MsgAskById(int32_t id);
int16_t MsgAskById1(int32_t id, const QString& argument);
int16_t MsgAskCancelById(int32_t id);
int16_t MsgAskOnceById(int32_t id);
void MsgAskOnceReset();

void MsgStatus(const QString& text);

// Called by the box when it closes, so that waiting requests go on.
void MsgBoxClosed();

}  // namespace zk
