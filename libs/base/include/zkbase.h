/*
 * zkbase: the general support library of Zenkora.
 *
 * Every other library and the program stand on it. It gives them
 *   - 8-bit system strings, the form in which text crosses every library
 *     boundary, and the Windows-1252 code page;
 *   - movable memory blocks and element arrays, held by 32-bit handles in one
 *     registry, so that every access can be checked against the block's size;
 *   - the serial port, instrument number codecs, dates, the section-relative
 *     file object, the reading-log stream, the Save As dialog and small
 *     utilities, each family in its own section below.
 *
 * Threading: one thread. The program calls every export from its user-interface
 * thread; nothing here locks.
 *
 * Statuses are int16_t: 0 success, -1 generic failure, positive codes named per
 * family. Booleans are -1 (true) and 0 (false).
 */
#ifndef ZKBASE_H
#define ZKBASE_H

#include <stdint.h>

#include "zkexport.h"

/* Statuses and booleans every family uses. */
#define ZK_OK 0
#define ZK_FAILED (-1)
#define ZK_TRUE (-1)
#define ZK_FALSE 0

/* ------------------------------------------------------------------------ */
/* Binding                                                                   */
/* ------------------------------------------------------------------------ */

/* Does nothing. The program calls it once to prove the library loads. */
ZK_API void VbLoad(void);

/* ------------------------------------------------------------------------ */
/* System strings                                                            */
/*                                                                           */
/* A system string is a block [u32 byte length][bytes][terminating zero];    */
/* the pointer points at the first byte, so it reads as a C string too.      */
/* An 8-bit one holds Windows-1252 bytes; a 16-bit one (only where a caller  */
/* says "convert") holds UTF-16 code units and a 16-bit zero. Only zkbase    */
/* allocates and frees them. A null pointer reads as the empty string.       */
/* ------------------------------------------------------------------------ */

/* Zero-terminated 8-bit copy of a system string. convert 0: `text` is 8-bit,
 * copied as it is; convert not 0: `text` is 16-bit, converted to Windows-1252
 * ('?' for what the code page lacks). `out` null: a new copy that the caller
 * releases with CstrFree; otherwise `out` must have room for length + 1 bytes
 * (our own code uses zkBtoCstrSized below instead). */
ZK_API char* BtoCstr(const void* text, char* out, int32_t convert);

/* New system string of the first `length` bytes of `text` (8-bit as they are
 * with convert 0; widened through Windows-1252 otherwise). With `slot` not
 * null, the string in the slot is freed and the new one stored there. A
 * negative length counts as 0. Null when memory runs out. */
ZK_API void* CtoBstrLen(const char* text, void** slot, int32_t length, int32_t convert);

/* CtoBstrLen with the zero-terminated length of `text`. */
ZK_API void* CtoBstr(const char* text, void** slot, int32_t convert);

/* Releases a copy that BtoCstr allocated. Null does nothing. */
ZK_API void CstrFree(char* text);

/* Platform stand-ins for the system string allocator. */
ZK_API uint32_t SysStrByteLen(const void* text); /* byte length, 0 for null */
ZK_API void SysStrFree(void* text);              /* null does nothing */

/* ------------------------------------------------------------------------ */
/* Movable memory blocks (platform stand-in for the global-memory functions) */
/*                                                                           */
/* Handles are never pointers; 0 means none. A block's contents are reached  */
/* only between MemLock and MemUnlock; locks nest. A locked block cannot be  */
/* resized (it could move).                                                  */
/* ------------------------------------------------------------------------ */

ZK_API uint32_t MemAlloc(uint32_t bytes);                   /* 0 on failure; contents undefined */
ZK_API uint32_t MemReAlloc(uint32_t block, uint32_t bytes); /* same handle, or 0 and the block kept */
ZK_API uint32_t MemSize(uint32_t block);                    /* 0 for an unknown handle */
ZK_API void* MemLock(uint32_t block);                       /* null on failure */
ZK_API int16_t MemUnlock(uint32_t block);                   /* MEM_STILL_LOCKED or MEM_UNLOCKED */
ZK_API void MemFree(uint32_t block);                        /* also when locked; 0 does nothing */

#define MEM_UNLOCKED 0
#define MEM_STILL_LOCKED (-1) /* other locks remain */

/* Copy between a caller's bytes and a block (GEN_COPY_OK, or GEN_COPY_FAILED
 * with nothing copied):
 * fails for handle 0, size 0, a negative offset or count, offset + count past
 * the block's end, or a block that cannot be locked. */
#define GEN_COPY_OK 0
#define GEN_COPY_FAILED 1
ZK_API int16_t GenVbStrToGlobal(uint32_t block, int32_t offset, const void* data, int32_t count);
ZK_API int16_t GenGlobalToVbStr(uint32_t block, int32_t offset, void* data, int32_t count);

/* ------------------------------------------------------------------------ */
/* Element arrays                                                            */
/*                                                                           */
/* A movable block of packed elements of one size. The byte size is the      */
/* requested count (at least 1) times the element size rounded up to a power */
/* of two, at most 2^30. The owner keeps element size and count; the handle  */
/* is passed by reference so that allocation can replace it.                 */
/* ------------------------------------------------------------------------ */

typedef uint32_t ElemsHandle;

/* 0 ok, -1 failed. Without `keep`, a block that already has the rounded
 * size is reused with its contents; with `keep` and a block, it is resized
 * keeping the smaller prefix. On failure the handle is left as it was (0 if
 * the old block had been freed first). */
ZK_API int16_t GenElemsAlloc(ElemsHandle* handle, int32_t count, int16_t elemSize, int16_t keep);
ZK_API int16_t GenElemsAllocDbl(ElemsHandle* handle, int32_t count, int16_t keep);
ZK_API void GenElemsFree(ElemsHandle* handle);
ZK_API void* GenElemsLock(ElemsHandle* handle);
ZK_API void GenElemsUnlock(ElemsHandle* handle);
/* Copies count x elemSize bytes from the start of source to the start of
 * target; -1 when either block is smaller than that. */
ZK_API int16_t GenElemsCopy(ElemsHandle* source, ElemsHandle* target, int32_t count, int16_t elemSize);
/* Single elements: an index outside the block reads 0 and writes nothing. */
ZK_API int32_t GenElemsLongGet(ElemsHandle* handle, int32_t index);
ZK_API void GenElemsLongSet(ElemsHandle* handle, int32_t index, int32_t value);
ZK_API double GenElemsDblGet(ElemsHandle* handle, int32_t index);
ZK_API void GenElemsDblSet(ElemsHandle* handle, int32_t index, double value);

/* ------------------------------------------------------------------------ */
/* Serial port                                                              */
/*                                                                           */
/* A thin, non-blocking layer over one serial port. The caller owns the      */
/* CommPort record and passes it to every call; the port's state lives in    */
/* the record. Reads take only what the driver already holds, writes take    */
/* what the port accepts now and keep the rest pending, so no call waits for */
/* the line. None returns a status: the record tells the result.             */
/*                                                                           */
/* Calling order: fill PortNumber, Baud, XonXoff, InSize, OutSize, InWanted, */
/* clear Event, call GenComOpen and test Opened. While open, send with       */
/* GenComOutFlush then GenComOutput, poll GenComInBufferCount, fetch with    */
/* GenComInput after setting InWanted, poll GenComTrigger for line events,   */
/* change rate or flow control with GenComSettingsSet, end with GenComClose. */
/* Every call on a closed record does nothing; the counts read 0.            */
/*                                                                           */
/* No call waits for output to leave the line either: before a purge         */
/* (GenComOutFlush, GenComSettingsSet) the caller waits, in its own event    */
/* loop, until GenComOutBufferCount is 0, or the purge drops what is still   */
/* queued. ComDescriptor gives the descriptor such a wait watches.           */
/*                                                                           */
/* The line is always 8 data bits, no parity, 1 stop bit, DTR and RTS on, no */
/* hardware flow control, no input flow control.                             */
/* ------------------------------------------------------------------------ */

/* CommEvent: the line event kept in CommPort.Event. 1002, 1003, 1005 and
 * 1007 belong to the numbering but are never produced. */
#define COMM_EVENT_NONE 0
#define COMM_EVENT_BREAK 1001          /* break received */
#define COMM_EVENT_FRAMING 1004        /* framing error */
#define COMM_EVENT_OVERRUN 1006        /* a character was lost in the port */
#define COMM_EVENT_INPUT_OVERFLOW 1008 /* the driver's input queue overflowed */
#define COMM_EVENT_PARITY 1009         /* parity error */
#define COMM_EVENT_OUTPUT_FULL 1010    /* a block did not fit the output buffer */
#define COMM_EVENT_DEVICE 1011         /* device input/output error; also a device that vanished */

typedef struct CommPort {
  int16_t Opened;       /* -1 open, 0 closed; set only by GenComOpen and GenComClose */
  int16_t PortNumber;   /* n of COMn, set before opening */
  int32_t Baud;         /* bits per second, set before opening or GenComSettingsSet */
  int16_t XonXoff;      /* output XON/XOFF: 1 on, 0 off, other values leave it as it is */
  ElemsHandle InBuffer; /* allocated by GenComOpen, freed by GenComClose */
  int16_t InSize;       /* input buffer size in bytes (1..32767), set before opening */
  int16_t InCount;      /* received bytes held, from the buffer's start */
  int16_t InWanted;     /* most bytes the next GenComInput hands out */
  ElemsHandle OutBuffer;
  int16_t OutSize;  /* output buffer size in bytes (1..32767), set before opening */
  int16_t OutCount; /* bytes in the output buffer the port has not accepted yet */
  int16_t Event;    /* last CommEvent; the library sets it, only the caller clears it */
  int32_t Handle;   /* the open device, -1 when none */
} CommPort;

/* Opens port PortNumber (closing the record first when it is open) with the
 * record's rate, flow control and buffer sizes. Opened stays 0 when the port
 * does not exist, cannot be opened or set up, or a size is not positive;
 * then nothing stays allocated and Handle is -1. */
ZK_API void GenComOpen(CommPort* port);
/* Drops pending output, frees both buffers, counts 0, closes the device. */
ZK_API void GenComClose(CommPort* port);
/* Purges the port both ways (output still queued in the driver is lost) and
 * applies Baud and XonXoff. The record's buffers and counts stay as they
 * are. */
ZK_API void GenComSettingsSet(CommPort* port);
/* Hands out min(InCount, InWanted) bytes into `data` (which must hold
 * InWanted bytes) and keeps the rest in order. A negative InWanted hands
 * out nothing. */
ZK_API void GenComInput(CommPort* port, void* data);
/* Gathers what the driver holds (until the buffer is full) and returns
 * InCount; 0 when closed. */
ZK_API int16_t GenComInBufferCount(CommPort* port);
/* Gathers, then forgets, what the buffer holds. Bytes the buffer had no room
 * for stay in the driver: repeat while the count is not 0 to empty the line. */
ZK_API void GenComInFlush(CommPort* port);
/* First retries pending output, then queues `count` bytes and writes what
 * the port takes. A block that does not fit the free room is dropped whole
 * and Event becomes 1010; a negative count is refused. */
ZK_API void GenComOutput(CommPort* port, const void* data, int16_t count);
/* Retries pending output and returns the bytes that have not left the line
 * yet: OutCount and those the driver still holds (at most 32767). */
ZK_API int16_t GenComOutBufferCount(CommPort* port);
/* Drops what is still queued in the driver and in the output buffer. */
ZK_API void GenComOutFlush(CommPort* port);
/* Retries pending output and reads the line errors since the last call; the
 * first that occurred in the order break, framing, overrun, input overflow,
 * parity, output full, device error sets Event. Without one, or when the
 * driver cannot tell, Event keeps its value. */
ZK_API void GenComTrigger(CommPort* port);

/* The descriptor that becomes readable when bytes arrive or the device
 * vanishes, and writable when the port takes output again, for a caller's
 * event loop to watch; -1 when the record is closed or its back end has
 * none. The caller never reads, writes or closes it. */
ZK_API int32_t ComDescriptor(CommPort* port);

/* Platform stand-ins: which device a port number names. Numbers run 1..255.
 * The serial devices found are numbered from 1 (ttyS, ttyUSB, ttyACM, each
 * by unit); the environment variable ZK_COM<n> overrides, then the settings
 * through ComPortOverride. */

/* Points number at `path` (a device path), or restores the default when
 * `path` is null or empty. 0 ok, -1 for a number outside 1..255. */
ZK_API int16_t ComPortOverride(int16_t number, const char* path);
/* The index-th (from 0) port that names a device, ascending by number: its
 * number and, in `path`, a new 8-bit system string with the device path
 * (the caller frees it with SysStrFree). 0 ok, -1 past the last port. */
ZK_API int16_t ComPortList(int16_t index, int16_t* number, void** path);
/* Why the last GenComOpen failed: returns the errno value (0 when the last
 * open succeeded) and, when `text` is not null, stores a new 8-bit system
 * string such as "/dev/ttyUSB0: Permission denied" in it. */
ZK_API int32_t ComOpenError(void** text);

/* The line trace: with a function registered, zkbase hands it every block
 * the port takes from the output buffer, every block read from the device
 * and every line event it records, with the port number of the record. With
 * none (the default) nothing is copied or formatted. The bytes are valid for
 * the call only. */
#define ZK_TRACE_SENT 1
#define ZK_TRACE_RECEIVED 2
#define ZK_TRACE_EVENT 3 /* bytes null, count the CommEvent */
typedef void (*ZkComTraceProvider)(int16_t portNumber, int16_t kind, const void* bytes, int32_t count);
ZK_API void ZkSetComTraceProvider(ZkComTraceProvider provider);

/* (end of serial port) */

/* ------------------------------------------------------------------------ */
/* Instrument numbers                                                       */
/*                                                                           */
/* The instrument's binary blocks hold big-endian integers and 3-byte        */
/* instrument numbers: a signed 16-bit big-endian mantissa m, then a signed  */
/* 8-bit decimal exponent e, worth m x 10^e. Its text form is "<m>E<e>"      */
/* (bytes 04 D2 FD give "1234E-3"); every conversion goes through that text, */
/* so the value is the correctly rounded decimal.                            */
/*                                                                           */
/* A cursor is the address of a byte pointer: each reader or writer works at */
/* the byte it points to and advances it by the bytes consumed. The caller   */
/* makes sure the bytes are there. Nothing here depends on the locale.       */
/* ------------------------------------------------------------------------ */

/* Longest text form, "-32768E-128", with its terminating zero. */
#define ZK_INSTRUMENT_NUMBER_TEXT_SIZE 12

ZK_API int16_t GetUnsigned1Byte(const uint8_t** cursor);  /* 0..255 */
ZK_API int16_t GetSigned1Byte(const uint8_t** cursor);    /* -128..127 */
ZK_API uint16_t GetUnsigned2Byte(const uint8_t** cursor); /* big-endian */
ZK_API int16_t GetSigned2Byte(const uint8_t** cursor);    /* big-endian */
ZK_API uint32_t GetUnsigned4Byte(const uint8_t** cursor); /* big-endian */
/* Writes the text form of the instrument number, zero-terminated, into `out`
 * (room for ZK_INSTRUMENT_NUMBER_TEXT_SIZE bytes). */
ZK_API void GetFloatString(const uint8_t** cursor, char* out);
ZK_API double GetDouble(const uint8_t** cursor);
/* Copies `count` bytes as they are (no terminating zero); a count below 1
 * copies nothing and leaves the cursor. Always 0. */
ZK_API int16_t GetDigits(const uint8_t** cursor, char* out, int16_t count);

ZK_API void SetUnsigned1Byte(uint8_t** cursor, uint16_t value); /* low byte */
ZK_API void SetUnsigned2Byte(uint8_t** cursor, uint16_t value); /* high, then low */

/* Fixed-position readers: nothing advances. */
ZK_API float GenBinStrToSingle(const uint8_t* bytes); /* instrument number */
ZK_API uint32_t GenBinStrToUlong(const uint8_t* bytes);
ZK_API uint16_t GenBinStrToUint(const uint8_t* bytes);
ZK_API int16_t GenBinStrToByte(const uint8_t* bytes);

/* Number text of `value` rounded to a multiple of 10^exponent, in the form
 * d.dddE+xx (two exponent digits, three from 100 on), with the first character
 * of the 8-bit system string in *decimal as the decimal character ('.' when
 * that string is empty). Exponent 32767 means no resolution: six digits after
 * the point. A value below half a step gives the zero form "0.E-02". Non-finite
 * values give "INF", "-INF" or "NAN". The slot *out receives a new 8-bit
 * system string of exactly outLength bytes (at most 128; the text, then zeros);
 * the result is the length of the text, which never exceeds 127. */
ZK_API int16_t GenDataFormat(double value, int16_t exponent, void** out, int16_t outLength,
                             const void* const* decimal);

/* (end of instrument numbers) */

/* ------------------------------------------------------------------------ */
/* Dates and times                                                          */
/*                                                                           */
/* A day number is a double: whole days since 1899-12-30 (day 0; 36526 is    */
/* 2000-01-01) plus the time of day as a fraction (0.5 is noon), in the      */
/* Gregorian calendar carried back. Conversions are exact from 1899-12-30 to */
/* 2100-02-28 (day 73109). The formatters clamp other day numbers into the   */
/* years 1899 to 9999 (NaN counts as day 0) so that every field keeps its    */
/* width. Texts are 8-bit and zero-terminated; nothing reads the locale.     */
/* ------------------------------------------------------------------------ */

/* Calendar values to a day number. Values are not checked: day 32 is the
 * first of the next month, hour 25 adds a day and an hour. */
ZK_API double CDTTD(int32_t day, int32_t month, int32_t year, int32_t hour, int32_t minute, int32_t second);

/* Year-first date text and time text: digits, one separator character (any),
 * digits, one separator, digits. A field without digits is 0; a text that
 * ends early leaves the remaining fields 0 (nothing is read past its end).
 * Years 0 to 79 become 2000 to 2079, 80 to 99 become 1980 to 1999. */
ZK_API double GenStrToDateC(const char* date, const char* time);
ZK_API double GenStrToDate(const char* date, const char* time);
/* One day-first text: day, month, year, hour, minute and, when anything
 * follows, second (as "19-11-2001,13:37:35"), one separator character each. */
ZK_API double GenPngStrToDateC(const char* text);

/* "M/d/yy" (11/19/01, 1/5/01) into out, at most size bytes with the
 * terminating zero; the count of characters, 0 when it does not fit. */
ZK_API int32_t GenDateShortDate(double dayNumber, char* out, int32_t size);
/* "H:mm:ss" (13:37:35, 9:05:07); as GenDateShortDate. */
ZK_API int32_t GenDateLongTime(double dayNumber, char* out, int32_t size);
/* Six digits hhmmss; out has room for 7 bytes. Returns 6. */
ZK_API int32_t GenDate_HHMMSS(double dayNumber, char* out);
/* Eight digits yyyymmdd; out has room for 9 bytes. Returns 8. */
ZK_API int32_t GenDate_YYYYMMDD(double dayNumber, char* out);

/* (end of dates and times) */

/* ------------------------------------------------------------------------ */
/* File object                                                              */
/*                                                                           */
/* The format libraries read and write their files through a ZkFile. Besides */
/* the open descriptor it carries a current section (a base offset and a     */
/* length inside the file): relative seeks and tells are measured from the   */
/* base, so a curve or sheet file reads the same whether it stands alone or  */
/* lies inside a container. An empty path (or null) makes ZkOpen and ZkClose */
/* work inside the container that is already open.                           */
/*                                                                           */
/* Status codes: ZK_FILE_*.                                                  */
/* ------------------------------------------------------------------------ */

#define ZK_FILE_OK 0
#define ZK_FILE_FAILED (-1)  /* open, close, seek or tell failed */
#define ZK_FILE_READ_ERROR 2 /* read error, or fewer bytes than asked */
#define ZK_FILE_WRITE_ERROR 3
#define ZK_FILE_DISK_FULL 10

/* A record that holds no open file has descriptor -1 (0 is a real
 * descriptor on POSIX: a record cleared to zeros would close it). */
typedef struct ZkFile {
  void* path;            /* 8-bit system string: the path of the last successful open */
  int32_t descriptor;    /* POSIX descriptor, -1 when closed */
  int16_t sectionIndex;  /* current section of a container; 0 after an open */
  int32_t sectionBase;   /* byte offset of the current section; 0 after an open */
  int32_t sectionLength; /* its length; 0 means up to the end of the file */
  int16_t kind;          /* set by the program, never touched by the libraries:
                            0 container file or section, 1 curve file, 2 sheet file */
  uint32_t state;        /* the format library's per-file state block; zkbase leaves it */
  uint32_t spare;        /* not used by the libraries */
} ZkFile;

/* Modes: "rb" an existing file for reading, "rb+" for reading and writing,
 * "wb+" created or emptied for reading and writing (new files get read and
 * write permission). A non-empty path first sets the section fields to 0; an
 * unknown mode then gives -1 and opens nothing. An empty path seeks the open
 * descriptor to the section base and gives 0, or -1 when nothing is open. */
ZK_API int16_t ZkOpen(ZkFile* file, const char* path, const char* mode);
/* Empty path: nothing happens (the container stays open), 0. Otherwise the
 * descriptor becomes -1 and the file is closed; -1 when that close fails. */
ZK_API int16_t ZkClose(ZkFile* file, const char* path);
/* Origin 0: from the section base; 2 with a section length above 0: to the
 * section's end (offset unused); otherwise as the file's own seek (1 from the
 * current position, 2 from the end of the file). 0 ok, -1 failed. */
ZK_API int16_t ZkSeek(ZkFile* file, int32_t offset, int32_t origin);
ZK_API int16_t ZkSeekFile(ZkFile* file, int32_t offset, int32_t origin); /* whole file */
ZK_API int32_t ZkTell(ZkFile* file);     /* relative to the section base; -1 failed */
ZK_API int32_t ZkTellFile(ZkFile* file); /* absolute; -1 failed */
/* Bytes read, fewer than count at the end of the file, with *error 0; -1 with
 * *error 2 when the read fails. A negative count reads nothing. */
ZK_API int32_t ZkReadBytes(ZkFile* file, void* buffer, int32_t count, int16_t* error);
/* count, with *error 0; -1 with *error 10 (disk full) or 3. Bytes written
 * before the failure stay in the file. A negative count writes nothing. */
ZK_API int32_t ZkWriteBytes(ZkFile* file, const void* buffer, int32_t count, int16_t* error);
ZK_API int16_t ReadBytes(ZkFile* file, void* buffer, int32_t count);        /* 0, else 2 */
ZK_API int16_t WriteBytes(ZkFile* file, const void* buffer, int32_t count); /* 0, 10 or 3 */
/* As ReadBytes; *value (0 to 255, or little-endian 0 to 65535) only on success. */
ZK_API int16_t ReadOneByteInt(ZkFile* file, int32_t* value);
ZK_API int16_t ReadTwoByteInt(ZkFile* file, int32_t* value);
ZK_API int16_t WriteOneByteInt(ZkFile* file, int32_t value); /* the low byte; as WriteBytes */

/* (end of file object) */

/* ------------------------------------------------------------------------ */
/* Reading-log stream                                                       */
/*                                                                           */
/* One buffered byte stream (512 bytes) for the program's reading log, read  */
/* or written byte by byte and number by number. Every full buffer and every */
/* flush is written and committed to the disk before the call returns, so a  */
/* log survives a crash up to its last flush.                                */
/*                                                                           */
/* Only one stream exists: every call names the descriptor that ZkrOpen or   */
/* ZkrCreate gave, and a call with any other descriptor (or after ZkrClose)  */
/* returns -1 without touching a file. Reading a stream opened for writing,  */
/* or writing one opened for reading, is refused the same way.               */
/*                                                                           */
/* Numbers take n bytes (1 to 4), big-endian: v >= 0 as its n low bytes      */
/* (v < 2^(8n-1)); v < 0 as the n low bytes of -v - 1 with 0x80 added to the */
/* first (-2^(8n-1) <= v). In 2 bytes: 5 is 00 05, -5 is 80 04, -1 is 80 00. */
/* Wider values lose their high bytes.                                       */
/*                                                                           */
/* Codes: 0 ok, -1 failed; *error 9 at the end of the file, 2 when the       */
/* system read fails; open and create give 13 when the file cannot be opened.*/
/*                                                                           */
/* Open and create end the stream still open, committing its bytes first;   */
/* when they cannot be committed the new stream is refused (13, descriptor   */
/* -1) and the open one stays usable, its bytes still buffered.              */
/* ------------------------------------------------------------------------ */

/* The codes by name. */
#define ZKR_OK 0
#define ZKR_FAILED (-1)
#define ZKR_ERROR_READ 2
#define ZKR_ERROR_END_OF_FILE 9
#define ZKR_ERROR_CANNOT_OPEN 13

ZK_API int16_t ZkrOpen(const char* path, int32_t* descriptor);   /* for reading */
ZK_API int16_t ZkrCreate(const char* path, int32_t* descriptor); /* created or emptied, for writing */
/* Next byte 0 to 255, or -1. *error is set only on failure. */
ZK_API int16_t ZkrGetC(int32_t descriptor, int16_t* error);
/* Reads a number of n bytes into *value (stored only when all were read). */
ZK_API int16_t ZkrGetL(int32_t descriptor, int16_t n, int32_t* value, int16_t* error);
/* Buffers the low byte of value; a full buffer is flushed first. *error is 0. */
ZK_API int16_t ZkrPutC(int32_t descriptor, int16_t value, int16_t* error);
/* Writes value in n bytes (n 0 writes nothing and gives 0; above 4, -1). */
ZK_API int16_t ZkrPutL(int32_t descriptor, int32_t value, int16_t n, int16_t* error);
/* Writes what waits and commits the file to the disk, also when nothing
 * waits. When the write stops part way, what was written leaves the buffer
 * and the rest stays for the next flush; the result is -1. */
ZK_API int16_t ZkrFlush(int32_t descriptor);
/* Flushes a stream opened for writing (a failed flush gives -1 and leaves it
 * open), then closes the file; -1 when the close fails. */
ZK_API int16_t ZkrClose(int32_t descriptor);

/* (end of reading-log stream) */

/* ------------------------------------------------------------------------ */
/* Save As dialog                                                           */
/*                                                                           */
/* GenFileSaveDlg shows the Save As dialog with two rules of its own: a      */
/* change in the type list gives the typed name that type's extension, and a */
/* name typed without an extension gets the chosen type's before the dialog  */
/* closes. zkbase draws no window: the program registers the dialog itself   */
/* as a provider, which calls the two rules back through the hooks of the    */
/* call record. Without a provider the dialog counts as cancelled.           */
/*                                                                           */
/* Filter text: pairs of description and pattern, each followed by "|", as   */
/* "Pictures|*.BMP|Cuts|*.PCX;*.PCC|". The extension of filter n (from 1) is */
/* the first pattern's text after its first ".", up to ";" or "|", further   */
/* dots left out, in lower case ("*.PCX;*.PCC" gives pcx); a pattern with    */
/* wildcards after the dot ("*.*") or without a dot has none.                 */
/* Title, filter and help file are zero-terminated 8-bit (Windows-1252)      */
/* texts. The folder, the proposed name, the name field's text the rules     */
/* take and give and the chosen path are names of the file system, its own   */
/* bytes (UTF-8), so that every name it holds comes back whole; the rules    */
/* lower only the letters the code page holds.                               */
/* ------------------------------------------------------------------------ */

/* Dialog flags (the program passes 0x80816, all five). */
#define GEN_OFN_OVERWRITEPROMPT 0x00000002 /* ask before replacing a file */
#define GEN_OFN_HIDEREADONLY 0x00000004
#define GEN_OFN_SHOWHELP 0x00000010 /* show a Help button */
#define GEN_OFN_PATHMUSTEXIST 0x00000800
#define GEN_OFN_EXPLORER 0x00080000

typedef struct GenSaveDlgCall GenSaveDlgCall;

/* The provider calls these with the text of the file name field. Each
 * returns a new system string for the field, or null to leave it as it is:
 * typeChanged after the user picked filter n in the type list (the name gets
 * that filter's extension); fileOk when OK is pressed (null: accept the name
 * as it is; otherwise put the completed name in the field and accept that). */
typedef void* (*GenSaveDlgTypeChanged)(const GenSaveDlgCall* call, int16_t filterIndex, const char* field);
typedef void* (*GenSaveDlgFileOk)(const GenSaveDlgCall* call, int16_t filterIndex, const char* field);

struct GenSaveDlgCall {
  int64_t owner; /* the owner window as the caller gave it */
  const char* title;
  const char* filter;  /* the filter text as given */
  int16_t filterIndex; /* the type selected first, from 1 */
  uint32_t flags;
  const char* helpFile;
  int16_t helpContext;
  const char* folder;   /* empty: the dialog's own choice */
  const char* fileName; /* the proposed name */
  GenSaveDlgTypeChanged typeChanged;
  GenSaveDlgFileOk fileOk;
};

/* Shows the dialog modally. Returns the chosen path as a new system string
 * (null when cancelled) and the filter selected last in *selected. */
typedef void* (*GenSaveDlgProvider)(const GenSaveDlgCall* call, int16_t* selected);

/* The chosen path as a new system string, or null when the user cancels or
 * the dialog cannot be shown. A path without an extension gets "." and the
 * extension of the filter selected last. */
ZK_API void* GenFileSaveDlg(int64_t owner, const char* title, const char* filter, int16_t filterIndex,
                            int32_t flags, const char* helpFile, int16_t helpContext, const char* folder,
                            const char* fileName);

/* Platform stand-in: the program registers its dialog (null removes it). */
ZK_API void GenSaveDlgSetProvider(GenSaveDlgProvider provider);

/* (end of save as dialog) */

/* ------------------------------------------------------------------------ */
/* Small utilities                                                          */
/* ------------------------------------------------------------------------ */

/* Lets one waiting user-interface event through, so that long library loops
 * (pictures, curve files, tables) keep the program responsive and its Cancel
 * buttons working. Everything an event handler does may happen during the
 * call. The result is the registered provider's (see below); 0 when none is
 * registered or nothing was waiting. */
ZK_API int32_t DoEvents(void);
/* Handle of the window at a screen point, 0 when none (or no provider). */
ZK_API uint32_t GenWindowFromPoint(int32_t x, int32_t y);

/* Platform stand-ins: zkbase knows no user interface, so the program
 * registers these at start-up (tests register fakes). Null unregisters. */
typedef int32_t (*ZkDoEventsProvider)(void);
typedef uint32_t (*ZkWindowFromPointProvider)(int32_t x, int32_t y);
ZK_API void ZkSetDoEventsProvider(ZkDoEventsProvider provider);
ZK_API void ZkSetWindowFromPointProvider(ZkWindowFromPointProvider provider);

/* value rounded to the nearest multiple of |step|, halves away from zero;
 * positive when value and step are both above 0 or neither is, else negative
 * (so 0 with step 1 gives -0.0, and a negative step turns the sign over).
 * 0 when step is 0. */
ZK_API double GenMultiple(double value, double step);
/* Smallest power of two not below n; 1 for n <= 1; 0 when n < 0 or n > 2^30. */
ZK_API int32_t GenPower2GE(int32_t n);
/* The low byte of value with its bit order reversed; the high byte is ignored. */
ZK_API int16_t SwapBits(int16_t value);
ZK_API int32_t LongsMin(int32_t a, int32_t b);

/* Reads the first min(count, block size) bytes of a file into a movable block
 * (a negative count reads nothing); the bytes after them stay as they were.
 * GEN_LD_NO_BLOCK: handle 0, unknown, empty or not lockable. */
#define GEN_LD_OK 0
#define GEN_LD_NO_BLOCK 1
#define GEN_LD_CANNOT_OPEN 2
#define GEN_LD_SHORT_READ 3
ZK_API int16_t GenLdFile(uint32_t block, const char* path, int32_t count);

/* Splits a POSIX path into drive (always empty here), folder (up to and
 * including the last "/"), name, and extension (from the last "." of the
 * name, the "." included); each slot receives a new 8-bit system string,
 * the empty one for a missing part. Null slots are skipped. */
ZK_API void GenSplitPath(const char* path, void** drive, void** folder, void** name, void** extension);

/* The file's last modification in local time; 0, or -1 (outputs untouched)
 * when the file cannot be examined. */
ZK_API int16_t GenFileDateAndTime(const char* path, int16_t* year, int16_t* month, int16_t* day,
                                  int16_t* hour, int16_t* minute, int16_t* second);

/* (end of small utilities) */

/* ------------------------------------------------------------------------ */
/* Inline helpers for C++ callers (compiled into the caller, not exports)    */
/* ------------------------------------------------------------------------ */
#ifdef __cplusplus
#include <cstring>
#include <string>

/* Sized BtoCstr for 8-bit strings: copies at most outSize - 1 bytes and
 * always terminates. Returns the bytes copied. */
inline uint32_t zkBtoCstrSized(const void* text, char* out, uint32_t outSize) {
  if (out == nullptr || outSize == 0) return 0;
  uint32_t n = SysStrByteLen(text);
  if (n > outSize - 1) n = outSize - 1;
  if (n) std::memcpy(out, text, n);
  out[n] = '\0';
  return n;
}

/* The bytes of an 8-bit system string as a std::string. */
inline std::string zkBstrToStd(const void* text) {
  return text ? std::string(static_cast<const char*>(text), SysStrByteLen(text)) : std::string();
}

/* Replaces the 8-bit system string in `slot` by a copy of `s`. */
inline void zkStdToBstr(void** slot, const std::string& s) {
  CtoBstrLen(s.data(), slot, static_cast<int32_t>(s.size()), 0);
}

/* A movable block locked for the lifetime of this object, with its size, so
 * that bulk work locks once and checks every access against the size. */
class ZkLockedBlock {
 public:
  explicit ZkLockedBlock(uint32_t block)
      : block_(block),
        data_(static_cast<unsigned char*>(MemLock(block))),
        size_(data_ ? MemSize(block) : 0) {}
  ~ZkLockedBlock() {
    if (data_) MemUnlock(block_);
  }
  ZkLockedBlock(const ZkLockedBlock&) = delete;
  ZkLockedBlock& operator=(const ZkLockedBlock&) = delete;
  explicit operator bool() const { return data_ != nullptr; }
  unsigned char* data() const { return data_; }
  uint32_t size() const { return size_; }
  template <typename T>
  T* as() const {
    return reinterpret_cast<T*>(data_);
  }

 private:
  uint32_t block_;
  unsigned char* data_;
  uint32_t size_;
};
#endif

/* The test build of the library (in the tests' program folder) adds aids
 * for tests; the shipped library has none of them. */
#ifdef ZK_TEST_AIDS
#include "zkbase_test_aids.h"
#endif

#endif /* ZKBASE_H */
