// The reading logs of the data folder and the windows whose readings they
// hold: those a restore filled from a log and those a run logs into its
// log. A log is their only copy until each is written to a file that holds
// them (a container, a table; a picture holds none), or until a person
// answers the save question with No. Closed any other way (a script's
// Exit, an overwrite), or left open at an ending that asks nobody (SIGTERM,
// SIGHUP, a script's Exit), their readings would be lost with the log, so
// shut-down keeps it; and a new run writes a log of its own beside it
// rather than over it, so that every run whose readings stand unsaved is
// offered at the next start. Each log this copy offers or writes it holds
// (log_hold.h): a log another copy holds is neither offered, written over
// nor deleted here.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "meter/data/reading_table.h"

namespace zk {

// Window w now holds readings restored from the log at `log`.
void MetLogWindowAdd(const QString& log, int16_t w);
// The windows of the listed readings now log into the log at `log`.
void MetLogWindowsOfReadings(const QString& log, const SlotList& list);
// Window w was written to a file, before its mark of changes goes: with
// its readings (a container, a table) or only as a picture of them.
void MetLogWindowWritten(int16_t w, bool withReadings);
// A person answered No to the save question of window w (0: of every
// window): its changes go unsaved by choice.
void MetLogWindowChangesDropped(int16_t w);
// Window w closes or takes a new document: if it held readings of a log
// that are in no file that holds them, they went unsaved.
void MetLogWindowGoing(int16_t w);
// Whether readings of the log at `log`, or of any log, went, or would go at
// shut-down, unsaved.
bool MetLogReadingsUnsaved(const QString& log);
bool MetLogReadingsUnsaved();

// Whether this copy holds the data folder's log at `path`, taking the hold
// when no other copy has it.
bool MetLogHold(const QString& path);
// The log at `log` was offered and the offer answered (or it is no log at
// all): shut-down may let it go. A restore the user stopped takes that
// back, so that the log is offered again.
void MetLogOffered(const QString& log, bool offered);
// Whether the run that wrote the log at `log` could not write all its
// readings into it: the log holds them only up to its last one.
bool MetLogCut(const QString& log);
// The data folder's logs on the disk not offered yet, by their number,
// each now held by this copy; a log another copy holds is left out.
std::vector<QString> MetLogsNotOffered();
// The log a new run writes, held by this copy: the first of the data
// folder's logs that no earlier run left unoffered, no other copy holds
// and whose readings no window still needs, or a name no file has yet, for
// which an empty file is made. Empty when every name is taken.
QString MetLogForNewRun();
// At shut-down: deletes each offered log whose readings were saved or
// dropped by a person, and names those kept because readings of theirs
// went unsaved, each only while this copy holds it on the disk. A log not
// offered stays, unnamed.
QStringList MetSettleReadingLogs();

}  // namespace zk
