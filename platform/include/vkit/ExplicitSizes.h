/*
 * The sizes and alignment that a program sets on a layout item (SetExplicitMinSize(), ...),
 * which win over those the item works out itself. Layouts and the parts of controls keep them
 * alike.
 */
#ifndef _VKIT_EXPLICIT_SIZES_H
#define _VKIT_EXPLICIT_SIZES_H

#include <Alignment.h>
#include <Size.h>

namespace vkit {

struct ExplicitSizes {
	BSize min;
	BSize max;
	BSize preferred;
	BAlignment alignment{B_ALIGN_HORIZONTAL_UNSET, B_ALIGN_VERTICAL_UNSET};

	// The item's own sizes (alignment) with those set taking their place.
	BSize Min(BSize own) const;
	BSize Max(BSize own) const;
	BSize Preferred(BSize own) const;
	BAlignment Aligned(BAlignment own) const;
};

} // namespace vkit

#endif // _VKIT_EXPLICIT_SIZES_H
