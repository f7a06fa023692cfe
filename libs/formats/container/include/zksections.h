/*
 * zksections: container files (.ZKF).
 *
 * A container keeps several complete curve files and sheet files in one
 * file, each in a section of its own, found through a directory of fixed
 * size at the start. This library does the framing only: the header, the
 * directory and the choice of the current section. What lies inside a
 * section is written and read by zktrace or zksheet through the same
 * ZkFile, opened with an empty path: zkbase then counts their positions from
 * the section's base, so they work on a section as on a file of their own.
 *
 * Layout (little-endian, no padding):
 *   header, 28 bytes:  "ZK.ZKF" 0x1A 0x00 | i16 version (1) | 3 x u32 0 |
 *                      i16 entry count N | u32 0
 *   directory:         N entries of 16 bytes at 28 + 16 x i:
 *                      i32 section offset (absolute) | i32 section length
 *                      (0 while open: the section reaches to the end of the
 *                      file) | i16 type (ZKF_TYPE_*) | 3 x u16 reserved
 *   sections:          appended in the order of their creation, each a
 *                      complete file of its type, never overlapping.
 *
 * The library keeps no state: every call reads what it needs from the file
 * again, and the current section lives in the caller's ZkFile (its section
 * index, base and length). Several containers may be open at once.
 *
 * Writing: ZkfFileCreate, then per section ZkfSectCreate, the format
 * library's writing with an empty path, ZkfSectClose; finally ZkfFileClose
 * with the same path. The new container is written under a name of its own
 * beside the old file and renamed over it only by that close, and only
 * when every run was written whole. A run whose writing failed leaves its
 * section open; then, or when the sections do not follow one another up to
 * the end of the file, the old file stays as it was. A crash leaves the old
 * file too.
 *
 * Reading: ZkfFileOpen, then for index 0, 1, 2, ... ZkfSectSeek until it
 * fails, ZkfSectType to learn the kind (skip ZKF_TYPE_FREE), the format
 * library's reading with an empty path; finally ZkfFileClose. A section
 * left open by a writer whose run failed reaches to the next section, or to
 * the end of the file when none follows.
 *
 * Threading: one thread; the program calls every export from its
 * user-interface thread.
 */
#ifndef ZKSECTIONS_H
#define ZKSECTIONS_H

#include <stdint.h>

#include "zkbase.h"
#include "zkexport.h"

/* Section types of a directory entry. */
#define ZKF_TYPE_FREE 0  /* entry not taken */
#define ZKF_TYPE_CURVE 1 /* a curve file (zktrace) */
#define ZKF_TYPE_SHEET 2 /* a sheet file (zksheet) */

/* Status codes. 0 is success everywhere; the other codes mean different
 * things per export, so each export's set is named for it. */
#define ZKF_OK 0

/* ZkfFileOpen: the file cannot be opened; it is not a container (shorter
 * than the header, another magic, a version above 1) and was closed again. */
#define ZKF_OPEN_FAILED (-1)
#define ZKF_OPEN_NOT_ZKF (-2)

/* ZkfFileCreate: the file cannot be created (also for a negative entry
 * count, or an old file at the path that may not be written); the header
 * cannot be written; the directory cannot be written. On any failure nothing
 * is left behind and an old file at the path is untouched. */
#define ZKF_CREATE_FAILED (-1)
#define ZKF_CREATE_HEADER (-2)
#define ZKF_CREATE_ENTRY (-3)

/* ZkfFileClose: the close failed (for a new container: it could not be put
 * in place); a run of a new container failed (a section left open) or bytes
 * lie outside the sections: the container was dropped and the old file
 * kept. */
#define ZKF_CLOSE_FAILED (-1)
#define ZKF_CLOSE_INCOMPLETE (-2)

/* Every section operation: the header cannot be read or is not a container
 * header. */
#define ZKF_SECT_HEADER (-1)

/* ZkfSectCreate */
#define ZKF_SECT_CREATE_NO_FREE_ENTRY 1  /* every directory entry is taken */
#define ZKF_SECT_CREATE_READ_ENTRY (-2)  /* an entry cannot be read */
#define ZKF_SECT_CREATE_SEEK_END (-3)    /* the end of the file cannot be reached, or lies beyond 2^31 - 1 */
#define ZKF_SECT_CREATE_WRITE_ENTRY (-4) /* the entry cannot be written (a container opened for reading) */
#define ZKF_SECT_CREATE_BAD_TYPE (-5)    /* the type is neither ZKF_TYPE_CURVE nor ZKF_TYPE_SHEET */

/* ZkfSectClose */
#define ZKF_SECT_CLOSE_INDEX (-2)       /* the current index is out of range */
#define ZKF_SECT_CLOSE_READ_ENTRY (-3)  /* the entry cannot be read */
#define ZKF_SECT_CLOSE_NOT_BASE (-4)    /* the entry does not start at the file object's section base */
#define ZKF_SECT_CLOSE_SEEK_END (-5)    /* the end of the file cannot be reached, or lies beyond 2^31 - 1 */
#define ZKF_SECT_CLOSE_BEFORE_BASE (-6) /* the end of the file lies before the section base */
#define ZKF_SECT_CLOSE_WRITE_ENTRY (-7) /* the entry cannot be written (a container opened for reading) */

/* ZkfSectSeek and ZkfSectType: the index (for ZkfSectType the current one)
 * is out of range; the entry cannot be read (the directory is cut short);
 * ZkfSectSeek only: the entry's section does not lie inside the file behind
 * the directory, or it overlaps the section of the entry before or after
 * (an open section reaching to the next one does not). */
#define ZKF_SECT_SEEK_INDEX (-2)
#define ZKF_SECT_SEEK_READ_ENTRY (-3)
#define ZKF_SECT_SEEK_DAMAGED (-4)

/* Does nothing. The program calls it once to prove the library loads. */
ZK_API void VbLoad(void);

/* Opens the container at `path` for reading and checks its header. The
 * section fields of the file object are 0 afterwards. */
ZK_API int16_t ZkfFileOpen(ZkFile* file, const char* path);

/* Starts a new container for `path` with `entryCount` free directory
 * entries (0 is allowed: a valid container without room for sections). The
 * old file at `path`, if any, stays until ZkfFileClose puts the new one in
 * its place. */
ZK_API int16_t ZkfFileCreate(ZkFile* file, const char* path, int16_t entryCount);

/* An empty path leaves the container open (a format library closing its
 * section). Otherwise closes it; a container from ZkfFileCreate is put in
 * place of the old file at `path` only when every run was written whole,
 * and only with the path it was created for: the file that path named then
 * (a link repointed since changes nothing). Another path drops it
 * (ZKF_CLOSE_FAILED).
 * 0, or ZKF_CLOSE_* (ZKF_CLOSE_INCOMPLETE whenever a run failed: the old file
 * stays as it was). */
ZK_API int16_t ZkfFileClose(ZkFile* file, const char* path);

/* Takes the first free entry for a new section of `type`, which starts at
 * the present end of the file and stays open (length 0) until
 * ZkfSectClose; makes it current. The file object changes only on success. */
ZK_API int16_t ZkfSectCreate(ZkFile* file, int16_t type);

/* Closes the current section: its length becomes the end of the file minus
 * its base, in the entry and in the file object. */
ZK_API int16_t ZkfSectClose(ZkFile* file);

/* Makes entry `index` current: the file object's section index, base and
 * length become the entry's. An open section followed by another gets the
 * length up to that one; an open section that holds no byte selects nothing,
 * as a free entry does. A free entry is allowed and gives base 0 and length
 * 0. The file object changes only on success. */
ZK_API int16_t ZkfSectSeek(ZkFile* file, int16_t index);

/* The current entry's section type (ZKF_TYPE_*; ZKF_TYPE_FREE also for an
 * open section that holds no byte), or a negative code. */
ZK_API int16_t ZkfSectType(ZkFile* file);

#endif /* ZKSECTIONS_H */
