/* swap_data(): arrays of typed values turned between byte orders. */

#include <ByteOrder.h>

#include <string.h>
#include <time.h>

namespace {

// The size of one swapped unit of a type: 1 for types of single bytes, 0 for types the kit
// does not know how to swap.
size_t
UnitSize(type_code type)
{
	switch (type) {
		case B_BOOL_TYPE:
		case B_CHAR_TYPE:
		case B_INT8_TYPE:
		case B_UINT8_TYPE:
		case B_STRING_TYPE:
		case B_ASCII_TYPE:
		case B_MIME_TYPE:
		case B_MIME_STRING_TYPE:
		case B_STRING_LIST_TYPE:
		case B_RAW_TYPE:
		case B_RGB_COLOR_TYPE:
		case B_PATTERN_TYPE:
		case B_MONOCHROME_1_BIT_TYPE:
		case B_GRAYSCALE_8_BIT_TYPE:
		case B_COLOR_8_BIT_TYPE:
		case B_RGB_32_BIT_TYPE:
			return 1;
		case B_INT16_TYPE:
		case B_UINT16_TYPE:
			return 2;
		case B_INT32_TYPE:
		case B_UINT32_TYPE:
		case B_FLOAT_TYPE:
		// Types made of several values are swapped piece by piece: 16 bytes of B_RECT_TYPE are
		// four separate swaps, not one reversal of the whole.
		case B_POINT_TYPE:
		case B_RECT_TYPE:
		case B_SIZE_TYPE:
		case B_MESSENGER_TYPE:
			return 4;
		case B_INT64_TYPE:
		case B_UINT64_TYPE:
		case B_DOUBLE_TYPE:
		case B_OFF_T_TYPE:
			return 8;
		// The width follows the platform's time_t, as the sizes below follow its size_t and
		// pointers.
		case B_TIME_TYPE:
			return sizeof(time_t);
		case B_SIZE_T_TYPE:
		case B_SSIZE_T_TYPE:
			return sizeof(size_t);
		case B_POINTER_TYPE:
		case B_OBJECT_TYPE:
			return sizeof(void*);
		default:
			return 0;
	}
}

} // namespace


status_t
swap_data(type_code type, void* data, size_t length, swap_action action)
{
	// Swapping is its own inverse, so both directions between the host and a given order need the
	// same answer.
	bool swap;
	switch (action) {
		case B_SWAP_HOST_TO_LENDIAN:
		case B_SWAP_LENDIAN_TO_HOST:
			swap = B_HOST_IS_BENDIAN;
			break;
		case B_SWAP_HOST_TO_BENDIAN:
		case B_SWAP_BENDIAN_TO_HOST:
			swap = B_HOST_IS_LENDIAN;
			break;
		case B_SWAP_ALWAYS:
			swap = true;
			break;
		default:
			return B_BAD_VALUE;
	}
	size_t unit = UnitSize(type);
	// Checked before the early return, so bad arguments fail alike on hosts that need no swap. Six
	// bytes of a 4-byte type are refused; NULL passes only with length 0.
	if (unit == 0 || length % unit != 0 || (data == NULL && length > 0))
		return B_BAD_VALUE;
	if (!swap || unit == 1)
		return B_OK;

	// Values need not be aligned in the caller's buffer.
	uint8* bytes = (uint8*)data;
	// Each unit is reversed in place: the 16-bit value 0x1234 becomes 0x3412.
	for (size_t offset = 0; offset < length; offset += unit) {
		if (unit == 2) {
			uint16 value;
			memcpy(&value, bytes + offset, 2);
			value = __swap_int16(value);
			memcpy(bytes + offset, &value, 2);
		} else if (unit == 4) {
			uint32 value;
			memcpy(&value, bytes + offset, 4);
			value = __swap_int32(value);
			memcpy(bytes + offset, &value, 4);
		} else {
			uint64 value;
			memcpy(&value, bytes + offset, 8);
			value = __swap_int64(value);
			memcpy(bytes + offset, &value, 8);
		}
	}
	return B_OK;
}


// False both for single-byte types and for unknown ones, so it does not tell whether swap_data()
// accepts the type.
bool
is_type_swapped(type_code type)
{
	return UnitSize(type) > 1;
}
