/*
 * How layouts share room along one direction: columns (or rows) with minimum, preferred and
 * maximum sizes and weights, worked out from the items in them, and placed in the room there
 * is. Sizes here are counts of pixels (a BSize of 9 is 10 pixels); items' sizes are rounded
 * up to whole pixels, so that every column starts and ends on a pixel.
 */
#ifndef _VKIT_LAYOUT_SOLVER_H
#define _VKIT_LAYOUT_SOLVER_H

#include <Size.h>
#include <TwoDimensionalLayout.h>

#include <vector>

namespace vkit {

// Pixels beyond any screen: what B_SIZE_UNLIMITED stands for.
const float kUnlimited = B_SIZE_UNLIMITED;

struct AxisElement {
	float min = 0;
	float preferred = 0;
	float max = 0;
	float weight = 1;
	float fixedMin = 0; // the column's (row's) own limits
	float fixedMax = kUnlimited;
	bool used = false; // a shown item lies in it; unused ones take no room and no spacing
};

struct AxisConstraints {
	std::vector<AxisElement> elements;
	float spacing = 0;
	float minTotal = 0; // the elements and the spacing between them, without insets
	float preferredTotal = 0;
	float maxTotal = 0;
};

// One item's extent along the direction: the elements it covers and its sizes in pixels.
struct ItemExtent {
	int32 start;
	int32 count;
	float min;
	float preferred;
	float max;
};

// Where an element was placed: its first pixel and how many it has.
struct Span {
	float position;
	float length;
};

// The elements' sizes from the items in them (the elements' own limits already set), and the
// totals.
void SolveConstraints(const std::vector<ItemExtent>& items, float spacing, AxisConstraints* axis);
// Takes the larger of each element's sizes from the other (aligned layouts).
void MergeConstraints(const AxisConstraints& other, AxisConstraints* into);
void Totals(float spacing, AxisConstraints* axis);

// Shares the length out from start: first the preferred sizes, the room beyond them by
// weight up to the maximums (and past them, when every element is there, for what is in
// them to stand in by its alignment), a shortage by weight down to the minimums.
void PlaceElements(
	const AxisConstraints& axis, float start, float length, std::vector<Span>* spans);
// The pixels from the first element's start to the last one's end.
float SpanWidth(const std::vector<Span>& spans, int32 start, int32 count);
// The frame of the cells; false when they lie outside the elements.
bool CellFrame(const std::vector<Span>& x, const std::vector<Span>& y, int32 column, int32 row,
	int32 columns, int32 rows, BRect* frame);

// The layout's own hooks and what it has worked out, for the solver.
class TwoDimensionalAccess {
public:
	static const AxisConstraints& Merged(BTwoDimensionalLayout* layout, orientation o);
	// Rows whose items' heights are asked for the widths the columns give them.
	static void RowsForColumns(
		BTwoDimensionalLayout* layout, const std::vector<Span>& columns, AxisConstraints* rows);
	static void RowsForWidth(BTwoDimensionalLayout* layout, float width, AxisConstraints* rows);

	static void Prepare(BTwoDimensionalLayout* layout, orientation o);
	static int32 CountElements(BTwoDimensionalLayout* layout, orientation o);
	static void ElementConstraints(BTwoDimensionalLayout* layout, orientation o, int32 index,
		BTwoDimensionalLayout::ColumnRowConstraints* constraints);
	static void ItemDimensions(BTwoDimensionalLayout* layout, BLayoutItem* item,
		BTwoDimensionalLayout::Dimensions* dimensions);
	static float Spacing(BTwoDimensionalLayout* layout, orientation o);

private:
	// The constraints of one direction from the layout's own items; for rows, the heights of
	// items that have a height for their width are asked for the columns' widths.
	static void ComputeAxis(BTwoDimensionalLayout* layout, orientation o,
		const std::vector<Span>* columns, AxisConstraints* out);
};

} // namespace vkit

#endif // _VKIT_LAYOUT_SOLVER_H
