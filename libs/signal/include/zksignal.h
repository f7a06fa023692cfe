/*
 * zksignal: waveform signal functions: decoding of the instrument's waveform blocks into level arrays, value
 * and coordinate conversions, curve statistics, arithmetic and drawing, and the waveform upload block.
 *
 * Threading: one thread; the program calls every export from its
 * user-interface thread.
 */
#ifndef ZKSIGNAL_H
#define ZKSIGNAL_H

#include <stdint.h>

#include "zkbase.h"
#include "zkexport.h"

/* ------------------------------------------------------------------------ */
/* Waveform records                                                         */
/*                                                                          */
/* The records of the waveform documents, shared by the program, zksignal   */
/* and the curve and table file libraries, which address fields by         */
/* position: field order and widths are fixed, reserved fields included.    */
/* Text fields are 8-bit system strings of zkbase (pointer at the first     */
/* byte, null reads as empty); whoever replaces one frees the old string.   */
/* Element arrays (ElemsHandle) belong to the record that holds them.       */
/* Booleans are int16_t, -1 true and 0 false. Padding is the compiler's     */
/* natural alignment; the static_asserts at the end pin the x86-64 layout.  */
/*                                                                          */
/* Levels are signed 32-bit. A Y value is level x yPerLevel + yOffset, an   */
/* X value is point x xPerPoint + xStart. Three levels are special in every */
/* module; every other value is an ordinary level.                          */
/* ------------------------------------------------------------------------ */

#define WV_LEVEL_OVERLOAD ((int32_t)2147483647)        /* 0x7FFFFFFF: above the range */
#define WV_LEVEL_UNDERLOAD ((int32_t)(-2147483646))    /* 0x80000002: below the range */
#define WV_LEVEL_NOT_MEASURED ((int32_t)(-2147483647)) /* 0x80000001: no value; padding */

/* One curve slot of a record. A curve is present when levelArray is not 0
 * and it is not hidden. */
typedef struct WvCurve {
  int32_t count;          /* samples */
  int16_t hidden;         /* 1: derived (the average of two curves), not a curve of its own */
  int16_t allValid;       /* -1 when no special level occurs */
  ElemsHandle indexArray; /* int32 point number per sample; 0: sample i is point i */
  ElemsHandle levelArray; /* int32 levels; 0: slot empty */
} WvCurve;

/* One fetched or computed waveform. */
typedef struct WvRecord {
  int16_t slot;          /* own slot, 0..9999 */
  int16_t traceId;       /* trace owning the slot */
  int16_t sourceKind;    /* instrument source 0..10; 30, 31 older-family kinds with a date;
                            256..356 a trend of meter readings (reading id + 256); 0 initially */
  void* name;            /* display name */
  int16_t sourceNo;      /* source number given at initialisation */
  double date;           /* day number with fraction, days since 1899-12-30 */
  int16_t blockModeFlag; /* -1 when an M4x block reported mode byte 2 */
  int16_t displayClass;  /* 0 normal; 4, 8, 16 additional P5x sources */
  void* yUnit;
  int32_t fullScale;     /* level range: 255 (8-bit), 65535 (16-bit), the text form's value */
  int32_t maxValidLevel; /* extremes of ordinary levels over the shown curves */
  int32_t minValidLevel;
  int32_t maxLevel; /* extremes counting overload and underload */
  int32_t minLevel;
  double yOffset; /* Y of level 0 */
  void* yResText; /* Y per level as received, a number text */
  double yPerLevel;
  int16_t yStepExp; /* exponent of the last significant digit of yResText; 32767 unset */
  int16_t yLeadExp; /* exponent of its first significant digit */
  double yPerDiv;   /* default Y per division */
  double yRef;      /* Y at the lowest grid line (P5x blocks only) */
  double yCentre;   /* default Y at the middle of the graph */
  double reserved1;
  double reserved2;
  int16_t yDivs;     /* vertical grid divisions, default 8 */
  int16_t yStepKind; /* 1: 1-2-5, 2: 1-2-4, 3: time steps; default 1 */
  void* xUnit;
  int32_t points; /* X points of the record */
  double xStart;  /* X of point 0 */
  void* xResText; /* X per point as received, a number text */
  double xPerPoint;
  int16_t xStepExp; /* as yStepExp, for xResText */
  int16_t xLeadExp;
  double xPerDiv; /* default X per division */
  double xLeft;   /* default X at the left edge of the graph */
  double reserved3;
  double reserved4;
  int16_t xDivs; /* horizontal grid divisions, default 10 */
  int16_t xStepKind;
  WvCurve curves[3];
} WvRecord;

/* A rectangle in pixels, edges inclusive; also the plot rectangle handed
 * to the coordinate and drawing exports. */
typedef struct GraphRect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
} GraphRect;

/* One saved view of a trace (zoom stack). */
typedef struct WvZoomEntry {
  double xLeft;
  double xPerDiv;
  double yCentre;
  double yPerDiv;
  int32_t allPoints;
} WvZoomEntry;

/* One trace of a waveform window: a run of consecutive record slots of its
 * own block of 100. */
typedef struct WvTrace {
  int16_t windowNo; /* 0: trace slot free */
  int16_t windowKindSlot;
  int16_t traceId;   /* 1..100 */
  int16_t nextTrace; /* 0 ends the window's list */
  int16_t runCount;
  int16_t shownSlot;  /* -1 none */
  int16_t firstSlot;  /* -1 none */
  void* title;        /* empty: the shown record's name */
  void* yTitle;       /* template, "%s" = default unit text */
  int16_t yTitleMode; /* 0 default, 2 user */
  int16_t vertYLabel;
  void* yUnitLocal;
  int32_t reserved1;
  double yPerDiv;
  double yCentre;
  void* xTitle; /* shared by the traces of a window */
  int16_t xTitleMode;
  void* xUnitLocal;
  int32_t reserved2;
  double xPerDiv; /* the same in every trace of a window */
  double xLeft;   /* the same in every trace of a window */
  int16_t allPoints;
  int32_t colour;            /* 0x00BBGGRR */
  int32_t yLabelBox[4];      /* left, top, right of the numbers, bottom */
  int32_t blockColumn[4];    /* column left, text x, decimal-alignment x, unit x */
  int16_t zoomDepth;         /* 0..10 */
  WvZoomEntry zoomStack[10]; /* oldest first */
} WvTrace;

/* A font of a waveform window: face name and point size. */
typedef struct WvFont {
  void* name;
  float size;
} WvFont;

/* One cursor of a waveform window. */
typedef struct WvCursor {
  int16_t drawn; /* -1 while its inverted image is on the graph */
  int16_t dragging;
  double x;         /* -1e20: not placed */
  int32_t level[3]; /* level of curves 0..2 at the cursor */
  int32_t pixelX;
  int32_t pixelY[3];
  int32_t colour;
} WvCursor;

/* The view settings of one waveform window. */
typedef struct WvWindow {
  int16_t windowNo;
  int16_t kindSlot;
  int16_t activeTrace;    /* 0 none */
  int16_t firstTrace;     /* 0 none */
  int16_t readingsWindow; /* -1: shows logged meter readings */
  int32_t colBg;
  int32_t colText;
  int32_t colGrid;
  WvFont fonts[5]; /* text, block, scale font; 4 and 5 unused by the painter */
  int16_t showXGrid;
  int16_t showYGrid;
  int16_t showXTics;
  int16_t showYTics;
  int16_t allYScales;
  int16_t singleCurve;
  GraphRect outputRect; /* 0, 0, width-1, height-1 */
  GraphRect labelArea;  /* only right is used: the left edge of the plot */
  GraphRect graphRect;
  GraphRect clipRect;
  int32_t blockWidth; /* 0 when no right column is shown */
  GraphRect blockBox;
  WvCursor cursors[2];
  GraphRect cursorBox;
  int32_t cursorBoxCols[10]; /* label x, separator x, decimal x of curves 0..2, left x of
                                curves 0..2, unit x of the X rows, unit x of the Y rows */
  GraphRect readingsBox;
  int16_t yScrolled;
} WvWindow;

#ifdef __cplusplus
ZK_FIELD_AT(WvCurve, hidden, 4);
ZK_FIELD_AT(WvCurve, indexArray, 8);
ZK_FIELD_AT(WvCurve, levelArray, 12);
static_assert(sizeof(WvCurve) == 16);
ZK_FIELD_AT(WvRecord, sourceKind, 4);
ZK_FIELD_AT(WvRecord, name, 8);
ZK_FIELD_AT(WvRecord, sourceNo, 16);
ZK_FIELD_AT(WvRecord, date, 24);
ZK_FIELD_AT(WvRecord, displayClass, 34);
ZK_FIELD_AT(WvRecord, yUnit, 40);
ZK_FIELD_AT(WvRecord, fullScale, 48);
ZK_FIELD_AT(WvRecord, minLevel, 64);
ZK_FIELD_AT(WvRecord, yOffset, 72);
ZK_FIELD_AT(WvRecord, yResText, 80);
ZK_FIELD_AT(WvRecord, yPerLevel, 88);
ZK_FIELD_AT(WvRecord, yStepExp, 96);
ZK_FIELD_AT(WvRecord, yPerDiv, 104);
ZK_FIELD_AT(WvRecord, yRef, 112);
ZK_FIELD_AT(WvRecord, reserved2, 136);
ZK_FIELD_AT(WvRecord, yDivs, 144);
ZK_FIELD_AT(WvRecord, xUnit, 152);
ZK_FIELD_AT(WvRecord, points, 160);
ZK_FIELD_AT(WvRecord, xStart, 168);
ZK_FIELD_AT(WvRecord, xResText, 176);
ZK_FIELD_AT(WvRecord, xPerPoint, 184);
ZK_FIELD_AT(WvRecord, xStepExp, 192);
ZK_FIELD_AT(WvRecord, xPerDiv, 200);
ZK_FIELD_AT(WvRecord, reserved4, 224);
ZK_FIELD_AT(WvRecord, xDivs, 232);
ZK_FIELD_AT(WvRecord, xStepKind, 234);
ZK_FIELD_AT(WvRecord, curves, 236);
static_assert(sizeof(WvRecord) == 288);
static_assert(sizeof(GraphRect) == 16 && sizeof(WvZoomEntry) == 40);
ZK_FIELD_AT(WvTrace, firstSlot, 12);
ZK_FIELD_AT(WvTrace, title, 16);
ZK_FIELD_AT(WvTrace, yTitleMode, 32);
ZK_FIELD_AT(WvTrace, yUnitLocal, 40);
ZK_FIELD_AT(WvTrace, reserved1, 48);
ZK_FIELD_AT(WvTrace, yPerDiv, 56);
ZK_FIELD_AT(WvTrace, xTitle, 72);
ZK_FIELD_AT(WvTrace, xTitleMode, 80);
ZK_FIELD_AT(WvTrace, xUnitLocal, 88);
ZK_FIELD_AT(WvTrace, reserved2, 96);
ZK_FIELD_AT(WvTrace, xPerDiv, 104);
ZK_FIELD_AT(WvTrace, allPoints, 120);
ZK_FIELD_AT(WvTrace, colour, 124);
ZK_FIELD_AT(WvTrace, yLabelBox, 128);
ZK_FIELD_AT(WvTrace, blockColumn, 144);
ZK_FIELD_AT(WvTrace, zoomDepth, 160);
ZK_FIELD_AT(WvTrace, zoomStack, 168);
static_assert(sizeof(WvTrace) == 568);
static_assert(sizeof(WvFont) == 16 && sizeof(WvCursor) == 48);
ZK_FIELD_AT(WvCursor, x, 8);
ZK_FIELD_AT(WvCursor, level, 16);
ZK_FIELD_AT(WvCursor, colour, 44);
ZK_FIELD_AT(WvWindow, readingsWindow, 8);
ZK_FIELD_AT(WvWindow, colBg, 12);
ZK_FIELD_AT(WvWindow, fonts, 24);
ZK_FIELD_AT(WvWindow, showXGrid, 104);
ZK_FIELD_AT(WvWindow, outputRect, 116);
ZK_FIELD_AT(WvWindow, graphRect, 148);
ZK_FIELD_AT(WvWindow, blockWidth, 180);
ZK_FIELD_AT(WvWindow, cursors, 200);
ZK_FIELD_AT(WvWindow, cursorBox, 296);
ZK_FIELD_AT(WvWindow, cursorBoxCols, 312);
ZK_FIELD_AT(WvWindow, readingsBox, 352);
ZK_FIELD_AT(WvWindow, yScrolled, 368);
static_assert(sizeof(WvWindow) == 376);
#endif

#ifdef __cplusplus
/* The curve view: a curve's level array (and its index array, when it has
 * one) locked for the lifetime of the view, with only the samples that both
 * the count and the arrays' blocks hold within reach. zksignal, zkspectrum
 * and the file libraries read curves through it; a caller checks ok() and
 * keeps every k below samples(). */
inline bool WvLevelIsOrdinary(int32_t level) {
  return level != WV_LEVEL_OVERLOAD && level != WV_LEVEL_UNDERLOAD && level != WV_LEVEL_NOT_MEASURED;
}

class WvCurveView {
 public:
  explicit WvCurveView(const WvCurve& curve) : WvCurveView(&curve) {}
  /* A null curve gives a view that is not ok. */
  explicit WvCurveView(const WvCurve* curve)
      : levels_(curve ? curve->levelArray : 0),
        index_(curve ? curve->indexArray : 0),
        indexed_(curve && curve->indexArray != 0) {
    if (!levels_ || (indexed_ && !index_)) return;
    int64_t n = curve->count > 0 ? curve->count : 0;
    if (n > levels_.size() / 4) n = levels_.size() / 4;
    if (indexed_ && n > index_.size() / 4) n = index_.size() / 4;
    samples_ = static_cast<int32_t>(n);
    ok_ = true;
  }
  WvCurveView(const WvCurveView&) = delete;
  WvCurveView& operator=(const WvCurveView&) = delete;

  /* False when an array could not be locked. */
  bool ok() const { return ok_; }
  bool indexed() const { return indexed_; }
  /* The samples that really exist. */
  int32_t samples() const { return samples_; }
  int32_t level(int32_t k) const { return levels_.as<int32_t>()[k]; }
  int32_t* levels() const { return levels_.as<int32_t>(); }
  /* The index array; null for a curve without one. */
  int32_t* points() const { return indexed_ ? index_.as<int32_t>() : nullptr; }
  /* The point of sample k: its index array entry, else k itself. */
  int32_t point(int32_t k) const { return indexed_ ? index_.as<int32_t>()[k] : k; }
  /* offset + resolution x level of sample k. */
  double value(int32_t k, double resolution, double offset) const { return offset + resolution * level(k); }

 private:
  ZkLockedBlock levels_;
  ZkLockedBlock index_;
  bool indexed_;
  bool ok_ = false;
  int32_t samples_ = 0;
};
#endif

/* (end of waveform records) */

/* ------------------------------------------------------------------------ */
/* Window slots and spectrum records                                        */
/*                                                                          */
/* Records that the program hands to the curve and table file libraries    */
/* when a window is written or read, declared here beside the waveform      */
/* records so that the program and every library share one layout. The     */
/* rules of the waveform records hold: fixed field order and widths,        */
/* reserved fields included, texts as 8-bit system strings, element arrays  */
/* owned by the record, booleans -1 and 0, natural alignment pinned by the  */
/* static_asserts below.                                                    */
/* ------------------------------------------------------------------------ */

/* Placement of a window, in pixels of the main window's client area. */
typedef struct WindowGeometry {
  int32_t left;  /* 0x7FFF: not set */
  int32_t top;   /* 0x7FFF: not set */
  int32_t width; /* of the normal (restored) rectangle */
  int32_t height;
  int32_t graphWidth; /* graph picture; 0 with a 0 height: the base size */
  int32_t graphHeight;
  int32_t baseGraphWidth; /* requested base size; 0 with a 0 height: the kind's default */
  int32_t baseGraphHeight;
} WindowGeometry;

#define WINDOW_GEOMETRY_NOT_SET ((int32_t)0x7FFF)
#define WINDOW_DESCRIPTION_LINES 10

/* The free text lines under a window's graph. */
typedef struct WindowDescription {
  int16_t shown;     /* the band is switched on */
  int16_t lineCount; /* 0..10; 0 switches the band off */
  void* lines[WINDOW_DESCRIPTION_LINES];
} WindowDescription;

/* Window kinds; bits, so that a mask can combine them. */
#define WINDOW_KIND_FREE 0
#define WINDOW_KIND_WAVEFORM 1
#define WINDOW_KIND_SPECTRUM 2
#define WINDOW_KIND_SCREEN 4
#define WINDOW_KIND_SETUP 8

/* One entry of the program's window table (numbers 1..88). */
typedef struct WindowSlot {
  int16_t number;      /* 1..88, fixed at start-up */
  int16_t kind;        /* WINDOW_KIND_*; 0 marks a free entry */
  int16_t kindIndex;   /* 1..capacity of the kind */
  int16_t shown;       /* -1 once the window had its first full drawing */
  int16_t layoutGuard; /* -1 while the program lays the window out */
  int16_t reserved1;
  double created; /* day number of the claim or reuse, whole seconds */
  WindowGeometry geometry;
  int32_t baseGraphWidth; /* graph size applied when the form was loaded */
  int32_t baseGraphHeight;
  int32_t reserved2;
  void* titleTemplate; /* window title with placeholders */
  int16_t modified;
  double savedStamp;     /* stamp of the document file holding the window; 0 none */
  int16_t layoutPending; /* a resize during a drag left the layout for later */
  int16_t source;        /* source number given at the claim */
  WindowDescription description;
  int16_t dataBlockShown;
  int16_t cursorsShown;   /* 0 hidden, any other value shown */
  int16_t instrumentType; /* instrument model at the claim, or read from a file */
  int16_t linkedWindow;   /* partner window showing the same record position; 0 none */
} WindowSlot;

/* Results of a spectrum calculation (SpData.status). */
#define SP_STATUS_VALID 0
#define SP_STATUS_TOO_FEW_PERIODS 17
#define SP_STATUS_NO_FUNDAMENTAL 18
#define SP_STATUS_TOO_MANY_PERIODS 19
#define SP_STATUS_NO_POINTS 20
#define SP_STATUS_NOT_CONTINUOUS 21
#define SP_STATUS_MEMORY 23

/* A spectrum window's copy of its source waveform and the results computed
 * from it. */
typedef struct SpData {
  WvRecord record;    /* deep copy; slot and traceId name the source */
  int32_t periods;    /* whole periods of the fundamental analysed */
  double fundamental; /* in reciprocal X units of the record */
  double binSpacing;  /* fundamental / periods */
  int32_t lines;      /* spectral lines above DC */
  ElemsHandle re;     /* f64 arrays of the lines */
  ElemsHandle im;
  ElemsHandle mag; /* element 0 the signed mean, i >= 1 RMS of line i */
  double rms;
  double kFactor;
  double thdR;    /* percent of fundamental and harmonics together */
  double thdF;    /* percent of the fundamental */
  int16_t status; /* SP_STATUS_* */
} SpData;

/* Y scale types (SpSettings.yScale) and X axis kinds (SpSettings.xScale). */
#define SP_Y_SCALE_PERCENT 0
#define SP_Y_SCALE_DB 1
#define SP_Y_SCALE_RMS 2
#define SP_Y_SCALE_AMPLITUDE 3
#define SP_X_SCALE_BARS 0
#define SP_X_SCALE_FREQUENCY 1
#define SP_ZOOM_DEPTH_MAX 10

/* One stacked displayed range of a spectrum, by component number. */
typedef struct SpZoomEntry {
  int32_t firstBar;
  int32_t lastBar;
} SpZoomEntry;

/* What the user chose for a spectrum window. */
typedef struct SpSettings {
  int16_t window;    /* 1..88 */
  int16_t kindIndex; /* 1..15 */
  void* title;
  int16_t sourceTrace;  /* 1..100; 0 or less: no source */
  void* yTitleTemplate; /* "%s" stands for the default title */
  int16_t yTitleMode;   /* 0 default, 2 user template */
  int16_t vertYLabel;
  void* yUnit;
  int16_t yScale;  /* SP_Y_SCALE_* */
  double yMaxAmpl; /* user tops of the Y axis per scale type; 0 automatic */
  double yMaxRms;
  double yMaxDb;
  double yMaxPerc;
  void* xTitleTemplate;
  int16_t xTitleMode;
  void* freqUnit;
  int16_t xScale;   /* SP_X_SCALE_* */
  int32_t firstBar; /* 0 automatic */
  int32_t lastBar;
  double firstFreq; /* 0 automatic */
  double lastFreq;
  int32_t shownBars;
  double userFundamental; /* 0: detect it */
  int16_t barType;        /* 0 all components, 1 only harmonics */
  int32_t barColour;
  int16_t zoomDepth; /* 0..10 */
  SpZoomEntry zoomStack[SP_ZOOM_DEPTH_MAX];
} SpSettings;

/* One cursor of a spectrum window. */
typedef struct SpCursor {
  int16_t drawn; /* -1 while its inverted image is on the graph */
  int16_t dragging;
  int32_t bar; /* -1 not placed */
  int32_t x;   /* pixel position of its mark */
  int32_t y;
  int32_t colour;
} SpCursor;

/* The drawing state of a spectrum window. Fonts are face name and size as
 * in the waveform windows. */
typedef struct SpView {
  int16_t window;
  int16_t kindIndex;
  int32_t colBg;
  int32_t colText;
  int32_t colGrid;
  GraphRect outputRect;
  GraphRect graphRect;
  WvFont titleFont; /* graph and axis titles, status message */
  WvFont blockFont; /* data block and cursor box */
  WvFont yLabelFont;
  WvFont xLabelFont;
  int32_t yLabelWidth;
  int32_t xLabelHeight;
  int16_t showYGrid;
  int16_t showXGrid;
  int32_t columnWidth; /* right column; 0 none */
  GraphRect dataBlockRect;
  int32_t dataBlockCols[4];
  GraphRect cursorBoxRect;
  int32_t cursorBoxCols[4];
  SpCursor cursor[2];
} SpView;

#ifdef __cplusplus
static_assert(sizeof(WindowGeometry) == 32 && sizeof(WindowDescription) == 88);
ZK_FIELD_AT(WindowSlot, reserved1, 10);
ZK_FIELD_AT(WindowSlot, created, 16);
ZK_FIELD_AT(WindowSlot, geometry, 24);
ZK_FIELD_AT(WindowSlot, baseGraphWidth, 56);
ZK_FIELD_AT(WindowSlot, reserved2, 64);
ZK_FIELD_AT(WindowSlot, titleTemplate, 72);
ZK_FIELD_AT(WindowSlot, modified, 80);
ZK_FIELD_AT(WindowSlot, savedStamp, 88);
ZK_FIELD_AT(WindowSlot, layoutPending, 96);
ZK_FIELD_AT(WindowSlot, source, 98);
ZK_FIELD_AT(WindowSlot, description, 104);
ZK_FIELD_AT(WindowSlot, dataBlockShown, 192);
ZK_FIELD_AT(WindowSlot, linkedWindow, 198);
static_assert(sizeof(WindowSlot) == 200);
ZK_FIELD_AT(SpData, periods, 288);
ZK_FIELD_AT(SpData, fundamental, 296);
ZK_FIELD_AT(SpData, lines, 312);
ZK_FIELD_AT(SpData, re, 316);
ZK_FIELD_AT(SpData, mag, 324);
ZK_FIELD_AT(SpData, rms, 328);
ZK_FIELD_AT(SpData, thdF, 352);
ZK_FIELD_AT(SpData, status, 360);
static_assert(sizeof(SpData) == 368);
ZK_FIELD_AT(SpSettings, title, 8);
ZK_FIELD_AT(SpSettings, sourceTrace, 16);
ZK_FIELD_AT(SpSettings, yTitleTemplate, 24);
ZK_FIELD_AT(SpSettings, yTitleMode, 32);
ZK_FIELD_AT(SpSettings, yUnit, 40);
ZK_FIELD_AT(SpSettings, yScale, 48);
ZK_FIELD_AT(SpSettings, yMaxAmpl, 56);
ZK_FIELD_AT(SpSettings, yMaxPerc, 80);
ZK_FIELD_AT(SpSettings, xTitleTemplate, 88);
ZK_FIELD_AT(SpSettings, xTitleMode, 96);
ZK_FIELD_AT(SpSettings, freqUnit, 104);
ZK_FIELD_AT(SpSettings, xScale, 112);
ZK_FIELD_AT(SpSettings, firstBar, 116);
ZK_FIELD_AT(SpSettings, firstFreq, 128);
ZK_FIELD_AT(SpSettings, shownBars, 144);
ZK_FIELD_AT(SpSettings, userFundamental, 152);
ZK_FIELD_AT(SpSettings, barType, 160);
ZK_FIELD_AT(SpSettings, barColour, 164);
ZK_FIELD_AT(SpSettings, zoomDepth, 168);
ZK_FIELD_AT(SpSettings, zoomStack, 172);
static_assert(sizeof(SpSettings) == 256 && sizeof(SpZoomEntry) == 8 && sizeof(SpCursor) == 20);
ZK_FIELD_AT(SpView, colBg, 4);
ZK_FIELD_AT(SpView, outputRect, 16);
ZK_FIELD_AT(SpView, graphRect, 32);
ZK_FIELD_AT(SpView, titleFont, 48);
ZK_FIELD_AT(SpView, xLabelFont, 96);
ZK_FIELD_AT(SpView, yLabelWidth, 112);
ZK_FIELD_AT(SpView, showYGrid, 120);
ZK_FIELD_AT(SpView, columnWidth, 124);
ZK_FIELD_AT(SpView, dataBlockRect, 128);
ZK_FIELD_AT(SpView, dataBlockCols, 144);
ZK_FIELD_AT(SpView, cursorBoxRect, 160);
ZK_FIELD_AT(SpView, cursorBoxCols, 176);
ZK_FIELD_AT(SpView, cursor, 192);
static_assert(sizeof(SpView) == 232);
#endif

/* (end of window slots and spectrum records) */

/* ------------------------------------------------------------------------ */
/* Sample memory and curve counts                                           */
/*                                                                          */
/* Sizing, locking and freeing of a record's level arrays and index arrays  */
/* in one call, and how many curves a record has and shows.                 */
/* Emptying a curve frees its levelArray and indexArray (handles become 0)  */
/* and sets count to 0; hidden and allValid stay.                           */
/* ------------------------------------------------------------------------ */

/* Allocates (for each curve's count, set by the caller beforehand; 4 bytes
 * an element) and locks the arrays asked for, storing each data address
 * through its pointer. levels0 is required. A null index pointer frees that
 * curve's index array; a null levels1 (levels2) empties curve 1 (curve 2)
 * and stops there, so levels2 is looked at only with levels1. An existing
 * array of the right size is reused. ZK_OK done; ZK_FAILED failed, and then
 * every array this call allocated, reused or locked is unlocked and freed,
 * while the counts keep the caller's values. */
ZK_API int16_t WvSmpsAllocAndLock(WvRecord* record, int32_t** index0, int32_t** levels0, int32_t** index1,
                                  int32_t** levels1, int32_t** index2, int32_t** levels2);

/* Releases the locks of WvSmpsAllocAndLock: pass the same six addresses (or
 * null where none was asked for). A curve's index array is unlocked only
 * together with its level array. */
ZK_API void WvSmpsUnlock(WvRecord* record, const void* index0, const void* levels0, const void* index1,
                         const void* levels1, const void* index2, const void* levels2);

/* Empties all three curves. */
ZK_API void WvSmpsFree(WvRecord* record);

/* Number of curves (0..3) with a level array that are not hidden. */
ZK_API int16_t WvCurves(const WvRecord* record);

/* Number of curves to draw, and the first and last curve index through the
 * pointers (last = first + count - 1, so -1 without curves). Normally all
 * present curves from curve 0. With singleCurve -1 and displayClass neither
 * 4 nor 8: three curves show only curve 1 (the middle one between the
 * envelope bounds 0 and 2); two curves with a hidden average in curve 2 show
 * only that average. */
ZK_API int16_t WvCurvesToDisp(const WvRecord* record, int16_t singleCurve, int16_t* first, int16_t* last);

/* (end of sample memory and curve counts) */

/* ------------------------------------------------------------------------ */
/* Waveform block decoding                                                  */
/*                                                                          */
/* Turns the instrument's raw waveform replies into a record. The blocks   */
/* are movable blocks of zkbase holding the bytes as the link assembled     */
/* them (binary families: header length and header, then sample-block       */
/* length and sample block; the text family: the reply as received).        */
/* Every length and count in a block is checked against the bytes present;  */
/* nothing is read outside a block.                                         */
/*                                                                          */
/* Binary families, header fields into the record (multi-byte integers      */
/* big-endian; "num" a 3-byte instrument number, i16 mantissa + i8 decimal  */
/* exponent, whose text "<m>E<e>" goes to the ...ResText fields):           */
/*   M4x  (header length 31): mode (2 sets blockModeFlag), Y and X unit     */
/*        codes (stored as decimal text), num yOffset, num xStart,          */
/*        num yPerLevel, num xPerPoint, 14 date digits YYYYMMDDhhmmss.      */
/*   P5x, P5x16 (header length 47): Y and X unit codes, u16 yDivs, u16      */
/*        xDivs, num yPerDiv, num xPerDiv, yStepKind, xStepKind, num        */
/*        yOffset, num xStart, num yPerLevel, num xPerPoint, num yRef,      */
/*        num xLeft, 14 date digits; blockModeFlag is left alone.           */
/*   Sample block: length (4 bytes for P5x, else 2), format byte (bit 7     */
/*   signed; 0x70 bits: 0x00 one curve, 0x40 two, 0x60 three, 0x70 two      */
/*   values of which the first is kept; low bits 1 or 2 bytes a value),      */
/*   overload, underload and not-measured codes, u16 point count, values    */
/*   point by point. fullScale is 255 or 65535; unsigned values are         */
/*   centred (128 or 32768 subtracted) and yOffset moved to match. With     */
/*   three curves, curve 1 holds the third value of each point (the curve   */
/*   shown alone) and curves 0 and 2 the envelope bounds.                   */
/* Text family (Ascii), block j into curve j: comma-separated fields of at  */
/* most 25 characters: name, Y unit, X unit, Y zero (yOffset = -it),        */
/* xStart, yResText, xResText, fullScale, (sourceKind 30 or 31: date text,  */
/* time text), sample count, then the samples: one byte each up to full    */
/* scale 255 (0 not measured), else at most 240 little-endian i16 ending    */
/* at -32767 (32767 overload, -32768 underload). Two curves of different    */
/* length are padded with not-measured levels.                              */
/* ------------------------------------------------------------------------ */

#ifdef __cplusplus
/* The block family of WvExtractRegData, passed as its int16_t value. Any
 * other value selects Ascii. */
enum class WvBlockFamily : int16_t { Ascii = 0, M4x = 1, P5x = 2, P5x16 = 3 };
#endif

/* Decodes blockCount (1..3) blocks of the given family into the record. The
 * caller has initialised the record and set sourceKind. On success every
 * curve is replaced (curves without data are emptied; decoded curves have no
 * index array) and the fields the blocks carry are set; texts that are
 * replaced are freed. On an error the record is left exactly as it was. */
#define WV_EXTRACT_DECODED 0
#define WV_EXTRACT_FORMAT_ERROR 1 /* also a block count outside 1..3 */
#define WV_EXTRACT_NO_DATA 2      /* a block handle of 0, an empty or unlockable block, memory failure */
ZK_API int16_t WvExtractRegData(WvRecord* record, const uint32_t* blocks, int16_t blockCount, int16_t family);

/* (end of waveform block decoding) */

/* ------------------------------------------------------------------------ */
/* Value and coordinate conversions                                         */
/*                                                                          */
/* Rounding: "half up" adds 0.5 and drops the fraction toward zero (-2.7    */
/* gives -2); "half away" rounds halves away from zero. Pixel results lie   */
/* in -32767..32767 unless they are one of the two row codes below.        */
/* Scales of 0 (divisions, per-division values, an empty rectangle) give a  */
/* defined result as noted, never undefined arithmetic.                     */
/* ------------------------------------------------------------------------ */

#define WV_ROW_NONE ((int32_t)0x7FFFFFFF)         /* below everything; also: no point */
#define WV_ROW_ABOVE ((int32_t)(-2147483647 - 1)) /* 0x80000000: above everything */

/* ZK_TRUE for an ordinary level, ZK_FALSE for overload, underload and not
 * measured. */
ZK_API int16_t WvLvlValid(int32_t level);

/* X value of a point: point x xPerPoint + xStart. */
ZK_API double WvPntXval(int32_t point, const WvRecord* record);

/* Point number at x: q = (x - xStart) / xPerPoint rounded half up; 0 when
 * xPerPoint is 0, q is below 0 or not a number; 0x7FFFFFFF above 2^31 - 1. */
ZK_API int32_t WvXvalPnt(double x, const WvRecord* record);

/* Sample of curve 0 at x: q as above; 0 when q is not above 0, 0x7FFFFFFF
 * from 2^31 - 1. Without index array q rounded half up; with one the last
 * sample whose point is at most q (truncated), 0 when there is none or q
 * lies beyond the last entry. */
ZK_API int32_t WvXvalSmp(double x, const WvRecord* record);

/* Pixel column of a sample of curve 0 (its point number: the index itself,
 * or its index array entry, point 0 for an index outside the curve). */
ZK_API int32_t WvSmpXcoor(int32_t sample, const WvTrace* trace, const WvRecord* record, const GraphRect* rect,
                          int16_t xDivs);

/* Pixel row of a sample's level on curve 0..2 through WvLvlYcoor;
 * WV_ROW_NONE when the level is special, the sample lies outside the curve
 * or the curve has no level array. */
ZK_API int32_t WvSmpYcoor(int32_t sample, int16_t curve, const WvTrace* trace, const WvRecord* record,
                          const GraphRect* rect, int16_t yDivs);

/* Column of x: left + (right - left) x (x - xLeft) / (xDivs x xPerDiv),
 * rounded half up and clamped to -32767..32767. A zero scale gives the
 * clamped infinity, or `left` at x = xLeft. */
ZK_API int32_t WvXvalXcoor(double x, const WvTrace* trace, const GraphRect* rect, int16_t xDivs);

/* X value of a column, the inverse of WvXvalXcoor; xLeft for an empty
 * rectangle. */
ZK_API double WvXcoorXval(int32_t column, const WvTrace* trace, const GraphRect* rect, int16_t xDivs);

/* Level of curve 0..2 at x: not measured left of point 0; else the level at
 * point WvXvalPnt(x): the sample there, interpolated between the samples
 * around it (rounded half up) when the curve has an index array. Not
 * measured outside the record's points or the curve's samples, before the
 * first indexed sample and next to a special level. */
ZK_API int32_t WvXvalLvl(double x, int16_t curve, const WvRecord* record);

/* Y value of a level: level x yPerLevel + yOffset, 0 when its magnitude is
 * below yPerLevel / 2; a special level gives yOffset. */
ZK_API double WvLvlYval(int32_t level, const WvRecord* record);

/* Level of a Y value: (y - yOffset) / yPerLevel rounded half away; not
 * measured when yPerLevel is 0 or y is not a number; overload above and
 * underload below the ordinary levels (a value that would round onto a
 * special code counts as outside). */
ZK_API int32_t WvYvalLvl(double y, const WvRecord* record);

/* Pixel row of a level: underload WV_ROW_NONE, overload WV_ROW_ABOVE; any
 * other through its Y value: d = (bottom - top) x (Y - yCentre) / (yDivs x
 * yPerDiv); d above 32767 gives -32767, below -32767 gives 32767; else the
 * row (top + bottom) / 2 - d truncated, clamped. A zero scale gives the
 * clamped infinity, or the centre row at Y = yCentre. */
ZK_API int32_t WvLvlYcoor(int32_t level, const WvTrace* trace, const WvRecord* record, const GraphRect* rect,
                          int16_t yDivs);

/* Y value of a row: Ytop - yDivs x (row - top) / (bottom - top) x yPerDiv,
 * Ytop = yDivs x yPerDiv / 2 + yCentre; yCentre for an empty rectangle. */
ZK_API double WvYcoorYval(int32_t row, const WvTrace* trace, const GraphRect* rect, int16_t yDivs);

/* (end of value and coordinate conversions) */

/* ------------------------------------------------------------------------ */
/* Curve statistics and arithmetic                                          */
/*                                                                          */
/* Special levels are never changed and never counted as ordinary. Where   */
/* the program passes "the record's curves" it passes record->curves, the   */
/* three slots in a row.                                                    */
/* ------------------------------------------------------------------------ */

/* Extremes of one curve: largest and smallest ordinary level, largest and
 * smallest level counting overload and underload (not measured when none),
 * and -1 when every level is ordinary. Nothing is written when the level
 * array cannot be locked; null pointers are skipped. */
ZK_API void WvCvLvlMinMax(const WvCurve* curve, int32_t* maxValid, int32_t* minValid, int32_t* maxAll,
                          int32_t* minAll, int16_t* allValid);

/* The record's four extremes over its counted curves (WvCurves) and each
 * of those curves' allValid. Returns the curve count - 1. */
ZK_API int16_t WvLvlMinMax(WvRecord* record);

/* Adds delta to every ordinary level of the three curves; a sum beyond the
 * ordinary range stops at its edge. */
ZK_API void WvLvlsAdd(WvCurve* curves, int32_t delta);

/* Divides every ordinary level of the three curves by n, truncating toward
 * zero; nothing for n below 2. */
ZK_API void WvLvlsDiv(WvCurve* curves, int32_t n);

/* Point-by-point average of a and b into result (a new level array for the
 * longer count, index array freed, count the shorter count): overload wins
 * over underload, which wins over not measured; else (a + b) / 2 truncated. */
#define WV_AVERAGE_ORDINARY 0     /* every result level ordinary */
#define WV_AVERAGE_SPECIAL (-1)   /* special levels met */
#define WV_AVERAGE_INDEXED (-2)   /* a or b has an index array; result untouched */
#define WV_AVERAGE_NO_MEMORY (-3) /* a level array cannot be locked, or the result's allocated or locked */
ZK_API int16_t WvCvsAverage(const WvCurve* a, const WvCurve* b, WvCurve* result);

/* Squared pixel distance from (x, y) to the segment (x1, y1)-(x2, y2),
 * truncated; an end with y = WV_ROW_NONE is missing and replaced by the
 * other, 1000 when both are; saturates at 2^31 - 1. */
ZK_API int32_t WvDistance(int32_t x, int32_t y, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

/* (end of curve statistics and arithmetic) */

/* ------------------------------------------------------------------------ */
/* Curve drawing                                                            */
/*                                                                          */
/* The drawing surface is the ZkDc interface of platform/draw/zkdraw.h,     */
/* passed as a pointer that the caller owns for the duration of the call.   */
/* ------------------------------------------------------------------------ */

struct ZkDc;

/* Draws the curves firstCurve .. firstCurve + curveCount - 1 (those with a
 * level array) of the points from just left of the plot to just right of it
 * (to the last point when the trace's allPoints is set), in `colour`
 * (0x00BBGGRR); the caller's clip rectangle cuts what lies outside. With two
 * or more curves the band between curve 0 and curve 1 (two) or curve 2
 * (three) is filled first in the colour lightened halfway to white, unless
 * a bound has an index array. A line joins two ordinary levels only; a lone
 * ordinary point is one pixel; points on the same pixel cost no call.
 * Nothing is drawn for a record without points or a zero Y scale. Leaves
 * the surface's pen and brush set to the colours it used. */
ZK_API void WvCvsDraw(struct ZkDc* dc, const WvRecord* record, const WvTrace* trace, const GraphRect* rect,
                      int16_t xDivs, int16_t yDivs, int32_t colour, int16_t curveCount, int16_t firstCurve);

/* (end of curve drawing) */

/* ------------------------------------------------------------------------ */
/* Waveform upload block                                                    */
/* ------------------------------------------------------------------------ */

/* New unlocked movable block (the caller frees it) that sends the record back
 * to the instrument, 2 N + 6 bytes: 0x41 (two unsigned bytes a point), the
 * codes 247 overload, 9 underload, 0 not measured, N big-endian (0..300),
 * then N pairs lower byte, upper byte. A level's byte is 128 + 200 x (Y -
 * yCentre) / (yDivs x yPerDiv) rounded half away, so the record's display
 * height spans bytes 28 to 228; off the screen it stops at 10 and 246.
 * Two curves send curves 0 and 1, three curves 0 and 2 (the envelope); one
 * curve sends a band of its own: each sample while it has at most 300, else
 * the extremes of groups of four (samples from 1200 on unused), narrowed by
 * one step at each edge; a group with a special level sends that level's
 * code twice. 0 when the record has no curve, its display height is 0, an
 * array cannot be locked or memory runs out. */
ZK_API uint32_t WvCreateWv(const WvRecord* record);

/* (end of waveform upload block) */

/* Does nothing. The program calls it once to prove the library loads. */
ZK_API void VbLoad(void);

#endif /* ZKSIGNAL_H */
