/*
 * zktrace: curve files (.CUR), the program's store of waveform and spectrum
 * windows.
 *
 * A curve file keeps one or more document windows: a waveform window as one
 * curve per trace, each with the run of records the trace shows, and a
 * spectrum window as one curve holding its copy of the source waveform and
 * its display settings. The same layout stands in a file of its own and in
 * a section of a container file: every position counts from the section
 * base of the caller's ZkFile, and an empty path works on the section the
 * container library made current.
 *
 * Layout in brief (little-endian; a link is a u32 offset from the start of
 * the curve file, 0 for none): a 44-byte header ("CUR_", f64 format version,
 * f64 lowest reader version, six links), then blocks appended one after the
 * other and found only through links: the colour table, the window table,
 * the curve table, the curve directory and, per curve, its window block,
 * view blocks and record blocks with their dimensions and data arrays. This
 * library writes format 10.0 (readable from 9.0) and reads every format
 * from 1.0 on.
 *
 * Calling order. Writing: CurFileCreate, one CurWrWv or CurWrSp per curve
 * with positions 0, 1, 2 ... and the same totals, CurFileClose. Reading:
 * CurFileOpen, CurCurveCount, then per position CurCurveType, CurRdWinPos
 * and CurLastInWin as needed, CurRdWv or CurRdSp; CurFileClose. Every
 * reader finds its way from the header on its own.
 *
 * Records are the shared records of zksignal.h, passed by pointer. Texts
 * the library sets are new 8-bit system strings (the replaced ones are
 * freed); arrays it reads are new element arrays owned by the record.
 *
 * Safety. Every link, count and length read from a file is checked against
 * the bytes the file (or section) holds before it is used; nothing is read
 * outside it. A reader fills working copies and hands them over only when
 * the whole curve was read: after any result but 0 the caller's records,
 * the record table and the outputs are exactly as they were. A file of its
 * own is written under a temporary name in the same folder and takes the
 * real name in CurFileClose, and only when every curve was written: a
 * failed or interrupted save leaves the old file untouched.
 *
 * Progress. Readers and writers add their steps to the caller's counter
 * (spectrum curves 100; waveform curves 76, plus 24 for the curve that
 * writes its window; reading 10 + 50 + 20 + 20) and let one waiting user
 * interface event through after each addition (zkbase DoEvents).
 *
 * Threading: one thread; the program calls every export from its
 * user-interface thread. Nothing is kept between calls except the per-file
 * state hung on the ZkFile by open or create and freed by close.
 */
#ifndef ZKTRACE_H
#define ZKTRACE_H

#include <stdint.h>

#include "zkbase.h"
#include "zkexport.h"
#include "zksignal.h"

/* ------------------------------------------------------------------------ */
/* Result codes                                                             */
/* ------------------------------------------------------------------------ */

#define CUR_OK 0
#define CUR_ERR_OPEN (-1)      /* the file cannot be opened or created */
#define CUR_ERR_STATE 1        /* no memory for the per-file state */
#define CUR_ERR_READ 2         /* a read failed, or the file ends before a block it links */
#define CUR_ERR_WRITE 3        /* a write failed */
#define CUR_ERR_DISK_FULL 10   /* the disk was full (waveform writer) */
#define CUR_ERR_WORK_MEMORY 30 /* no memory for a work buffer */
/* Wrong magic, a missing link, a position or count out of range, an unknown
 * array format, links that run in a loop. */
#define CUR_ERR_STRUCTURE 300
/* A format version below 0 or not a number, or a lowest reader version
 * above 9.0. */
#define CUR_ERR_VERSION 301
#define CUR_ERR_WIDTH 302 /* a data array with more than 4 bytes per element */
/* More than 16777216 points in a curve: a warning to the caller, but
 * nothing of the curve was taken. */
#define CUR_ERR_TOO_MANY_POINTS 303
#define CUR_ERR_ARRAY_MEMORY 304 /* no memory for a record's index or level array */
#define CUR_ERR_COLOUR_TABLE 305 /* a colour table of a kind other than 0 and 1 */
#define CUR_ERR_KIND 306         /* the curve is not of the kind asked for */

/* The most points a reader takes for one curve. */
#define CUR_MAX_POINTS 16777216
/* The most records one waveform curve (one trace) carries. */
#define CUR_MAX_RECORDS 100
/* Source number of records read from a curve file. */
#define CUR_SOURCE_FROM_FILE 254

/* Curve kinds of CurCurveType: the window kinds of the program. */
#define CUR_KIND_WAVEFORM 1
#define CUR_KIND_SPECTRUM 2

/* ------------------------------------------------------------------------ */
/* Files                                                                    */
/* ------------------------------------------------------------------------ */

/* Opens the file for reading ("rb"), checks its header and hangs the
 * per-file state on file->state. An empty path reads the container section
 * the caller made current. 0; -1 the file cannot be opened; 300, 301 or 2
 * from the header, 1 no memory for the state: after those the file is
 * closed again (a container section stays open). */
ZK_API int16_t CurFileOpen(ZkFile* file, const char* path);

/* Creates the file for writing and hangs the per-file state on it. With a
 * path, the bytes go to a new file beside it and the old file (if any)
 * stays as it is until CurFileClose; an empty path writes the current
 * container section in place. 0; -1 the file cannot be created, or an
 * existing one may not be written; 1 no memory for the state (nothing stays
 * open). */
ZK_API int16_t CurFileCreate(ZkFile* file, const char* path);

/* Closes the file with ZkClose and the same path (an empty path keeps the
 * container open) and frees the per-file state. A file written under a
 * temporary name is committed to disk and renamed over `path` when every
 * curve announced to the first writer call was written without a failure
 * (or no curve was written at all: an empty file, as a fresh create gives);
 * otherwise the temporary file is removed and the old file stays. It goes
 * where `path` led when the file was created, whatever its links name now;
 * a close with another path removes it. 0; 3 when committing the new file
 * failed (the old file stays). */
ZK_API int16_t CurFileClose(ZkFile* file, const char* path);

/* ------------------------------------------------------------------------ */
/* Questions about an open file                                             */
/* ------------------------------------------------------------------------ */

/* Number of curves in the curve directory, -1 when the file has none.
 * 0; the header codes; 2; 300 when the directory holds more than 32767. */
ZK_API int16_t CurCurveCount(ZkFile* file, int16_t* count);

/* *curve holds a position (from 0) in the curve directory; *kind becomes
 * CUR_KIND_WAVEFORM (record kinds 1, 2, 8, and a trace saved without
 * records) or CUR_KIND_SPECTRUM (record kinds 4, 6, 12). *curve becomes -1
 * and *kind stays when the file has no directory, the position lies outside
 * it or the record kind is another one. 0; the header codes; 2. */
ZK_API int16_t CurCurveType(ZkFile* file, int16_t* curve, int16_t* kind);

/* *last becomes -1 when the curve at the position is the last of its
 * window, else 0 (files below 2.0: always -1). 0; header codes; 2; 300 for
 * a missing table link or a position outside the curve table. */
ZK_API int16_t CurLastInWin(ZkFile* file, int16_t curve, int16_t* last);

/* Placement of the window that holds the curve at the position: the eight
 * values of *geometry (files below 9.0 fill only the first six) and *state
 * (0 normal, 1 minimised, 2 maximised; any other stored value reads as 0).
 * 0; header codes; 2; 300 for a missing link, a position outside the curve
 * table, a window not in the window table or a file of 4.0 or below. */
ZK_API int16_t CurRdWinPos(ZkFile* file, int16_t curve, WindowGeometry* geometry, int16_t* state);

/* ------------------------------------------------------------------------ */
/* Spectrum curves                                                          */
/*                                                                          */
/* Stored: the window's title template, description, switches and         */
/* placement; the view's colours, grid switches and cursors; the settings' */
/* titles, modes, scales, ranges, fundamental, bar type and colour; the    */
/* record copy of SpData with its curves. Not stored: the spectrum results */
/* (the caller computes them again), units of the settings, bar count, zoom */
/* and rectangles.                                                          */
/* ------------------------------------------------------------------------ */

/* Reads the spectrum curve at the position into the four records and its
 * stored source trace id into *sourceTrace (0 for files below 10.0, and for
 * ids outside 1..100). The record copy's curves are replaced as a whole.
 * Fields the file does not hold keep their values. 0, or the first failure:
 * 2, 30, 300 to 306 (306: the curve is not a spectrum); files of 1.0 and
 * below give 300. */
ZK_API int16_t CurRdSp(ZkFile* file, int16_t curve, WindowSlot* window, SpView* view, SpSettings* settings,
                       SpData* data, int32_t* progress, int16_t* sourceTrace);

/* Writes the spectrum window as the curve at curvePosition of a file of
 * curveTotal curves in windowCount windows; windowPosition is the window's
 * place in the saved list (from 0), colours[0..colourCount-1] the distinct
 * colours of all saved windows, windowState its form's state, sourceTrace
 * the spectrum's source trace id. The call for position 0 writes the
 * file's frame. curveTotal 0 writes nothing and gives 0. 0; 2 a table could
 * not be read back; 3 a write failed; 30 no memory; 300 a position or
 * count outside the tables, or a record curve without its level array. */
ZK_API int16_t CurWrSp(ZkFile* file, int16_t curvePosition, int16_t curveTotal, int16_t windowPosition,
                       int16_t windowCount, const WindowSlot* window, const SpView* view,
                       const SpSettings* settings, const SpData* data, const int32_t* colours,
                       int32_t colourCount, int16_t windowState, int32_t* progress, int16_t sourceTrace);

/* ------------------------------------------------------------------------ */
/* Waveform curves                                                          */
/*                                                                          */
/* One curve is one trace with its run of at most 100 records. `records`   */
/* is the program's whole record table of recordCount entries; a trace     */
/* owns the block of 100 slots that starts at its first slot.              */
/* ------------------------------------------------------------------------ */

/* Reads the waveform curve at the position into the trace, the window and
 * its slot, and its records into the table from firstSlot on. Every record
 * read is prepared afresh (its curves emptied, source number 254, flags and
 * views cleared) and keeps only its name when the file names none. Outputs,
 * set on success only: *active -1 when this curve carries the window's
 * active trace, else 0 (kept for files up to 5.0); *linkKey the window's
 * link key (kept up to 8.0); *registerId the trace's id when a spectrum
 * used it as source (0 when none, for files below 10.0 and for ids outside
 * 1..100). 0, or the first failure: 2, 30, 300 to 306. */
ZK_API int16_t CurRdWv(ZkFile* file, int16_t curve, WindowSlot* window, WvWindow* view, WvTrace* trace,
                       WvRecord* records, int32_t recordCount, int16_t firstSlot, int32_t* progress,
                       int16_t* active, int16_t* linkKey, int16_t* registerId);

/* Writes the trace as the curve at position `curve` of a file of curveTotal
 * curves in windowCount windows, with its records from the table (slots
 * trace->firstSlot on, trace->runCount of them). The trace's X and Y title
 * templates are stored as given (the caller puts the titles as shown
 * there). `active` -1 for the window's active trace: that call also writes
 * the window block. linkKey is the window's link key, registerId the
 * trace's id when a spectrum uses it as source, else 0. curveTotal 0
 * writes nothing and gives 0. 0; 2; 3 a write failed; 10 the disk was
 * full; 30 no memory; 300 a position or count outside the tables, a run
 * outside the table or longer than 100, or a curve the record counts that
 * has no level array. */
ZK_API int16_t CurWrWv(ZkFile* file, int16_t curve, int16_t curveTotal, int16_t windowPosition,
                       int16_t windowCount, const WindowSlot* window, const WvWindow* view,
                       const WvTrace* trace, const WvRecord* records, int32_t recordCount,
                       const int32_t* colours, int32_t colourCount, int16_t windowState, int32_t* progress,
                       int16_t active, int16_t linkKey, int16_t registerId);

/* Does nothing. The program calls it once to prove the library loads. */
ZK_API void VbLoad(void);

#endif /* ZKTRACE_H */
