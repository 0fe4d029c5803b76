/*
 * Byte order. The B_HOST_TO_*, B_*_TO_HOST and B_SWAP_* macros turn values between the
 * host's order and little or big endian; swap_data() does it for an array of a type code's
 * values. This system is little endian wherever the kit runs, but nothing here assumes it.
 */
#ifndef _BE_BYTEORDER_H
#define _BE_BYTEORDER_H

#include <BeBuild.h>
#include <SupportDefs.h>
#include <TypeConstants.h>

#include <endian.h>

typedef enum {
	B_SWAP_HOST_TO_LENDIAN,
	B_SWAP_HOST_TO_BENDIAN,
	B_SWAP_LENDIAN_TO_HOST,
	B_SWAP_BENDIAN_TO_HOST,
	B_SWAP_ALWAYS
} swap_action;

#ifdef __cplusplus
extern "C" {
#endif

// Turns length bytes of data, values of the given type, as action says. B_BAD_VALUE for a type
// whose values the kit does not know or a length that is not a whole number of them; types of
// single bytes (strings, B_RAW_TYPE, ...) stay as they are.
status_t swap_data(type_code type, void* data, size_t length, swap_action action);
// True when values of the type change under swap_data().
bool is_type_swapped(type_code type);

#ifdef __cplusplus
}
#endif

static inline uint16
__swap_int16(uint16 value)
{
	return __builtin_bswap16(value);
}

static inline uint32
__swap_int32(uint32 value)
{
	return __builtin_bswap32(value);
}

static inline uint64
__swap_int64(uint64 value)
{
	return __builtin_bswap64(value);
}

static inline float
__swap_float(float value)
{
	union {
		float f;
		uint32 u;
	} both;
	both.f = value;
	both.u = __builtin_bswap32(both.u);
	return both.f;
}

static inline double
__swap_double(double value)
{
	union {
		double d;
		uint64 u;
	} both;
	both.d = value;
	both.u = __builtin_bswap64(both.u);
	return both.d;
}

#define B_SWAP_INT16(value) __swap_int16(value)
#define B_SWAP_INT32(value) __swap_int32(value)
#define B_SWAP_INT64(value) __swap_int64(value)
#define B_SWAP_FLOAT(value) __swap_float(value)
#define B_SWAP_DOUBLE(value) __swap_double(value)

// A value in the host's order, as the type that swapping it gives.
#define _VKIT_SAME_int16(value) ((uint16)(value))
#define _VKIT_SAME_int32(value) ((uint32)(value))
#define _VKIT_SAME_int64(value) ((uint64)(value))
#define _VKIT_SAME_float(value) ((float)(value))
#define _VKIT_SAME_double(value) ((double)(value))

#if __BYTE_ORDER == __LITTLE_ENDIAN
#define B_HOST_IS_LENDIAN 1
#define B_HOST_IS_BENDIAN 0
#define _VKIT_TO_L(kind, value) _VKIT_SAME_##kind(value)
#define _VKIT_TO_B(kind, value) __swap_##kind(value)
#else
#define B_HOST_IS_LENDIAN 0
#define B_HOST_IS_BENDIAN 1
#define _VKIT_TO_L(kind, value) __swap_##kind(value)
#define _VKIT_TO_B(kind, value) _VKIT_SAME_##kind(value)
#endif

#define B_HOST_TO_LENDIAN_INT16(value) _VKIT_TO_L(int16, value)
#define B_HOST_TO_LENDIAN_INT32(value) _VKIT_TO_L(int32, value)
#define B_HOST_TO_LENDIAN_INT64(value) _VKIT_TO_L(int64, value)
#define B_HOST_TO_LENDIAN_FLOAT(value) _VKIT_TO_L(float, value)
#define B_HOST_TO_LENDIAN_DOUBLE(value) _VKIT_TO_L(double, value)
#define B_HOST_TO_BENDIAN_INT16(value) _VKIT_TO_B(int16, value)
#define B_HOST_TO_BENDIAN_INT32(value) _VKIT_TO_B(int32, value)
#define B_HOST_TO_BENDIAN_INT64(value) _VKIT_TO_B(int64, value)
#define B_HOST_TO_BENDIAN_FLOAT(value) _VKIT_TO_B(float, value)
#define B_HOST_TO_BENDIAN_DOUBLE(value) _VKIT_TO_B(double, value)
#define B_LENDIAN_TO_HOST_INT16(value) _VKIT_TO_L(int16, value)
#define B_LENDIAN_TO_HOST_INT32(value) _VKIT_TO_L(int32, value)
#define B_LENDIAN_TO_HOST_INT64(value) _VKIT_TO_L(int64, value)
#define B_LENDIAN_TO_HOST_FLOAT(value) _VKIT_TO_L(float, value)
#define B_LENDIAN_TO_HOST_DOUBLE(value) _VKIT_TO_L(double, value)
#define B_BENDIAN_TO_HOST_INT16(value) _VKIT_TO_B(int16, value)
#define B_BENDIAN_TO_HOST_INT32(value) _VKIT_TO_B(int32, value)
#define B_BENDIAN_TO_HOST_INT64(value) _VKIT_TO_B(int64, value)
#define B_BENDIAN_TO_HOST_FLOAT(value) _VKIT_TO_B(float, value)
#define B_BENDIAN_TO_HOST_DOUBLE(value) _VKIT_TO_B(double, value)

#endif /* _BE_BYTEORDER_H */
