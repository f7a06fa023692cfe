/*
 * zktexts: every user-visible text of Zenkora by numeric id.
 *
 * The program holds only ids; the wording lives in this library's table, so
 * exchanging the library exchanges the language. Ids used by the program lie
 * between 10000 and 19999; id 8000 holds the language tag.
 *
 * Entries:
 *   - a line break is "\n";
 *   - "%s" and "%d" mark arguments filled in by the argument exports ("%%" is a
 *     percent sign); "@1", "@2", "@3" are placeholders the program replaces;
 *   - an entry ending in "_" continues in the entry with the next id (an entry
 *     of one character adds nothing and does not continue);
 *   - the entry at id + 10000 may hold up to four comma-separated integers:
 *     the left, top, width and height changes a language needs for the control
 *     of id (the English table has none).
 *
 * Results are new 8-bit system strings (Windows-1252) that the caller frees
 * with SysStrFree of zkbase. Text arguments are plain zero-terminated 8-bit
 * texts. A missing id is never an error: the caller's default comes back,
 * unformatted.
 *
 * Arguments are typed: the formatter never takes a text from outside as a
 * format, and a conversion without a fitting argument prints nothing.
 *
 * Threading: one thread; each call works on its own buffers.
 */
#ifndef ZKTEXTS_H
#define ZKTEXTS_H

#include <stdint.h>

#include "zkexport.h"

typedef int32_t TextId;

/* Kinds of an argument. */
enum { LNG_ARG_NONE = 0, LNG_ARG_TEXT = 1, LNG_ARG_INT = 2 };

/* One argument of the argument exports: a text for "%s", an integer for "%d". */
typedef struct LngArg {
  int32_t kind;
  const char* text;
  int32_t value;
} LngArg;

/* Does nothing. The program calls it once to prove the library loads. */
ZK_API void VbLoad(void);

/* The joined text of id, or a copy of `defaultText` when id is missing. */
ZK_API void* LngGetStr(TextId id, const char* defaultText);

/* The joined text of id with its conversions filled from the arguments in
 * order (at most 1024 characters), or `defaultText` unchanged when id is
 * missing. A null argument pointer counts as no argument. */
ZK_API void* LngGetStr1Arg(TextId id, const char* defaultText, const LngArg* a1);
ZK_API void* LngGetStr2Arg(TextId id, const char* defaultText, const LngArg* a1, const LngArg* a2);
ZK_API void* LngGetStr3Arg(TextId id, const char* defaultText, const LngArg* a1, const LngArg* a2,
                           const LngArg* a3);
/* `args` points at 10 arguments (or is null). */
ZK_API void* LngGetStrArgs(TextId id, const char* defaultText, const LngArg* args);

/* Reads up to four integers "l, t, w, h" from the entry of id (not joined)
 * into the four arguments, each stored as soon as it is read; returns how many
 * were read (0 for a missing id). */
ZK_API int16_t LngGetCtrlSize(TextId id, int32_t* left, int32_t* top, int32_t* width, int32_t* height);

#endif /* ZKTEXTS_H */
