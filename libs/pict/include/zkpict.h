/*
 * zkpict: the picture library of Zenkora.
 *
 * It turns the instrument's screen dumps into pictures, draws pictures onto
 * a drawing surface, moves pictures between a surface and PCX files, tells
 * PCX from BMP files, and turns the instruments' HPGL drawings into
 * placeable metafiles (WMF) that the program draws.
 *
 *   - Screen dump decoders: the printer bit-image stream (ImgEpsonExtract,
 *     then ImgEpsBwToZk or ImgEpsBgwToZk), the compressed screen
 *     (ImgCompToZk), the palette PNG (ImgPngToZk) and the run-length image
 *     (ImgRleToZk). They work on bytes the caller holds; every length, count
 *     and offset in them is checked, nothing is read or written outside the
 *     given bytes or the picture, and a failed decode leaves no block behind.
 *   - Drawing: ImgZkToDC (a screen page at any size), ImgGetColors,
 *     ImgChangeColor.
 *   - PCX files: ImgGetFileInfo, ImgDcToPcx, ImgPcxToMem + ImgMemToDc, and
 *     the PCX_ work-record functions that the sheet-file library calls.
 *   - HPGL: ImgHPGLtoMeta (interpreter + metafile writer), ImgHPGLtoFile.
 *
 * Results: the screen decoders return a count or 1 for success and 0 for
 * failure; the other families return the named statuses below.
 *
 * Threading: one thread; the program calls every export from its
 * user-interface thread. The library keeps one read PCX picture at a time.
 */
#ifndef ZKPICT_H
#define ZKPICT_H

#include <stdint.h>

#include "zkbase.h"
#include "zkexport.h"

struct ZkDc; /* the drawing surface of platform/draw/zkdraw.h */

/* Does nothing. The program calls it once to prove the library loads. */
ZK_API void VbLoad(void);

/* ------------------------------------------------------------------------ */
/* Pictures and palettes                                                    */
/*                                                                          */
/* ZkPicture: an element array of one byte per pixel, rows from the top,    */
/* each row from the left. 240 x 240 (printer and compressed screens):      */
/* 0 background, 1 grey, 2 dot. 320 x 240 (PNG and run-length screens):     */
/* indices into the screen's palette. The block may be larger than the      */
/* picture (element arrays round up to a power of two); width and height    */
/* are kept by the page that holds the picture.                             */
/*                                                                          */
/* ZkPalette: an element array of 256 colours 0x00BBGGRR (4 bytes each);    */
/* entries 0 to 95 hold the instrument's colours, 96 to 255 are 0.          */
/*                                                                          */
/* Printer bands: an element array of 7,200 bytes, 30 bands of 240 columns; */
/* each byte is one column of 8 dots, the most significant bit on top;      */
/* band b covers picture rows 8b to 8b + 7.                                 */
/* ------------------------------------------------------------------------ */

#define ZK_PICTURE_PRINT_SIZE 240   /* width and height of printer and compressed screens */
#define ZK_PICTURE_COLOUR_WIDTH 320 /* width of PNG and run-length screens */
#define ZK_PICTURE_HEIGHT 240
#define ZK_PALETTE_ENTRIES 256
#define ZK_PALETTE_COLOURS 96 /* entries the instrument fills */
#define ZK_EPSON_BANDS 30
#define ZK_EPSON_BAND_BYTES 7200 /* 30 bands x 240 columns */

/* Picture values of printer and compressed screens. */
#define ZK_PIXEL_BACKGROUND 0
#define ZK_PIXEL_GREY 1
#define ZK_PIXEL_DOT 2

/* Results of the decoders. */
#define IMG_DECODE_FAILED 0
#define IMG_DECODE_DONE 1
#define IMG_EPSON_COMPLETE 30 /* ImgEpsonExtract: all 30 lines found, bands kept */

/* ------------------------------------------------------------------------ */
/* Screen dump decoders                                                     */
/*                                                                          */
/* Each decoder reads `length` bytes at `data` and nothing beyond them. It  */
/* fills fresh element arrays and gives them to the caller's handles only   */
/* when the whole decode succeeded (freeing what those handles held); on    */
/* failure the caller's handles and date are left as they were and no      */
/* block stays allocated. Dates are day numbers (CDTTD of zkbase); a date  */
/* argument is written only when the data carries a date.                  */
/* ------------------------------------------------------------------------ */

/* Scans a printer stream for bit-image commands (ESC "*" with a mode byte,
 * or ESC "K") of 240 columns and copies the first 30 into a band array. A
 * line counts only when all its 240 bytes are present; other column counts
 * are skipped and their data scanned on; ESC "@" ends the scan once a line
 * was counted. Returns the lines counted: IMG_EPSON_COMPLETE (30) hands the
 * band array to *bands; any other count keeps nothing. 0 also when a
 * command lacks its count bytes. A negative length counts as 0. */
ZK_API int16_t ImgEpsonExtract(const char* data, int16_t length, ElemsHandle* bands);

/* 240 x 240 picture of one band array: 2 where a dot is set, else 0.
 * 1 done; 0 no memory or `bands` holds no 7,200 bytes. */
ZK_API int16_t ImgEpsBwToZk(ElemsHandle bands, ElemsHandle* picture);

/* 240 x 240 picture of the two band arrays of a grey instrument: a dot in
 * both gives 2, in one 1, in none 0. Returns 0 in every case (callers know
 * the colour mode); on failure *picture is left as it was. */
ZK_API int16_t ImgEpsBgwToZk(ElemsHandle bandsA, ElemsHandle bandsB, ElemsHandle* picture);

/* Compressed screen: positions per column at byte 46, columns at 47, planes
 * at 48 (more than 2 count as 2), the first plane header at 52, the second
 * at 52 plus the big-endian distance at 54. A plane header has the dot-run
 * bit width at +5, the blank-run width at +8 and the run stream (blank run
 * first, most significant bit first) from +11; position x of column j is
 * picture pixel (j, 239 - x), and runs go on over column ends. Positions
 * beyond 240 and columns beyond 240 are read but not stored; columns the
 * screen does not give stay 0. One plane gives 2 and 0; a dot of only the
 * second plane gives 1. Returns the planes decoded (1 or 2); 0 for no
 * planes, a run stream that ends early, a header outside the data, run
 * widths above 32 bits or both 0, or no memory. */
ZK_API int16_t ImgCompToZk(const char* data, int16_t length, ElemsHandle* picture);

/* Palette PNG of 320 x 240, 8 bits, colour type 3, no interlace, with a
 * palette of exactly 192 entries: the first 96 the first ZkPalette, the
 * next 96 the second (palettes[0] and palettes[1]). A text chunk "Creation
 * Time" (key in any case, before or after the image) gives the date, as
 * "19-11-2001,13:37:35". Returns the bytes consumed (> 0); 0 for any other
 * PNG, data that ends early, a libpng error or no memory. Pixel values past
 * the file's palette are kept as they stand (they draw as the palettes' zero
 * entries). */
ZK_API int32_t ImgPngToZk(const char* data, int32_t length, ElemsHandle* picture, ElemsHandle* palettes,
                          double* date);

/* Run-length screen image: "KXRLE2D" and a zero, big-endian year, month,
 * day, hour, minute, second, two palettes of 96 blue-green-red triples, then
 * the stream of 320 x 240 pixels: a byte below 0x80 is one pixel; 0x80 + b
 * and a count c give c + 2 pixels, of value b for b up to 95, else copied
 * from 128 - b rows above. Runs go on over row ends. 1 done; 0 for another
 * magic, a stream that ends before the last pixel, a run past the last
 * pixel, a copy from above the first row, or no memory. */
ZK_API int16_t ImgRleToZk(const char* data, int32_t length, ElemsHandle* picture, ElemsHandle* palettes,
                          double* date);

/* ------------------------------------------------------------------------ */
/* Screen records                                                           */
/*                                                                          */
/* The record of a screen document, shared by the program, zkpict and the   */
/* sheet-file library, which address fields by position: field order and    */
/* widths are fixed. Text fields are 8-bit system strings of zkbase (null   */
/* reads as empty); whoever replaces one frees the old string. Block fields */
/* are zkbase handles (0 = none) owned by the record. Colours are           */
/* 0x00BBGGRR. Booleans are int16_t, -1 true and 0 false. Padding is the    */
/* compiler's natural alignment; the static_asserts below pin the x86-64    */
/* layout.                                                                  */
/* ------------------------------------------------------------------------ */

#define SCR_PAGES 100

/* Record types. */
#define SCR_TYPE_UNSET (-1)
#define SCR_TYPE_PICTURE 0 /* a PCX or BMP picture; the image lives in the window */
#define SCR_TYPE_HPGL 1    /* an HPGL drawing */
#define SCR_TYPE_SCREEN 3  /* an instrument screen with pages */

/* Colour modes of a page. */
#define SCR_PAGE_TWO_COLOURS 1
#define SCR_PAGE_THREE_COLOURS 2
#define SCR_PAGE_PALETTE 8

/* Palette modes of a record. */
#define SCR_PALETTE_NONE 0   /* three colours: background, mid, foreground */
#define SCR_PALETTE_ONE 1    /* pixels index a 256-entry palette */
#define SCR_PALETTE_CHOICE 2 /* the same, with two palettes to choose from */

#define SCR_HPGL_PENS 5

/* One screen of a record. */
typedef struct ScreenPage {
  int16_t width;      /* 240 (printer and compressed screens) or 320 (PNG and run-length) */
  int16_t height;     /* 240 */
  int16_t colourMode; /* SCR_PAGE_* */
  double date;        /* day number of the screen */
  ElemsHandle pixels; /* ZkPicture; 0 = empty page */
} ScreenPage;

/* One screen document. */
typedef struct ScreenRecord {
  int16_t window;                    /* owning window number, 1 to 88 */
  int16_t slot;                      /* per-kind index of that window, 1 to 24 */
  int16_t screenRegister;            /* 0 the actual screen, n stored screen or memory n */
  double date;                       /* acquisition date (day number with fraction) */
  int32_t colBg;                     /* colour number 0: background */
  int32_t colMg;                     /* colour number 2: grey of three-colour screens; -1 none */
  int32_t colFg;                     /* colour number 1: foreground */
  int32_t colTx;                     /* colour number 3: text of the drawing and the description */
  int16_t penCount;                  /* pens the HPGL drawing uses (1 to 5), set by ImgHPGLtoMeta */
  int32_t penColours[SCR_HPGL_PENS]; /* HPGL pens 1 to 5 (colour numbers 4 to 8) */
  int32_t outputRect[4];             /* left, top, right, bottom (inclusive) while a page is rendered */
  void* metafileName;                /* text: the temporary metafile of an HPGL drawing */
  double drawingWidth;               /* HPGL extent in x (plotter units); 0 before the first conversion */
  double drawingHeight;              /* in y */
  int16_t type;                      /* SCR_TYPE_* */
  int16_t coloursKnown;              /* type 0: -1 when the picture has two or three colours */
  uint32_t hpglText;                 /* movable block with the HPGL commands of a type 1 record; 0 none */
  int32_t hpglLength;                /* bytes of HPGL in that block */
  int16_t wide;                      /* -1: first-generation P5x screen stretched to 4:3; 0 square */
  int16_t pageCount;                 /* pages in use, 0 to 100 */
  int16_t currentPage;               /* page shown, 0 to 99 */
  int16_t firstPage;                 /* lowest page in use */
  ScreenPage pages[SCR_PAGES];
  void* spareText;         /* text, set empty when a sheet section is loaded; read by nothing */
  int16_t paletteMode;     /* SCR_PALETTE_* */
  int16_t paletteChoice;   /* 0 first palette, 1 second */
  ElemsHandle palettes[2]; /* ZkPalette arrays of modes 1 and 2; 0 none */
} ScreenRecord;

/* ------------------------------------------------------------------------ */
/* Drawing                                                                  */
/* ------------------------------------------------------------------------ */

/* Draws page `page` (0 to 99) of the record into the rectangle of width x
 * height pixels at (x, y), scaled with a box filter (each target pixel the
 * truncated average of the source area it covers, in 1/64 source pixels).
 * Palette modes 1 and 2 draw through the chosen palette (choice 1 the
 * second, any other the first); any other mode draws value 0 in the colour
 * the surface holds at (width / 4, height / 4), so the caller paints the
 * background first, 1 in the mid colour, 2 in the foreground colour and
 * other values black. Draws nothing for a page out of range, an empty size,
 * or a picture block smaller than the page's width x height. */
ZK_API void ImgZkToDC(struct ZkDc* dc, int32_t x, int32_t y, int16_t width, int16_t height,
                      const ScreenRecord* screen, int16_t page);

/* The distinct colours of the area (0, 0, width, height), rows from the
 * top: returns how many (4: more than three, the scan stops there) and
 * stores the first three found in colours[0..2], the more frequent of the
 * first two first. Unreadable pixels are skipped; when none can be read,
 * colours[0] is the colour at (1, 1), or white. */
ZK_API int16_t ImgGetColors(struct ZkDc* dc, int32_t width, int32_t height, int32_t* colours);

/* Sets newColour in `target` wherever `source` holds oldColour in the area
 * (0, 0, width, height); other target pixels stay. */
ZK_API void ImgChangeColor(struct ZkDc* source, struct ZkDc* target, int32_t width, int32_t height,
                           int32_t oldColour, int32_t newColour);

/* ------------------------------------------------------------------------ */
/* PCX work record and picture file info                                    */
/*                                                                          */
/* PcxHeader holds the 128-byte file header field by field (the file is     */
/* little-endian; the readers and writers convert field by field). The      */
/* pixel block holds, for each row from the top, the planes one after the   */
/* other, each bytesPerLine bytes: 24-bit pictures have 3 planes of 8 bits  */
/* (red, green, blue), 16-colour pictures 4 planes of 1 bit (bit 7 of byte  */
/* 0 is pixel 0; plane 0 gives the lowest bit of the palette index).        */
/* ------------------------------------------------------------------------ */

#define PCX_HEADER_SIZE 128
#define PCX_MANUFACTURER 10

typedef struct PcxHeader {
  uint8_t manufacturer; /* 10 */
  uint8_t version;      /* 5 when written here */
  uint8_t encoding;     /* 1: run-length */
  uint8_t bitsPerPixel; /* per plane */
  uint16_t xMin;
  uint16_t yMin;
  uint16_t xMax;
  uint16_t yMax;
  uint16_t hRes;
  uint16_t vRes;
  uint8_t palette[48]; /* 16 x red, green, blue */
  uint8_t reserved;
  uint8_t planes;
  uint16_t bytesPerLine; /* of one plane */
  uint16_t paletteInfo;
  uint8_t filler[58];
} PcxHeader;

typedef struct PcxImage {
  PcxHeader header;
  int32_t file;    /* POSIX descriptor while a file is read or written, else -1 */
  uint16_t width;  /* xMax - xMin + 1 */
  uint16_t height; /* yMax - yMin + 1 */
  uint32_t pixels; /* movable block of the pixel data, zero-filled; 0 none */
  uint8_t* bits;   /* its locked address while held, else null */
} PcxImage;

/* Kinds of ImageFileInfo. */
#define IMG_FILE_BMP 1
#define IMG_FILE_PCX 2

typedef struct ImageFileInfo {
  int16_t kind; /* IMG_FILE_BMP or IMG_FILE_PCX */
  int32_t width;
  int32_t height; /* as the file says: a top-down BMP has a negative height */
} ImageFileInfo;

/* Results of ImgGetFileInfo. */
#define IMG_INFO_KNOWN 0
#define IMG_INFO_UNKNOWN 1 /* neither PCX nor BMP */
#define IMG_INFO_CANNOT_OPEN (-1)
#define IMG_INFO_TOO_SHORT (-2)

/* Results of ImgDcToPcx and ImgPcxToMem. */
#define IMG_PCX_OK 0
#define IMG_PCX_NO_MEMORY 1 /* also a size ImgDcToPcx cannot write */
#define IMG_PCX_WRITE_FAILED 2
#define IMG_PCX_NOT_PCX 3     /* cannot be opened, header short or not PCX */
#define IMG_PCX_UNSUPPORTED 4 /* another layout, or the data ends early */

/* PCX work record. The header's sizes are checked against the pixel block
 * before every walk over the pixels; a record whose rows do not fit its
 * block is drawn as background only and read as nothing. */

/* Marks the record as holding no pixel block and no file; returns it. */
ZK_API PcxImage* PCX_Construct(PcxImage* pcx);
/* Releases the pixel block (PCX_FreeMemory). */
ZK_API void PCX_Destruct(PcxImage* pcx);
/* Header of a 24-bit picture of width x height (version 5, run-length, 8
 * bits, 3 planes, Xmax width - 1, Ymax height - 1, 800 x 600, bytes per line
 * the width rounded up to even, palette and filler 0), the derived width
 * and height, and a zero-filled pixel block. 1 done; 0 for a size of 0 or
 * no memory. */
ZK_API int32_t PCX_InitHeader(PcxImage* pcx, uint16_t width, uint16_t height);
/* Allocates and locks a zero-filled pixel block of bytes per line x planes
 * x (Ymax - Ymin + 1) bytes, releasing any block held. 1 done; 0 for an
 * empty size, a size above 1 GiB or no memory. */
ZK_API int32_t PCX_GetMemory(PcxImage* pcx);
/* Unlocks and frees the pixel block, if any. */
ZK_API void PCX_FreeMemory(PcxImage* pcx);
/* width = Xmax - Xmin + 1, height = Ymax - Ymin + 1 (16-bit). */
ZK_API void PCX_UpdateExtraFields(PcxImage* pcx);
/* Reads the surface's pixels of the picture's area into the three planes
 * of a 24-bit record (red, green, blue), then puts the 16 standard Windows
 * colours into the header's palette. With progressStep not 0, after each
 * row *progressCounter grows by progressStep and one waiting event is let
 * through (DoEvents of zkbase). */
ZK_API void PCX_PicToMem(PcxImage* pcx, struct ZkDc* dc, int16_t progressStep, int32_t* progressCounter);
/* Draws the pixel block at (0, 0): a 16-colour picture (1 bit, 4 planes)
 * through the header's palette, a 24-bit picture (8 bits, 3 planes) as it
 * stands; anything else as a black area. The area is filled with the colour
 * of pixel (0, 0) first and only pixels of another colour are set. Progress
 * as PCX_PicToMem. */
ZK_API void PCX_MemToPic(PcxImage* pcx, struct ZkDc* dc, int16_t progressStep, int32_t* progressCounter);

/* What a picture file is: PCX when byte 0 is 10 (width and height from the
 * header), BMP when it starts "BM" (width and height from the bitmap
 * header as they stand: the information header's signed 32-bit fields, or
 * the 16-bit ones of the older 12-byte core header). IMG_INFO_TOO_SHORT for
 * a PCX file shorter than its 128-byte header, a BMP file that ends inside
 * its bitmap header (the 12-byte core header, or the first 40 bytes of any
 * other) and a file of fewer than 2 bytes. */
ZK_API int16_t ImgGetFileInfo(const char* path, ImageFileInfo* info);

/* Writes the surface's area (0, 0, width, height) as a 24-bit run-length
 * PCX file (created or replaced). IMG_PCX_OK; IMG_PCX_NO_MEMORY also for a
 * width or height below 1; IMG_PCX_WRITE_FAILED. Progress per row as
 * PCX_PicToMem. */
ZK_API int16_t ImgDcToPcx(const char* path, struct ZkDc* dc, int16_t width, int16_t height,
                          int16_t progressStep, int32_t* progressCounter);

/* Reads a PCX file (16 colours in 4 planes of 1 bit, or 24 bits in 3 planes
 * of 8 bits) into the library's one held picture, releasing one held
 * before. IMG_PCX_OK with width and height; IMG_PCX_NO_MEMORY;
 * IMG_PCX_NOT_PCX (cannot be opened, header short, byte 0 not 10);
 * IMG_PCX_UNSUPPORTED (another layout, sizes that do not fit, a side above
 * 32767, or data that ends early). */
ZK_API int16_t ImgPcxToMem(const char* path, int16_t* width, int16_t* height);

/* Draws the held picture as PCX_MemToPic does, then releases it. Nothing
 * without a held picture. */
ZK_API void ImgMemToDc(struct ZkDc* dc, int16_t progressStep, int32_t* progressCounter);

/* ------------------------------------------------------------------------ */
/* HPGL                                                                     */
/* ------------------------------------------------------------------------ */

/* Interpreter options in the layout of a 60-byte Windows LOGFONT whose
 * first four words carry the options; the rest describes the font. */
typedef struct HpglOptions {
  int32_t heightAddition; /* percent added to the font height; 0 none */
  int32_t widthAddition;  /* percent added to the font width; 0 none */
  int32_t labelMode;      /* not 0: a label is one string; 0: character by character */
  int32_t margin;         /* percent of the picture size around the drawing */
  int32_t weight;
  uint8_t italic;
  uint8_t underline;
  uint8_t strikeOut;
  uint8_t charSet;
  uint8_t outPrecision;
  uint8_t clipPrecision;
  uint8_t quality;
  uint8_t pitchAndFamily;
  char faceName[32];
} HpglOptions;

/* Results of ImgHPGLtoMeta. */
#define IMG_HPGL_OK 0
#define IMG_HPGL_NO_PEN 1      /* no metafile could be begun, or the drawing selects no pen */
#define IMG_HPGL_NO_FILE 2     /* the temporary file cannot be created */
#define IMG_HPGL_NO_MEMORY 3   /* no memory for the metafile */
#define IMG_HPGL_SHORT_WRITE 4 /* fewer bytes written than the metafile holds */

/* Results of ImgHPGLtoFile. */
#define IMG_HGL_FILE_OK 0
#define IMG_HGL_FILE_FAILED 2  /* the file exists, or cannot be created, written or closed */
#define IMG_HGL_FILE_NO_TEXT 7 /* the block is missing, empty or cannot be locked */

/* Interprets the record's HPGL text (hpglText, hpglLength bytes, held to
 * the block's size; a CAN character ends it early) into a placeable
 * metafile "ZK_<number>.WMF", created new and private in $TMPDIR (else
 * $TMP, else /tmp), and stores its name in metafileName at once. Writes
 * drawingWidth and drawingHeight (the drawing's extent in plotter units),
 * penCount (distinct pens selected, at most 5) and penColours, rotated so
 * that each pen keeps its colour when `penCount` is the count the previous
 * conversion of the same drawing reported (0 for none). The metafile is
 * 1000 units to the inch, 0.96 units a plotter unit, with `options->margin`
 * percent around the drawing, filled with colBg.
 *
 * Commands (two letters, any case; "," separates numbers, ";" ends a
 * command, blanks are skipped; any other character ends a command and may
 * start the next; commands of the other first letters and malformed
 * parameters are skipped up to ";"): IN, IP and IW (P1, P2), SC (user
 * window), PS (measuring only), PA, PD, PU (pairs), SP 1-16, SI and SR
 * (character size), RO 0 or 90 (y reversal), LB (label up to ETX; one
 * string of at most 100 characters with options->labelMode not 0, else
 * character by character), ESC [.] c device commands.
 *
 * IMG_HPGL_OK; IMG_HPGL_NO_PEN when the drawing selects no pen (no file is
 * left, penCount is 0); IMG_HPGL_NO_FILE when no file can be created (the
 * name is then empty); IMG_HPGL_NO_MEMORY; IMG_HPGL_SHORT_WRITE. A file
 * that could not be written whole is removed; the one of a result
 * IMG_HPGL_OK belongs to the caller. */
ZK_API int16_t ImgHPGLtoMeta(ScreenRecord* screen, const HpglOptions* options, int16_t penCount);

/* Writes the first `length` bytes of the movable block `text` into a new
 * file at `path` (an existing file is never replaced). IMG_HGL_FILE_OK;
 * IMG_HGL_FILE_NO_TEXT for a missing or empty block, a length outside it,
 * or a block that cannot be locked; IMG_HGL_FILE_FAILED when the file
 * exists or cannot be created, written whole or closed (a file it created
 * is then removed). */
ZK_API int16_t ImgHPGLtoFile(const char* path, uint32_t text, int32_t length);

#ifdef __cplusplus
ZK_FIELD_AT(ScreenPage, colourMode, 4);
ZK_FIELD_AT(ScreenPage, date, 8);
ZK_FIELD_AT(ScreenPage, pixels, 16);
static_assert(sizeof(ScreenPage) == 24);
ZK_FIELD_AT(ScreenRecord, screenRegister, 4);
ZK_FIELD_AT(ScreenRecord, date, 8);
ZK_FIELD_AT(ScreenRecord, colBg, 16);
ZK_FIELD_AT(ScreenRecord, colTx, 28);
ZK_FIELD_AT(ScreenRecord, penCount, 32);
ZK_FIELD_AT(ScreenRecord, penColours, 36);
ZK_FIELD_AT(ScreenRecord, outputRect, 56);
ZK_FIELD_AT(ScreenRecord, metafileName, 72);
ZK_FIELD_AT(ScreenRecord, drawingWidth, 80);
ZK_FIELD_AT(ScreenRecord, drawingHeight, 88);
ZK_FIELD_AT(ScreenRecord, type, 96);
ZK_FIELD_AT(ScreenRecord, coloursKnown, 98);
ZK_FIELD_AT(ScreenRecord, hpglText, 100);
ZK_FIELD_AT(ScreenRecord, hpglLength, 104);
ZK_FIELD_AT(ScreenRecord, wide, 108);
ZK_FIELD_AT(ScreenRecord, firstPage, 114);
ZK_FIELD_AT(ScreenRecord, pages, 120);
ZK_FIELD_AT(ScreenRecord, spareText, 2520);
ZK_FIELD_AT(ScreenRecord, paletteMode, 2528);
ZK_FIELD_AT(ScreenRecord, paletteChoice, 2530);
ZK_FIELD_AT(ScreenRecord, palettes, 2532);
static_assert(sizeof(ScreenRecord) == 2544);
ZK_FIELD_AT(PcxHeader, xMin, 4);
ZK_FIELD_AT(PcxHeader, hRes, 12);
ZK_FIELD_AT(PcxHeader, palette, 16);
ZK_FIELD_AT(PcxHeader, reserved, 64);
ZK_FIELD_AT(PcxHeader, planes, 65);
ZK_FIELD_AT(PcxHeader, bytesPerLine, 66);
ZK_FIELD_AT(PcxHeader, paletteInfo, 68);
ZK_FIELD_AT(PcxHeader, filler, 70);
static_assert(sizeof(PcxHeader) == PCX_HEADER_SIZE);
ZK_FIELD_AT(PcxImage, file, 128);
ZK_FIELD_AT(PcxImage, width, 132);
ZK_FIELD_AT(PcxImage, pixels, 136);
ZK_FIELD_AT(PcxImage, bits, 144);
static_assert(sizeof(PcxImage) == 152);
ZK_FIELD_AT(ImageFileInfo, width, 4);
static_assert(sizeof(ImageFileInfo) == 12);
ZK_FIELD_AT(HpglOptions, weight, 16);
ZK_FIELD_AT(HpglOptions, italic, 20);
ZK_FIELD_AT(HpglOptions, faceName, 28);
static_assert(sizeof(HpglOptions) == 60);
#endif

#endif /* ZKPICT_H */
