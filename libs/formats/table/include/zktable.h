/*
 * zktable: tables of waveform and spectrum data as text files (.CSV with the
 * user's list separator, .TXT with a Tab), one line per row.
 *
 * A table written here holds column groups side by side: one per waveform
 * trace (an X column and one column per curve) and one per spectrum window
 * (frequency, magnitude, phase), an empty field between two groups. Every
 * group starts with 17 header rows (title, ID, type, date, time, X and Y
 * scaling, units and axis labels), then description rows, an empty line and
 * one row per sample. Texts are quoted, numbers are not; a field without a
 * value holds one blank. Lines end in CR LF.
 *
 * The reader takes back one column group as one waveform: from a table of
 * this layout (its first non-empty line holds a double quote or, as a
 * spreadsheet saves it back with quotes only where needed, its first 17
 * lines all hold text that is no number), whose header gives the scaling,
 * or from a plain numeric table of other software (X in the first column,
 * up to three Y columns), whose scaling is derived from the numbers. The
 * steps the values are shown and written again at come from the digits the
 * cells were written with, whatever format a spreadsheet gave them.
 *
 * Every value is written with the digits its record's step gives it, and
 * with more where that step would round it (a level whose Y has digits
 * below the step), so that it reads back as itself and is written again
 * the same.
 *
 * Numbers are written and read without the process locale. Any decimal
 * character is accepted on reading: every character of a number field that
 * is not a digit, a sign, "." or "E" counts as the decimal point. Texts are
 * Windows-1252 bytes, as in every 8-bit system string of the records; the
 * micro sign (0xB5) is written as "u" and restored in axis labels before
 * their unit.
 *
 * Calling order: CsvFileOpen or CsvFileCreate, then any number of reads or
 * one CsvSvCurves, then CsvFileClose. Every read export starts from the
 * beginning of the table, so they may come in any order and be repeated.
 *
 * Threading: one thread; the program calls every export from its
 * user-interface thread. Each open table keeps its own buffers, so several
 * may be open at once.
 */
#ifndef ZKTABLE_H
#define ZKTABLE_H

#include <stdint.h>

#include "zkexport.h"
#include "zksignal.h"

/* ------------------------------------------------------------------------ */
/* Status codes                                                             */
/* ------------------------------------------------------------------------ */

#define CSV_OK 0
#define CSV_CUT (-1)            /* CsvRdWv: read, the curve cut to CSV_MAX_SAMPLES samples */
#define CSV_ROUNDED (-2)        /* CsvRdWv: read, values of the X or of curve 2 or 3 rounded */
#define CSV_FIRST_ROUNDED (-3)  /* CsvRdWv: read, values of the first curve alone rounded */
#define CSV_ERR_OPEN 1          /* the file cannot be opened or created */
#define CSV_ERR_SEPARATOR 2     /* separator detection could not read the lines it needs */
#define CSV_ERR_WRITE 3         /* a write failed; the old file at the path stays as it was */
#define CSV_ERR_VALUE_STEP 20   /* a plain table's value step cannot be used, or a row has Y but no X */
#define CSV_CURVES_APART 21     /* CsvRdWv: a plain group's curves need steps of their own: read each alone */
#define CSV_ERR_MEMORY 30       /* memory, or a field longer than CSV_MAX_FIELD characters */
#define CSV_ERR_LINE 200        /* a line too long, a field missing or invalid */
#define CSV_ERR_HEADER 201      /* a header row missing, unreadable or with an invalid value */
#define CSV_ERR_END_OF_FILE 203 /* the file ends before the data expected */

/* Limits of what a table can hold. */
#define CSV_MAX_LINE 32767       /* characters of a line, line end not counted */
#define CSV_MAX_FIELD 8190       /* characters of a field, blanks around it not counted */
#define CSV_MAX_SAMPLES 16777216 /* samples of a curve read back */
#define CSV_MAX_CURVES 3         /* Y columns of a group */
#define CSV_PROGRESS_ROWS 4096   /* samples read between two tells of the progress */

/* The column number of CsvWvExist, CsvWvSmps and CsvRdWv on the way out. */
#define CSV_COLUMN_NONE 0          /* the table has no group of that number */
#define CSV_COLUMN_MISSING (-1)    /* a field of the group was missing */
#define CSV_COLUMN_OTHER_TYPE (-2) /* a group of this layout whose Type is another */

/* ------------------------------------------------------------------------ */
/* Caption records                                                          */
/*                                                                          */
/* Every field is an 8-bit system string of zkbase (null reads as empty).   */
/* Fields the library fills are replaced, the old string freed.             */
/* ------------------------------------------------------------------------ */

/* The captions of the rows, in row order: Title, ID, Type, Date, Time,
 * X Scale, X At 0%, X Resolution, X Size, X Unit, X Label, Y Scale,
 * Y At 50%, Y Resolution, Y Size, Y Unit, Y Label, Description. Written as
 * they are given (the program pads them with blanks to 13 characters).
 * For CsvRdWv: `text[0]` names a curve of a plain table (at most 49
 * characters are taken); `text[2]` receives the group's Type; `text[3]` and
 * `text[4]` hold the date and time texts to use when the table has none and
 * receive the Date and Time of a group of this layout (empty for an empty
 * cell, which the caller cannot read as a date); `text[17]`, the
 * Description caption, marks the description rows to skip. The other
 * fields, where given, are the captions the rows of this layout must hold:
 * a row of another caption (a line end lost or added inside the header
 * moves every row after it) makes the group unreadable, so that no value is
 * read from another row. */
#define CSV_LABEL_COUNT 18
typedef struct CsvLabels {
  void* text[CSV_LABEL_COUNT];
} CsvLabels;

/* Row indexes of CsvLabels.text. */
enum {
  CSV_ROW_TITLE = 0,
  CSV_ROW_ID,
  CSV_ROW_TYPE,
  CSV_ROW_DATE,
  CSV_ROW_TIME,
  CSV_ROW_X_SCALE,
  CSV_ROW_X_AT_0,
  CSV_ROW_X_RESOLUTION,
  CSV_ROW_X_SIZE,
  CSV_ROW_X_UNIT,
  CSV_ROW_X_LABEL,
  CSV_ROW_Y_SCALE,
  CSV_ROW_Y_AT_50,
  CSV_ROW_Y_RESOLUTION,
  CSV_ROW_Y_SIZE,
  CSV_ROW_Y_UNIT,
  CSV_ROW_Y_LABEL,
  CSV_ROW_DESCRIPTION
};

/* The Type of a group: a waveform of three curves, of two curves, of one
 * curve, and a spectrum. */
typedef struct CsvTypeNames {
  void* threeCurves;
  void* twoCurves;
  void* oneCurve;
  void* spectrum;
} CsvTypeNames;

/* Per entry of the window list (empty for waveform windows): the X label,
 * the label of the magnitude column, the label and the unit of the phase
 * column of a spectrum group. */
typedef struct CsvSpectrumLabels {
  void* xLabel;
  void* magnitudeLabel;
  void* phaseLabel;
  void* phaseUnit;
} CsvSpectrumLabels;

/* ------------------------------------------------------------------------ */
/* Opening and closing                                                      */
/*                                                                          */
/* A table is held by a 32-bit handle in a variable the caller owns; 0 is   */
/* none. Paths are 8-bit texts.                                             */
/* ------------------------------------------------------------------------ */

/* Opens an existing table for reading. 0; CSV_ERR_OPEN (the handle becomes
 * 0); CSV_ERR_MEMORY when its buffers cannot be had (the file is closed
 * again). */
ZK_API int16_t CsvFileOpen(uint32_t* stream, const char* path);

/* Starts a table for writing at `path`. It is written under a name of its
 * own beside the old file, if any, and takes the old file's place when it is
 * closed, and only when one CsvSvCurves wrote it whole; otherwise the old
 * file stays as it was. 0; CSV_ERR_OPEN (also for an old file that may not
 * be written); CSV_ERR_MEMORY. */
ZK_API int16_t CsvFileCreate(uint32_t* stream, const char* path);

/* Closes the table and sets the handle to 0 (`path` is not used). 0; 3 when
 * a written table could not take its place (not written whole, a failed
 * write, its last bytes could not reach the disk). An unknown handle does
 * nothing. */
ZK_API int16_t CsvFileClose(uint32_t* stream, const char* path);

/* ------------------------------------------------------------------------ */
/* Reading                                                                  */
/*                                                                          */
/* A UTF-8 byte-order mark before the first line is an encoding mark, no   */
/* part of the line; the texts of a table so marked are read as UTF-8 and   */
/* given in Windows-1252, "?" for a character it lacks.                     */
/* Lines end at CR, LF, CR LF or CR CR LF (a CR LF text written again       */
/* through a text mode); a line of nothing but separators and               */
/* blanks counts as empty. Column groups count from 1 (a number below       */
/* 1 reads group 1). In this layout the groups lie where the header rows    */
/* put them: a column that holds no character on most of the 17 header rows */
/* is the empty field between two groups, whatever a few rows hold there.   */
/* In a plain table a group begins after each pair of adjacent separators.  */
/* Double quotes protect separators; blanks around a field are dropped.     */
/* `separator` is the first character of an 8-bit text. A table whose only */
/* line has no line end counts as ended before its first line.             */
/* ------------------------------------------------------------------------ */

/* Finds the separator from the first non-empty line: in this layout, the
 * first character after the first quoted text that is neither a blank, a
 * quote nor part of a number (the first character after the first word
 * where the layout quotes nothing); in a plain table, in its first numeric
 * line after the time stamp that may start it,
 * of the characters that are neither a blank nor part of a number the
 * second when the first is a comma between digits (a decimal comma), else
 * the first (so "1,5;2,3" gives ";", "1.5,2.3" and "1,2,3" give "," and
 * "1;0,5" gives ";"). When none is found, the default separator when the
 * line holds it, else 0.
 * 0 (*separator set, possibly to 0); CSV_ERR_SEPARATOR when the lines cannot
 * be read or no numeric line comes. */
ZK_API int16_t CsvGetSep(uint32_t stream, int16_t* separator, const char* defaultSeparator);

/* Whether group *column exists and, in this layout, whether its Type holds
 * `typeName`: *column becomes CSV_COLUMN_NONE when there is no such group
 * and CSV_COLUMN_OTHER_TYPE for another Type; a group of a plain table
 * always counts as found. 0; CSV_ERR_HEADER or CSV_ERR_END_OF_FILE when the
 * first line or the Type row cannot be had, CSV_ERR_HEADER also when the
 * Type row holds no word (another row moved into its place). */
ZK_API int16_t CsvWvExist(uint32_t stream, int16_t* column, const char* typeName, const char* separator);

/* Samples of group *column, for the progress bar: its X Size in this layout
 * (0 when missing, negative or not a number; at most CSV_MAX_SAMPLES), the
 * rows up to the first empty one in a plain table (at most
 * CSV_MAX_SAMPLES + 1). 0 when the group does not exist. For a plain table
 * also CSV_ERR_LINE, CSV_ERR_HEADER or CSV_ERR_END_OF_FILE. */
ZK_API int32_t CsvWvSmps(uint32_t stream, int16_t* column, const char* separator);

/* Reads column group *column as one waveform into `record` (initialised by
 * the caller, whose X and Y units and prefixes stand when the table has
 * none), the display values of `trace` and, for a table of this layout, the
 * description of `window`. `labels` as described with CsvLabels; `progress`
 * grows by one per sample read.
 * Of this layout: name, units, X and Y resolution, point count and full
 * scale from the header; the trace's divisions, X at left, Y at centre (also
 * the record's Y offset, moved by less than a level where the first value
 * lies between the levels counted from it) and axis labels; up to 10
 * description lines (an empty cell after the Description caption is an
 * empty line). An empty cell as Title, X Unit, X Label, Y Unit or Y Label
 * is an empty text. The X and Y steps are the finest last digit of the X
 * Scale (Y Scale) cell and of the X (Y) sample cells, each read with its
 * own decimal character. A group wider than an X and CSV_MAX_CURVES curves
 * (two groups run together) is CSV_ERR_HEADER.
 * A first line that is neither quoted nor numeric (a plain table's own
 * header line) is read as the first row of this layout.
 * Of a plain table: an X column of time stamps (a date year first, its
 * parts joined by "-" or "/", a blank or "T", and a time of day; or a time
 * of day alone, one before the time above it being of the next day) reads
 * as the seconds from the first stamp's whole second, never as the numbers
 * its parts write; that stamp gives `text[3]` (a dated stamp's date,
 * yyyy-mm-dd) and `text[4]` (hh:mm:ss), and the group is one of readings,
 * with the widest Y Size (full scale 2^31 - 1). A column whose stamps break
 * off or change their kind is CSV_ERR_LINE.
 * Of a plain table: X and Y steps from the finest last digits of the X
 * cells and of the Y cells that are no overload, underload or not measured
 * (1 when there is none; each cell read with its own decimal character),
 * widened until the values fit; full scale the next
 * power of two minus 1 that holds the values (at least 255), Y offset their
 * middle; the record's name from labels->text[0]; divisions 0 (the program
 * fills them).
 * One curve, and every curve of a plain table, keeps an index array of its
 * point numbers only when the X values are not evenly spaced; an even step
 * of d points multiplies the X resolution by d. Several curves of our own
 * layout whose X values repeat, fall or are no numbers take only the first
 * X and lie one X step apart. "#..." texts and texts
 * without a digit read as not measured, 1E+308 and above as overload, -1E+308 and below (and 1E-308) as
 * underload; other values outside the levels as overload or underload. "inf" and "-inf" read as overload
 * and underload; a cell that is no number as a person writes one ("$5", "1 000", "1d3", "0x10") and,
 * in a plain table, a cell missing from a row shorter than the widest read as not measured. Empty lines
 * inside a plain table are skipped; its curves are as many as its widest row holds; an X column of a
 * plain table that repeats or falls is CSV_ERR_LINE, whatever the number of curves.
 * The instrument's marks count as the same special levels: 9.9E+37 and
 * 9.9999E+37 overload, -9.9E+37 underload, 9.91E+37 not measured.
 * When a sample of several curves holds a special level, the sample's
 * other curves take it too. Several curves of a plain table share one
 * step only where that step takes no digit from any of them: curves
 * whose values lie too far apart for that (a 20 mA current beside a 325 V
 * voltage) give CSV_CURVES_APART, and nothing is read; each is then read
 * alone (CsvSetCurveChoice) at a step of its own.
 * CSV_OK; CSV_CUT with the first CSV_MAX_SAMPLES samples; CSV_ROUNDED when
 * a number of the X column (where the X values count) or of a curve after
 * the first lies between the points or levels the group's steps give and
 * was read at the nearest, CSV_FIRST_ROUNDED when only numbers of the first
 * curve did (whose written texts the caller is told); a cut curve gives
 * CSV_CUT whatever was rounded. A plain table's value rounded below the
 * digit of its step (a numeric tool's 17 digits) counts as held. Otherwise
 * an error code, and then nothing
 * of the caller's records, trace, window and labels has changed. *column
 * becomes CSV_COLUMN_MISSING when a field was missing. */
ZK_API int16_t CsvRdWv(uint32_t stream, CsvLabels* labels, int16_t* column, WindowSlot* window,
                       WvTrace* trace, WvRecord* record, int32_t* progress, const char* separator);

/* Told, while CsvRdWv reads a group, the text of the first curve's field of
 * each sample (from 0) whose level is ordinary, trimmed and with "." as its
 * decimal point, or a null text for a sample of a special level. A pass
 * over the samples may be made again; the last text told for a sample is
 * its own. */
typedef void (*CsvSampleText)(void* context, int32_t sample, const char* text, int32_t length);

/* The function CsvRdWv tells the samples' texts, with its context; null
 * tells none (the start). */
ZK_API void CsvSetSampleTexts(CsvSampleText tell, void* context);

/* Told, while CsvRdWv reads a group's samples, after every
 * CSV_PROGRESS_ROWS samples its `progress` grew by and after the last: the
 * counter as it then stands, so that a progress bar moves during the read. */
typedef void (*CsvProgressTell)(void* context, int32_t progress);

/* The function CsvRdWv tells its progress, with its context; null tells
 * none (the start). */
ZK_API void CsvSetProgressTell(CsvProgressTell tell, void* context);

/* Told, while CsvRdWv reads a group, the text of every Y cell of each
 * sample row it reads: the sample (from 0), the curve (from 0, among the
 * curves the read takes), the text trimmed and with "." as its decimal
 * point, and `mark`: 0 for a number; 1 for the program's own marks of a
 * special level (#NAN, 1E+308, -1E+308, the older 1E-308) and the
 * instrument's; 2 for an infinity ("inf", "-inf", a number beyond
 * 1E+308), read as overload or underload; 3 for a text that holds no value
 * ("nan", "N/A", an empty cell of a row shorter than the widest) and 4 for
 * one that is no number as a person writes it ("$5", "1 000", "1d3",
 * "0x10"), both read as not measured.
 * Told before the cell is put on a level, so a caller can hold every value
 * the group shows against the number its cell holds. A pass over the
 * samples may be made again; the last text told for a cell is its own. */
typedef void (*CsvCellText)(void* context, int32_t sample, int16_t curve, const char* text, int32_t length,
                            int16_t mark);

/* The function CsvRdWv tells the cells' texts, with its context; null tells
 * none (the start). */
ZK_API void CsvSetCellTexts(CsvCellText tell, void* context);

/* The Y column of a plain table's group (from 1) that the next CsvRdWv
 * reads alone, as a group of that column and the X; 0 reads them all (the
 * start). A choice past the group's columns is CSV_ERR_LINE. */
ZK_API void CsvSetCurveChoice(int16_t curve);

/* How many curves the group of the last CsvRdWv holds when it answered
 * CSV_CURVES_APART; 0 after any other answer. */
ZK_API int16_t CsvCurvesApart(void);

/* How many values the last CsvRdWv read at the nearest point or level
 * (X values where they count, and the curves' values): those it answered
 * CSV_ROUNDED or CSV_FIRST_ROUNDED for. 0 after any other answer. */
ZK_API int32_t CsvRoundedValues(void);

/* (end of reading) */

/* ------------------------------------------------------------------------ */
/* Writing                                                                  */
/* ------------------------------------------------------------------------ */

/* The value a point of a record was written with where the program keeps
 * it: its number and the decimal exponent of its last digit; 0 when it keeps
 * none for that sample, which is then written from its level at the
 * record's step. Asked for the samples of a record's first curve, and with
 * CSV_SAMPLE_Y_AT_50 for the Y At 50% row of the trace that shows the
 * record (written at the record's step on 0). */
typedef int16_t (*CsvPointValue)(const WvRecord* record, int32_t sample, double* value, int16_t* lastDigit);
#define CSV_SAMPLE_Y_AT_50 (-1)

/* The function CsvSvCurves asks for the points' written values; null asks
 * none (the start). */
ZK_API void CsvSetPointValues(CsvPointValue ask);

/* Writes the windows of `windowList` (window numbers, windowCount of them)
 * as one table: a waveform window (kind 1) gives one group per trace along
 * its chain, from the first trace, each showing its shown record; any other
 * window a spectrum group. The document arrays are the program's, each with
 * its size: window number n is windows[n - 1]; kind index n is entry n - 1
 * of spSettings, spData and wvWindows; trace id n is traces[n - 1]; record
 * slot n is records[n]. Entries that fall outside them are left out.
 * Row 1 holds a trace's title, or its record's name when it has none; the
 * X and Y title templates and a spectrum record's point count and X unit
 * are written as they stand (the program puts the shown texts and the bar
 * count + 1 there for the call). A curve with an index array is written
 * alone, as a group of one curve; the other curves of its trace follow in
 * groups of their own, so that every curve is written. Levels beyond a curve's samples are
 * written as not measured. spectrumLabels has one entry per list entry.
 * `separator` and `decimalChar` are one-character texts; a decimal
 * character equal to the separator is written as "." (or "," when the
 * separator is "."). `progress` grows by one per sample row, and one waiting
 * user-interface event is let through after each.
 * 0; CSV_ERR_WRITE when a write fails, the table is unknown or the
 * separator empty; CSV_ERR_MEMORY. */
ZK_API int16_t CsvSvCurves(uint32_t stream, const int16_t* windowList, int16_t windowCount,
                           const WindowSlot* windows, int32_t windowTableSize, const SpSettings* spSettings,
                           int32_t spSettingsCount, const SpData* spData, int32_t spDataCount,
                           const WvWindow* wvWindows, int32_t wvWindowCount, const WvTrace* traces,
                           int32_t traceCount, const WvRecord* records, int32_t recordCount,
                           int32_t* progress, const char* separator, const char* decimalChar,
                           const CsvLabels* labels, const CsvSpectrumLabels* spectrumLabels,
                           const CsvTypeNames* typeNames);

/* (end of writing) */

/* Does nothing. The program calls it once to prove the library loads. */
ZK_API void VbLoad(void);

#endif /* ZKTABLE_H */
