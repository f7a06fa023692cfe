/* The one export convention of the system's libraries: plain C names, default
 * visibility, everything else hidden. Statuses are int16_t, booleans -1/0,
 * handles uint32_t; no C++ exception and no std:: type crosses an export. */
#ifndef ZKEXPORT_H
#define ZKEXPORT_H

#ifdef __cplusplus
#define ZK_API extern "C" __attribute__((visibility("default")))
#else
#define ZK_API __attribute__((visibility("default")))
#endif

/* Records that cross a library boundary keep one layout: their headers pin
 * the offset of each field that matters with ZK_FIELD_AT (C++ only). */
#ifdef __cplusplus
#include <cstddef>
#define ZK_FIELD_AT(type, field, offset) static_assert(offsetof(type, field) == (offset), #type "." #field)
#endif

#endif
