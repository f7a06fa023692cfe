/*
 * zksheet: sheet files (.ZKS).
 *
 * A sheet file keeps document windows of two kinds, screen images and
 * instrument setups, one section per window. A section is a run of tagged
 * records: a header (producer, instrument, source, date), the window
 * settings (placement, colours, palettes, caption, switches), the
 * description, and the content (screen pages, an HPGL drawing, printer
 * dumps, a PCX picture, or a setup). The same bytes stand in a file of their
 * own and in a section of a container file (zksections): the caller then
 * opens the container's ZkFile here with an empty path and every position
 * counts from the section's base.
 *
 * Layout (little-endian, no padding):
 *   "ZK.ZKS" 0x1A | 0 | u16 2 | u16 version    the header record at 7
 *   blocks:   u8 tag | length | content        length u16 in version 0,
 *                                              u32 from version 1
 *     16 screen section, 24 picture section, 25 setup section,
 *     17 a block that is stepped over and not counted,
 *     any other byte ends the chain (the writer ends with 0x70).
 *   a section's content is a run of records framed the same way:
 *     32 header, 48/49 printer dump band sets, 50 HPGL, 51 screen page,
 *     56 PCX picture, 57 setup, 80/81 window settings of version 0,
 *     82 window settings, 96 description.
 * The writer writes version 4; the readers take versions 0 to 4 and fill
 * what an older version lacks with defaults (numbers 0, caption empty, no
 * palettes; a base graph of 256 x 256 for screens and pictures, 425 x 132
 * for setups).
 *
 * Calling order: ZksFileOpen or ZksFileCreate; select a section
 * (ZksSectSeek, or ZksSectCreate when writing); then record calls, which
 * act on the current section. A writer writes each section's records
 * before it creates the next, writes the end byte with ZksEofCreate after
 * the last and closes with ZksFileClose. Records are found by tag, never by
 * position; a record is replaced in place only by one of the same length,
 * and added only at the end of the last section. Each Sv call of the window
 * settings or the header rewrites that whole record.
 *
 * Saving a file of its own: ZksFileCreate writes under a name of its own
 * beside the old file; ZksFileClose with the same path renames it over the
 * old one only when every write went well and the end byte was written.
 * Otherwise (and after a crash) the old file stays as it was.
 *
 * Bad input: every length read from a file is checked against its record,
 * its section and the end of the data; a reader never reads outside them,
 * never writes past a caller's buffer, and leaves its outputs untouched
 * when it fails.
 *
 * Threading: one thread; the program calls every export from its
 * user-interface thread. Each file's state hangs on its own ZkFile.
 */
#ifndef ZKSHEET_H
#define ZKSHEET_H

#include <stdint.h>

#include "zkbase.h"
#include "zkexport.h"
#include "zkpict.h"
#include "zksignal.h" /* WindowGeometry (only the record: zksignal is not linked) */

/* ------------------------------------------------------------------------ */
/* Status codes                                                             */
/* ------------------------------------------------------------------------ */

#define ZKS_OK 0
#define ZKS_ERR_OPEN 1       /* the file cannot be opened or created */
#define ZKS_ERR_READ 2       /* a read failed or came short (also a record shorter than its layout) */
#define ZKS_ERR_WRITE 3      /* a write failed */
#define ZKS_ERR_SEEK 4       /* a seek failed */
#define ZKS_ERR_DISK_FULL 10 /* a write found the disk full */
/* Not a sheet file, or a damaged one: wrong magic, bad header record, a
 * version other than 0 to 4, a section or record whose length runs past its
 * section or the data, a page whose size does not match its record, setup
 * parts longer than their record or the caller's buffers, an unsupported or
 * damaged picture. */
#define ZKS_ERR_FORMAT 20
#define ZKS_ERR_MEMORY 30 /* not enough memory (also a state that cannot be locked) */
#define ZKS_ABSENT 600    /* no such section, record or occurrence; a date in a version 0 or 1 file */
#define ZKS_ERR_CANNOT_ADD                                                                      \
  601                      /* a record cannot be added: the section is not the last, its length \
                              cannot be updated, or the file was already ended */
#define ZKS_ERR_LENGTH 602 /* the record exists with another length */
#define ZKS_ERR_INVALID                                                        \
  (-1) /* an invalid section type or argument; an element array cannot be had; \
          the picture's lengths cannot be fixed */

/* ------------------------------------------------------------------------ */
/* Values                                                                   */
/* ------------------------------------------------------------------------ */

/* Section types. */
#define ZKS_SECT_NONE 0    /* no current section, or it cannot be read */
#define ZKS_SECT_SCREEN 1  /* a screen with pages, an HPGL drawing or printer dumps */
#define ZKS_SECT_PICTURE 2 /* a screen holding a picture (PCX) */
#define ZKS_SECT_SETUP 3   /* an instrument setup */

#define ZKS_LAST_SECTION 0x7FFF /* ZksSectSeek: the last section of the file */

/* Window states of the settings record. */
#define ZKS_WINDOW_NORMAL 0
#define ZKS_WINDOW_MINIMIZED 1
#define ZKS_WINDOW_MAXIMIZED 2

#define ZKS_PRODUCER_ZKDESK 325 /* the producer this program writes into the header */
#define ZKS_CAPTION_BYTES 64    /* caption bytes a section keeps */
#define ZKS_COLOURS 7           /* colours 1 to 7 of the window settings */
#define ZKS_PALETTE_ENTRIES 256 /* 4-byte colours per stored palette */

/* Does nothing. The program calls it once to prove the library loads. */
ZK_API void VbLoad(void);

/* ------------------------------------------------------------------------ */
/* Files and sections                                                       */
/* ------------------------------------------------------------------------ */

/* Opens for reading, checks magic and header, and selects section 0 when
 * there is one (0 also for a file without sections). A failure frees the
 * state and closes the file again. An empty path: the current section of
 * the container already open in `file`. */
ZK_API int16_t ZksFileOpen(ZkFile* file, const char* path);

/* Starts a new sheet file of version 4. With a path, it is written under a
 * name of its own until ZksFileClose; with an empty path, into the current
 * (new) section of the container open in `file`. */
ZK_API int16_t ZksFileCreate(ZkFile* file, const char* path);

/* Writes the end byte behind the last section; once written, no section can
 * be added. A write code, or 0. */
ZK_API int16_t ZksEofCreate(ZkFile* file);

/* Frees the state and closes the file; an empty path keeps the container
 * open. A file created with this path replaces the old file only now, and
 * only when complete: the file the path named at the create, whatever its
 * links name now. Otherwise, or with another path, the result is -1 and
 * the old file stays. */
ZK_API int16_t ZksFileClose(ZkFile* file, const char* path);

/* Appends a section of `type` (ZKS_SECT_SCREEN, _PICTURE or _SETUP) and
 * makes it current; ZKS_ERR_INVALID for another type (nothing written). */
ZK_API int16_t ZksSectCreate(ZkFile* file, int16_t type);

/* Makes section `index` current (ZKS_LAST_SECTION: the last one);
 * ZKS_ABSENT when there is none, and then no section is current.
 * ZKS_ERR_FORMAT, and no section current, when the chain of sections
 * breaks off before it: at a byte that is no block while data follows it,
 * or at a block whose length cannot be read. Sections may be lost there. */
ZK_API int16_t ZksSectSeek(ZkFile* file, int16_t index);

/* The current section's type, ZKS_SECT_NONE when there is none. */
ZK_API int16_t ZksSectType(ZkFile* file);

/* ------------------------------------------------------------------------ */
/* Header record: producer, instrument model, source, date                  */
/* (Rd: ZKS_ABSENT without the record; Sv: the record is written whole)     */
/* ------------------------------------------------------------------------ */

ZK_API int16_t ZksSvProducer(ZkFile* file, int16_t producer);
ZK_API int16_t ZksSvInstrument(ZkFile* file, int16_t instrument);
ZK_API int16_t ZksRdInstrument(ZkFile* file, int16_t* instrument);
/* The screen's source register, or the setup's memory number. */
ZK_API int16_t ZksSvSource(ZkFile* file, int16_t source);
ZK_API int16_t ZksRdSource(ZkFile* file, int16_t* source);
/* Day number with the time as fraction. Files of version 0 and 1 have no
 * date: ZKS_ABSENT. */
ZK_API int16_t ZksSvDateTime(ZkFile* file, double date);
ZK_API int16_t ZksRdDateTime(ZkFile* file, double* date);

/* ------------------------------------------------------------------------ */
/* Window settings                                                          */
/* ------------------------------------------------------------------------ */

/* At most 64 bytes of `caption` are stored; the reader gives the field up
 * to its first NUL as a new system string in *caption (the old one freed). */
ZK_API int16_t ZksSvCaption(ZkFile* file, const char* caption);
ZK_API int16_t ZksRdCaption(ZkFile* file, void** caption);
/* Seven colours 0x00BBGGRR; their meaning depends on the window. */
ZK_API int16_t ZksSvColors(ZkFile* file, const int32_t* colours);
ZK_API int16_t ZksRdColors(ZkFile* file, int32_t* colours);
/* Palette mode (SCR_PALETTE_*) and choice. Only for modes 1 and 2 are the
 * two palettes of 256 colours copied from the element arrays (which must
 * hold them, else ZKS_ERR_INVALID) or into them (allocated as needed). */
ZK_API int16_t ZksSvPalettes(ZkFile* file, int16_t mode, int16_t choice, ElemsHandle* first,
                             ElemsHandle* second);
ZK_API int16_t ZksRdPalettes(ZkFile* file, int16_t* mode, int16_t* choice, ElemsHandle* first,
                             ElemsHandle* second);
ZK_API int16_t ZksSvWinPos(ZkFile* file, const WindowGeometry* geometry);
ZK_API int16_t ZksRdWinPos(ZkFile* file, WindowGeometry* geometry);
/* Switches: Sv sets for any value but 0; Rd gives -1 (set) or 0. */
ZK_API int16_t ZksSvDescrOn(ZkFile* file, int16_t shown);
ZK_API int16_t ZksRdDescrOn(ZkFile* file, int16_t* shown);
ZK_API int16_t ZksSvDbOn(ZkFile* file, int16_t shown);
ZK_API int16_t ZksRdDbOn(ZkFile* file, int16_t* shown);
/* ZKS_WINDOW_*; any other value stores the normal state. */
ZK_API int16_t ZksSvWindowState(ZkFile* file, int16_t state);
ZK_API int16_t ZksRdWindowState(ZkFile* file, int16_t* state);
/* The current page counted from the first page (0 for a setup); the link
 * key of the window. Files before version 3 give 0 without reading. */
ZK_API int16_t ZksSvRgIdAct(ZkFile* file, int16_t offset);
ZK_API int16_t ZksRdRgIdAct(ZkFile* file, int16_t* offset);
ZK_API int16_t ZksSvRpLink(ZkFile* file, int16_t key);
ZK_API int16_t ZksRdRpLink(ZkFile* file, int16_t* key);

/* ------------------------------------------------------------------------ */
/* Description, setup, HPGL, printer dumps and pages                        */
/* ------------------------------------------------------------------------ */

/* The description lines, each followed by a NUL: the first `length` bytes
 * of `text`. The reader gives all the record's bytes, NULs included, as a
 * new system string in *text. */
ZK_API int16_t ZksSvDescription(ZkFile* file, const char* text, uint16_t length);
ZK_API int16_t ZksRdDescription(ZkFile* file, void** text);

/* The setup bytes and its name; an empty name is stored as one NUL. The
 * reader takes the sizes of the caller's buffers in *setupLength and
 * *nameLength and gives the lengths read there; a part longer than its
 * buffer gives ZKS_ERR_FORMAT and nothing is copied. */
ZK_API int16_t ZksSvSetup(ZkFile* file, const void* setup, uint16_t setupLength, const void* name,
                          uint16_t nameLength);
ZK_API int16_t ZksRdSetup(ZkFile* file, void* setup, int32_t* setupLength, void* name, int32_t* nameLength);

/* The HPGL drawing: the first `length` bytes of a movable block. The reader
 * puts the record into the element array *text (replacing what it held) and
 * its length into *length. */
ZK_API int16_t ZksSvHgl(ZkFile* file, uint32_t text, int32_t length);
ZK_API int16_t ZksRdHgl(ZkFile* file, ElemsHandle* text, int32_t* length);

/* Occurrence `index` of the first and second printer band set of a page
 * (records 48 and 49; written by older producers only) into an element
 * array. */
ZK_API int16_t ZksRdEps1(ZkFile* file, ElemsHandle* bands, int16_t index);
ZK_API int16_t ZksRdEps2(ZkFile* file, ElemsHandle* bands, int16_t index);

/* Appends one screen page: width, height, colour mode, date and the
 * width x height pixels of its picture (which the block must hold). The
 * reader reads page `index` (0 the first written), its pixels into a new
 * element array that replaces the page's. */
ZK_API int16_t ZksSvZk(ZkFile* file, const ScreenPage* page);
ZK_API int16_t ZksRdZk(ZkFile* file, ScreenPage* page, int16_t index);

/* ------------------------------------------------------------------------ */
/* Picture (sections of type ZKS_SECT_PICTURE)                              */
/*                                                                          */
/* The record holds a PCX image: a 128-byte header and run-length rows.     */
/* Written: 24 bits in 3 planes. Read: that, and 16 colours in 4 planes of   */
/* 1 bit. The surface is the program's ZkDc (platform/draw/zkdraw.h); with   */
/* a progress step not 0, each row adds it to *progressCounter and lets one  */
/* waiting window event through.                                            */
/* ------------------------------------------------------------------------ */

/* Writes the surface's area (0, 0, width, height) as the section's picture
 * (one per section: ZKS_ERR_LENGTH when it has one). ZKS_ERR_MEMORY also for
 * a side below 1; ZKS_ERR_INVALID when the record's length cannot be set. */
ZK_API int16_t ZksSavehDcToPcx(ZkFile* file, struct ZkDc* dc, int16_t width, int16_t height,
                               int16_t progressStep, int32_t* progressCounter);

/* Decodes the section's picture into the file's state and gives its size;
 * a picture decoded before and not drawn is dropped. ZKS_ERR_FORMAT for a
 * layout or size this library does not read (a side above 32767, rows that
 * do not hold the width) or data that ends early; a run past the end of the
 * picture is cut there. */
ZK_API int16_t ZksLoadPcxToMem(ZkFile* file, int16_t* width, int16_t* height);

/* The height of the section's picture from its header; 0 when there is none
 * or it is not one ZksLoadPcxToMem reads. */
ZK_API int16_t ZksRdImgHeight(ZkFile* file);

/* Draws the picture that ZksLoadPcxToMem decoded at (0, 0) and releases it;
 * nothing when none is held. */
ZK_API void ZksLoadhDCFromMem(ZkFile* file, struct ZkDc* dc, int16_t progressStep, int32_t* progressCounter);

#endif /* ZKSHEET_H */
