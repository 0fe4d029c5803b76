/*
 * BLayoutUtils: the arithmetic of layouts. Distances count like BRect::Width(): a distance
 * of 0 is one pixel, so two of them side by side make 1; anything at or beyond
 * B_SIZE_UNLIMITED stays unlimited.
 */
#ifndef _LAYOUT_UTILS_H
#define _LAYOUT_UTILS_H

#include <BeBuild.h>
#include <Alignment.h>
#include <Rect.h>
#include <Size.h>
#include <String.h>

class BLayoutItem;
class BView;

class BLayoutUtils {
public:
	static float AddDistances(float a, float b);
	static float AddDistances(float a, float b, float c);
	static float SubtractDistances(float a, float b);

	// A maximum below the minimum is raised to it; the preferred size is kept between them.
	static void FixSizeConstraints(float& min, float& max, float& preferred);
	static void FixSizeConstraints(BSize& min, BSize& max, BSize& preferred);

	// The dimensions that are set win over those of the layout's.
	static BSize ComposeSize(BSize size, BSize layoutSize);
	static BAlignment ComposeAlignment(BAlignment alignment, BAlignment layoutAlignment);

	// The part of the frame an item of that maximum size and alignment takes.
	static BRect AlignInFrame(BRect frame, BSize maxSize, BAlignment alignment);
	// Moves and resizes the view as its layout item would be given the frame.
	static void AlignInFrame(BView* view, BRect frame);
	// A rectangle of the size placed within rect by the alignment.
	static BRect AlignOnRect(BRect rect, BSize size, BAlignment alignment);
	// The rectangle moved as little as can be to lie within (0, 0) and frameSize.
	static BRect MoveIntoFrame(BRect rect, BSize frameSize);

	// The tree of views and layout items, one per line with their frames, for debugging.
	static BString GetLayoutTreeDump(BView* view);
	static BString GetLayoutTreeDump(BLayoutItem* item);
};

#endif /* _LAYOUT_UTILS_H */
