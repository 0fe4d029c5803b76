/*
 * Basic types of the kit: fixed-width integers, status codes, time.
 * Like the platform's header it also makes the C library's common
 * declarations (stdlib, string, stdio) visible to programs.
 */
#ifndef _SUPPORT_DEFS_H
#define _SUPPORT_DEFS_H

#include <BeBuild.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>

typedef int8_t int8;
typedef uint8_t uint8;
typedef int16_t int16;
typedef uint16_t uint16;
typedef int32_t int32;
typedef uint32_t uint32;
typedef int64_t int64;
typedef uint64_t uint64;

typedef volatile int8 vint8;
typedef volatile uint8 vuint8;
typedef volatile int16 vint16;
typedef volatile uint16 vuint16;
typedef volatile int32 vint32;
typedef volatile uint32 vuint32;
typedef volatile int64 vint64;
typedef volatile uint64 vuint64;

typedef unsigned char uchar;
typedef unsigned short unichar;

typedef int32 status_t;
typedef int64 bigtime_t;
typedef uint32 type_code;
typedef uint32 perform_code;

typedef int32 thread_id;
typedef int32 team_id;
typedef int32 port_id;
typedef int32 sem_id;
typedef int32 area_id;
typedef int32 image_id;

#define B_INFINITE_TIMEOUT ((bigtime_t)INT64_MAX)

#define B_EMPTY_STRING ""

#ifndef min_c
#define min_c(a, b) ((a) > (b) ? (b) : (a))
#endif
#ifndef max_c
#define max_c(a, b) ((a) > (b) ? (a) : (b))
#endif

#ifndef NULL
#define NULL 0
#endif

#ifdef __cplusplus
extern "C" {
#endif
bigtime_t system_time(void);
status_t snooze(bigtime_t microseconds);
#ifdef __cplusplus
}
#endif

#include <Errors.h>

#endif /* _SUPPORT_DEFS_H */
