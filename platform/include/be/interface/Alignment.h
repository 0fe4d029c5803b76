/*
 * BAlignment: where an item stands in a space larger than it may grow to, horizontally and
 * vertically, or that it fills it (B_ALIGN_USE_FULL_WIDTH, B_ALIGN_USE_FULL_HEIGHT).
 */
#ifndef _ALIGNMENT_H
#define _ALIGNMENT_H

#include <BeBuild.h>
#include <InterfaceDefs.h>

class BAlignment {
public:
	alignment horizontal;
	vertical_alignment vertical;

	inline BAlignment() :
		horizontal(B_ALIGN_HORIZONTAL_CENTER),
		vertical(B_ALIGN_VERTICAL_CENTER)
	{
	}
	inline BAlignment(const BAlignment& other) :
		horizontal(other.horizontal),
		vertical(other.vertical)
	{
	}
	inline BAlignment(alignment horizontal, vertical_alignment vertical) :
		horizontal(horizontal),
		vertical(vertical)
	{
	}

	inline alignment Horizontal() const { return horizontal; }
	inline vertical_alignment Vertical() const { return vertical; }

	// Where the item's left (top) edge goes within the spare room: 0 at the left (top), 0.5 in
	// the middle, 1 at the right (bottom); -1 when the alignment names no such place.
	float RelativeHorizontal() const;
	float RelativeVertical() const;

	inline void SetHorizontal(alignment horizontal) { this->horizontal = horizontal; }
	inline void SetVertical(vertical_alignment vertical) { this->vertical = vertical; }

	inline bool IsHorizontalSet() const { return horizontal != B_ALIGN_HORIZONTAL_UNSET; }
	inline bool IsVerticalSet() const { return vertical != B_ALIGN_VERTICAL_UNSET; }

	inline bool operator==(const BAlignment& other) const
	{
		return horizontal == other.horizontal && vertical == other.vertical;
	}
	inline bool operator!=(const BAlignment& other) const { return !(*this == other); }
	inline BAlignment& operator=(const BAlignment& other)
	{
		horizontal = other.horizontal;
		vertical = other.vertical;
		return *this;
	}
};

#endif /* _ALIGNMENT_H */
