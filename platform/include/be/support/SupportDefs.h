/*
 * Basic types of the kit: fixed-width integers (int32 is int, int64 is int64_t), status
 * codes, time, atomic operations. Like the platform's header it also makes the C library's
 * common declarations (stdlib, string, stdio) visible to programs, and bool, true and false
 * to C programs.
 */
#ifndef _SUPPORT_DEFS_H
#define _SUPPORT_DEFS_H

#include <BeBuild.h>
#include <inttypes.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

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

typedef int64 nanotime_t;
typedef uintptr_t addr_t;
typedef uint64 phys_addr_t;
typedef uint64 generic_addr_t;
typedef uint64 generic_size_t;

typedef int32 thread_id;
typedef int32 team_id;
typedef int32 port_id;
typedef int32 sem_id;
typedef int32 area_id;
typedef int32 image_id;

#define B_INFINITE_TIMEOUT ((bigtime_t)INT64_MAX)

#define B_EMPTY_STRING ""

#ifndef FALSE
#define FALSE 0
#endif
#ifndef TRUE
#define TRUE 1
#endif

/* printf() and scanf() formats of the kit's types: printf("%" B_PRId32 "\n", count). */
#define B_PRId8 "d"
#define B_PRIi8 "i"
#define B_PRIo8 "o"
#define B_PRIu8 "u"
#define B_PRIx8 "x"
#define B_PRIX8 "X"
#define B_PRId16 "d"
#define B_PRIi16 "i"
#define B_PRIo16 "o"
#define B_PRIu16 "u"
#define B_PRIx16 "x"
#define B_PRIX16 "X"
#define B_PRId32 "d"
#define B_PRIi32 "i"
#define B_PRIo32 "o"
#define B_PRIu32 "u"
#define B_PRIx32 "x"
#define B_PRIX32 "X"
#define B_PRId64 PRId64
#define B_PRIi64 PRIi64
#define B_PRIo64 PRIo64
#define B_PRIu64 PRIu64
#define B_PRIx64 PRIx64
#define B_PRIX64 PRIX64
#define B_SCNd32 "d"
#define B_SCNi32 "i"
#define B_SCNu32 "u"
#define B_SCNx32 "x"
#define B_SCNd64 SCNd64
#define B_SCNi64 SCNi64
#define B_SCNu64 SCNu64
#define B_SCNx64 SCNx64
#define B_PRIuSIZE "zu"
#define B_PRIdSSIZE "zd"
#define B_PRIxSIZE "zx"
#define B_PRIdOFF PRId64
#define B_PRIdBIGTIME PRId64
#define B_PRIdTIME "ld"
#define B_PRIxADDR PRIxPTR

#define B_COUNT_OF(array) (sizeof(array) / sizeof((array)[0]))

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
/* The frame address of the calling function, for stack walks. */
void* get_stack_frame(void);
#ifdef __cplusplus
}
#endif

/*
 * Atomic operations on a value that several threads change. Each returns the value as it was
 * before; atomic_get() reads, atomic_set() writes, and atomic_test_and_set() writes newValue
 * only when the value equals testAgainst.
 */
static inline int32
atomic_add(vint32* value, int32 addValue)
{
	return __atomic_fetch_add(value, addValue, __ATOMIC_SEQ_CST);
}

static inline int32
atomic_and(vint32* value, int32 andValue)
{
	return __atomic_fetch_and(value, andValue, __ATOMIC_SEQ_CST);
}

static inline int32
atomic_or(vint32* value, int32 orValue)
{
	return __atomic_fetch_or(value, orValue, __ATOMIC_SEQ_CST);
}

static inline int32
atomic_set(vint32* value, int32 newValue)
{
	return __atomic_exchange_n(value, newValue, __ATOMIC_SEQ_CST);
}

static inline int32
atomic_get(vint32* value)
{
	return __atomic_load_n(value, __ATOMIC_SEQ_CST);
}

static inline int32
atomic_test_and_set(vint32* value, int32 newValue, int32 testAgainst)
{
	__atomic_compare_exchange_n(
		value, &testAgainst, newValue, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
	return testAgainst;
}

static inline int32
atomic_get_and_set(vint32* value, int32 newValue)
{
	return atomic_set(value, newValue);
}

static inline int64
atomic_add64(vint64* value, int64 addValue)
{
	return __atomic_fetch_add(value, addValue, __ATOMIC_SEQ_CST);
}

static inline int64
atomic_and64(vint64* value, int64 andValue)
{
	return __atomic_fetch_and(value, andValue, __ATOMIC_SEQ_CST);
}

static inline int64
atomic_or64(vint64* value, int64 orValue)
{
	return __atomic_fetch_or(value, orValue, __ATOMIC_SEQ_CST);
}

static inline int64
atomic_set64(vint64* value, int64 newValue)
{
	return __atomic_exchange_n(value, newValue, __ATOMIC_SEQ_CST);
}

static inline int64
atomic_get64(vint64* value)
{
	return __atomic_load_n(value, __ATOMIC_SEQ_CST);
}

static inline int64
atomic_test_and_set64(vint64* value, int64 newValue, int64 testAgainst)
{
	__atomic_compare_exchange_n(
		value, &testAgainst, newValue, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
	return testAgainst;
}

static inline int64
atomic_get_and_set64(vint64* value, int64 newValue)
{
	return atomic_set64(value, newValue);
}

#include <Errors.h>

#endif /* _SUPPORT_DEFS_H */
