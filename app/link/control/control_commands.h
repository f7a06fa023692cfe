// The commands of the control panel, each run at most once at a time: a click
// while one waits for the instrument (the event loop runs meanwhile) does
// nothing. And the key command with which the remote-control panels press the
// instrument's keys.
#pragma once

#include <QString>
#include <cstdint>

#include "link/comm/link_state.h"

namespace zk {

// The four-digit number of the extended key command, kept in the Instrument
// section of the settings.
inline constexpr int16_t kDefaultKeyAccess = 2580;
inline constexpr int16_t kMinKeyAccess = 1000;
inline constexpr int16_t kMaxKeyAccess = 9999;
int16_t& CntrlKeyAccessNumber();

// False when the link is not connected or a panel command runs; else marks
// one as running.
bool CntrlBegin();
void CntrlEnd();
// True (with the system beep) while a panel command runs.
bool CntrlIsBusy();

void CntrlArmTrigger();
// A refusal 1 of the autoset is told as 2.
void CntrlAutoset();
void CntrlDefaultSetup();
void CntrlSetMode(int16_t mode);
// Recall (kSetupRecall) or save (kSetupSave) through the setup-memory
// dialog; the memory chosen last is offered next time. A recall from an
// empty memory has its own message.
void CntrlSetupMemory(int16_t action);
int16_t& CntrlSetupMemoryNumber();
// The help line of a mode button.
void CntrlModeHelp(int16_t mode);

// The command text that presses `key` on the connected instrument: "KY" for
// the P59 TOMO and from firmware 7.03, else the extended form with the
// access number.
QString CntrlKeyCommand(int16_t key);
// Presses `key` on the instrument; the LinkError of the exchange (8 not
// connected, 6 another exchange runs: nothing is sent).
LinkError CntrlSendKey(int16_t key);

}  // namespace zk
