/* BAlignment: where an item stands in a cell larger than it, or that it fills it. */

#include <Alignment.h>

float
BAlignment::RelativeHorizontal() const
{
	switch (horizontal) {
		case B_ALIGN_LEFT:
			return 0;
		case B_ALIGN_RIGHT:
			return 1;
		case B_ALIGN_HORIZONTAL_CENTER:
			return 0.5f;
		default:
			return -1;
	}
}

float
BAlignment::RelativeVertical() const
{
	switch (vertical) {
		case B_ALIGN_TOP:
			return 0;
		case B_ALIGN_BOTTOM:
			return 1;
		case B_ALIGN_VERTICAL_CENTER:
			return 0.5f;
		default:
			return -1;
	}
}
