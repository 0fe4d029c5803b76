/* BTwoDimensionalLayout: the columns and rows that group and grid layouts share. */

#include <TwoDimensionalLayout.h>

#include <Message.h>

#include <LayoutUtils.h>

#include "interface/LayoutSolver.h"
#include "interface/ViewLayout.h"

#include <math.h>

#include <algorithm>
#include <vector>

namespace vkit {

// What the layout has worked out of its items, per direction, until it is invalidated.
struct TwoDimensionalData {
	// Both arrays are indexed by axis_index(): 0 for columns, 1 for rows. Partners read own when
	// they build their merged sizes; the layout itself works from merged.
	AxisConstraints own[2];    // from this layout's items alone
	AxisConstraints merged[2]; // with those of the layouts aligned with it
	// Set by Merged() once merged is complete for that axis. A partner that fills this layout's
	// own on the way leaves the flag alone, since merged has not been built by then.
	bool valid[2] = {false, false};
	// hasHFW means something only while this is true; LayoutInvalidated() resets it, and
	// HasHeightForWidth() looks at the items again when next asked.
	bool hfwKnown = false;
	bool hasHFW = false;
	// The other layouts of the group, without this one and without owning them. The relation is
	// kept symmetric: each layout listed here lists this one too, and the destructor relies on
	// that to find the lists it must leave.
	std::vector<BTwoDimensionalLayout*> aligned[2];
	// True while this layout passes an invalidation on to its partners. They list it as well, so
	// without the flag the calls would go back and forth between them without end.
	bool invalidating = false;
};

} // namespace vkit

using vkit::AxisConstraints;
using vkit::AxisElement;

namespace {

int
axis_index(orientation o)
{
	return o == B_HORIZONTAL ? 0 : 1;
}

} // namespace

BTwoDimensionalLayout::BTwoDimensionalLayout() :
	fLeftInset(0),
	fRightInset(0),
	fTopInset(0),
	fBottomInset(0),
	fHSpacing(0),
	fVSpacing(0),
	fData(new vkit::TwoDimensionalData())
{
}

// Reads the insets in the order left, top, right, bottom, the order in which Archive() adds them.
// The values were composed when they were set, so they go straight into the fields and not through
// ComposeSpacing() again.
BTwoDimensionalLayout::BTwoDimensionalLayout(BMessage* from) :
	BAbstractLayout(from),
	fLeftInset(0),
	fRightInset(0),
	fTopInset(0),
	fBottomInset(0),
	fHSpacing(0),
	fVSpacing(0),
	fData(new vkit::TwoDimensionalData())
{
	if (from != NULL) {
		from->FindFloat("insets", 0, &fLeftInset);
		from->FindFloat("insets", 1, &fTopInset);
		from->FindFloat("insets", 2, &fRightInset);
		from->FindFloat("insets", 3, &fBottomInset);
		from->FindFloat("spacing", 0, &fHSpacing);
		from->FindFloat("spacing", 1, &fVSpacing);
	}
}

BTwoDimensionalLayout::~BTwoDimensionalLayout()
{
	for (int axis = 0; axis < 2; axis++) {
		for (BTwoDimensionalLayout* other : fData->aligned[axis]) {
			// This layout leaves the partner's list before the partner is invalidated, so that
			// whatever the invalidation sets off finds no pointer to a layout being destroyed.
			std::vector<BTwoDimensionalLayout*>& list = other->fData->aligned[axis];
			list.erase(std::remove(list.begin(), list.end(), this), list.end());
			other->InvalidateLayout();
		}
	}
	delete fData;
}

// What is stored, and what GetInsets() and Archive() hand out, is the result of ComposeSpacing(),
// not the raw argument. The two shorter forms end here as well.
void
BTwoDimensionalLayout::SetInsets(float left, float top, float right, float bottom)
{
	fLeftInset = vkit::ComposeSpacing(left);
	fTopInset = vkit::ComposeSpacing(top);
	fRightInset = vkit::ComposeSpacing(right);
	fBottomInset = vkit::ComposeSpacing(bottom);
	InvalidateLayout();
}

void
BTwoDimensionalLayout::SetInsets(float horizontal, float vertical)
{
	SetInsets(horizontal, vertical, horizontal, vertical);
}

void
BTwoDimensionalLayout::SetInsets(float insets)
{
	SetInsets(insets, insets, insets, insets);
}

void
BTwoDimensionalLayout::GetInsets(float* left, float* top, float* right, float* bottom) const
{
	if (left != NULL)
		*left = fLeftInset;
	if (top != NULL)
		*top = fTopInset;
	if (right != NULL)
		*right = fRightInset;
	if (bottom != NULL)
		*bottom = fBottomInset;
}

// Joins the two groups for one direction; the other direction is untouched. With A aligned to B
// and C aligned to D, aligning A with C gathers D, C, B, A, and each of the four then lists the
// other three.
void
BTwoDimensionalLayout::AlignLayoutWith(BTwoDimensionalLayout* other, orientation orientation)
{
	if (other == NULL || other == this)
		return;
	int axis = axis_index(orientation);
	std::vector<BTwoDimensionalLayout*>& mine = fData->aligned[axis];
	if (std::find(mine.begin(), mine.end(), other) != mine.end())
		return;
	// Every layout of the group is aligned with every other.
	std::vector<BTwoDimensionalLayout*> group = other->fData->aligned[axis];
	// The group is a copy, because the loop below clears and refills the lists it was gathered
	// from, this layout's own included.
	group.push_back(other);
	for (BTwoDimensionalLayout* member : mine) {
		if (std::find(group.begin(), group.end(), member) == group.end())
			group.push_back(member);
	}
	group.push_back(this);
	for (BTwoDimensionalLayout* member : group) {
		std::vector<BTwoDimensionalLayout*>& list = member->fData->aligned[axis];
		list.clear();
		for (BTwoDimensionalLayout* partner : group) {
			if (partner != member)
				list.push_back(partner);
		}
	}
	// The invalidation waits until the lists of the whole group are rewritten, so that it spreads
	// along the new partners and not along a half-built group.
	for (BTwoDimensionalLayout* member : group)
		member->InvalidateLayout();
}

// Totals count pixels, while a BSize holds the distance between the edges, one less. Columns of
// 100 pixels give a width of 99, and insets of 5 on both sides make it 109, which covers 110
// pixels.
BSize
BTwoDimensionalLayout::BaseMinSize()
{
	const AxisConstraints& h = vkit::TwoDimensionalAccess::Merged(this, B_HORIZONTAL);
	const AxisConstraints& v = vkit::TwoDimensionalAccess::Merged(this, B_VERTICAL);
	return AddInsets(BSize(h.minTotal - 1, v.minTotal - 1));
}

BSize
BTwoDimensionalLayout::BaseMaxSize()
{
	const AxisConstraints& h = vkit::TwoDimensionalAccess::Merged(this, B_HORIZONTAL);
	const AxisConstraints& v = vkit::TwoDimensionalAccess::Merged(this, B_VERTICAL);
	BSize size = AddInsets(BSize(h.maxTotal - 1, v.maxTotal - 1));
	// Taking away 1 and adding insets may have moved an unlimited total off the exact constant, so
	// it is set again here for callers that compare with B_SIZE_UNLIMITED.
	if (h.maxTotal >= vkit::kUnlimited)
		size.width = B_SIZE_UNLIMITED;
	if (v.maxTotal >= vkit::kUnlimited)
		size.height = B_SIZE_UNLIMITED;
	return size;
}

BSize
BTwoDimensionalLayout::BasePreferredSize()
{
	const AxisConstraints& h = vkit::TwoDimensionalAccess::Merged(this, B_HORIZONTAL);
	const AxisConstraints& v = vkit::TwoDimensionalAccess::Merged(this, B_VERTICAL);
	return AddInsets(BSize(h.preferredTotal - 1, v.preferredTotal - 1));
}

BAlignment
BTwoDimensionalLayout::BaseAlignment()
{
	return BAbstractLayout::BaseAlignment();
}

// One visible item that trades height for width is enough, so the search stops at the first. The
// answer is kept until the next invalidation, because DoLayout() asks on each pass.
bool
BTwoDimensionalLayout::HasHeightForWidth()
{
	if (!fData->hfwKnown) {
		fData->hasHFW = false;
		for (int32 i = 0; i < CountItems() && !fData->hasHFW; i++) {
			BLayoutItem* item = ItemAt(i);
			fData->hasHFW = item->IsVisible() && item->HasHeightForWidth();
		}
		fData->hfwKnown = true;
	}
	return fData->hasHFW;
}

void
BTwoDimensionalLayout::GetHeightForWidth(float width, float* min, float* max, float* preferred)
{
	AxisConstraints rows;
	// From an edge distance to the pixels left for columns: a width of 199 with insets of 10 on
	// both sides gives 199 + 1 - 20 = 180. The rows go into a local, so the cached rows that
	// ignore the width stay as they are.
	float innerWidth = width + 1 - fLeftInset - fRightInset;
	vkit::TwoDimensionalAccess::RowsForWidth(this, innerWidth, &rows);
	float minHeight = rows.minTotal - 1;
	float maxHeight = rows.maxTotal - 1;
	float preferredHeight = rows.preferredTotal - 1;
	AddInsets(&minHeight, &maxHeight, &preferredHeight);
	if (rows.maxTotal >= vkit::kUnlimited)
		maxHeight = B_SIZE_UNLIMITED;
	if (min != NULL)
		*min = minHeight;
	if (max != NULL)
		*max = maxHeight;
	if (preferred != NULL)
		*preferred = preferredHeight;
}

void
BTwoDimensionalLayout::SetFrame(BRect frame)
{
	BAbstractLayout::SetFrame(frame);
}

status_t
BTwoDimensionalLayout::Archive(BMessage* into, bool deep) const
{
	status_t status = BAbstractLayout::Archive(into, deep);
	float values[] = {fLeftInset, fTopInset, fRightInset, fBottomInset};
	for (float value : values) {
		if (status == B_OK)
			status = into->AddFloat("insets", value);
	}
	if (status == B_OK)
		status = into->AddFloat("spacing", fHSpacing);
	if (status == B_OK)
		status = into->AddFloat("spacing", fVSpacing);
	return status;
}

void
BTwoDimensionalLayout::LayoutInvalidated(bool children)
{
	BAbstractLayout::LayoutInvalidated(children);
	// The caches are dropped before the test of the flag, so a call that comes back to a layout
	// still busy invalidating clears them all the same.
	fData->valid[0] = fData->valid[1] = false;
	fData->hfwKnown = false;
	if (fData->invalidating)
		return;
	// The layouts aligned with this one took its sizes into theirs.
	fData->invalidating = true;
	for (int axis = 0; axis < 2; axis++) {
		for (BTwoDimensionalLayout* other : fData->aligned[axis]) {
			if (!other->fData->invalidating)
				other->InvalidateLayout();
		}
	}
	fData->invalidating = false;
}

// Columns are placed first, because the height of an item may depend on the width its columns give
// it. Rows come from the cache unless some item needs them worked out for these very columns. Each
// item then gets the frame of the cells it covers.
void
BTwoDimensionalLayout::DoLayout()
{
	BRect area = LayoutArea();
	float left = area.left + fLeftInset;
	float top = area.top + fTopInset;
	float width = area.Width() + 1 - fLeftInset - fRightInset;
	float height = area.Height() + 1 - fTopInset - fBottomInset;
	const AxisConstraints& columns = vkit::TwoDimensionalAccess::Merged(this, B_HORIZONTAL);
	std::vector<vkit::Span> x;
	vkit::PlaceElements(columns, left, width, &x);

	AxisConstraints rowsForWidth;
	const AxisConstraints* rows = &vkit::TwoDimensionalAccess::Merged(this, B_VERTICAL);
	if (HasHeightForWidth()) {
		vkit::TwoDimensionalAccess::RowsForColumns(this, x, &rowsForWidth);
		rows = &rowsForWidth;
	}
	std::vector<vkit::Span> y;
	vkit::PlaceElements(*rows, top, height, &y);

	// Setting a frame reaches the views' hooks; one that removes an item ends this pass.
	uint32 generation = _Generation();
	for (int32 i = 0; i < CountItems(); i++) {
		BLayoutItem* item = ItemAt(i);
		if (!item->IsVisible())
			continue;
		Dimensions dimensions;
		GetItemDimensions(item, &dimensions);
		BRect frame;
		// An item whose cells give no frame is passed over and keeps the frame it had.
		if (!vkit::CellFrame(
				x, y, dimensions.x, dimensions.y, dimensions.width, dimensions.height, &frame)) {
			continue;
		}
		item->AlignInFrame(frame);
		// The items may have changed under the loop, so its index can no longer be trusted to name
		// the next one. The rest is left to the layout asked for here.
		if (_Generation() != generation) {
			RequireLayout();
			Relayout();
			break;
		}
	}
}

BSize
BTwoDimensionalLayout::AddInsets(BSize size)
{
	size.width = fminf(size.width + fLeftInset + fRightInset, B_SIZE_UNLIMITED);
	size.height = fminf(size.height + fTopInset + fBottomInset, B_SIZE_UNLIMITED);
	return size;
}

void
BTwoDimensionalLayout::AddInsets(float* minHeight, float* maxHeight, float* preferredHeight)
{
	float insets = fTopInset + fBottomInset;
	if (minHeight != NULL)
		*minHeight = fminf(*minHeight + insets, B_SIZE_UNLIMITED);
	if (maxHeight != NULL)
		*maxHeight = fminf(*maxHeight + insets, B_SIZE_UNLIMITED);
	if (preferredHeight != NULL)
		*preferredHeight = fminf(*preferredHeight + insets, B_SIZE_UNLIMITED);
}

BSize
BTwoDimensionalLayout::SubtractInsets(BSize size)
{
	size.width -= fLeftInset + fRightInset;
	size.height -= fTopInset + fBottomInset;
	return size;
}

// ComputeAxis() calls this before it asks for any count, constraint or cell, so an override can
// prepare what those calls will read.
void
BTwoDimensionalLayout::PrepareItems(orientation)
{
}

bool
BTwoDimensionalLayout::HasMultiColumnItems()
{
	return false;
}

bool
BTwoDimensionalLayout::HasMultiRowItems()
{
	return false;
}

// #pragma mark - working out the sizes

namespace vkit {

// Collects the limits of the columns or rows and the needs of the visible items, all turned into
// pixel counts, and has SolveConstraints() combine them in out. With columns given, items that
// trade height for width are asked for their heights at the width they have there.
void
TwoDimensionalAccess::ComputeAxis(BTwoDimensionalLayout* layout, orientation o,
	const std::vector<Span>* columns, AxisConstraints* out)
{
	TwoDimensionalAccess::Prepare(layout, o);
	int32 count = TwoDimensionalAccess::CountElements(layout, o);
	// A negative count would turn into an enormous unsigned size in assign().
	if (count < 0)
		count = 0;
	out->elements.assign(count, AxisElement());
	for (int32 i = 0; i < count; i++) {
		// What holds for a column or row when the layout's override sets nothing: weight 1, no
		// minimum, no maximum.
		BTwoDimensionalLayout::ColumnRowConstraints constraints = {
			1, B_SIZE_UNSET, B_SIZE_UNLIMITED};
		TwoDimensionalAccess::ElementConstraints(layout, o, i, &constraints);
		AxisElement& element = out->elements[i];
		element.weight = constraints.weight > 0 ? constraints.weight : 0;
		// A minimum of 49 becomes 50 pixels. An unset one becomes 0 and leaves the size to the
		// items.
		element.fixedMin = constraints.min != B_SIZE_UNSET ? fmaxf(constraints.min + 1, 0) : 0;
		element.fixedMax =
			constraints.max >= B_SIZE_UNLIMITED ? kUnlimited : fmaxf(constraints.max + 1, 0);
	}
	std::vector<ItemExtent> spans;
	for (int32 i = 0; i < layout->CountItems(); i++) {
		BLayoutItem* item = layout->ItemAt(i);
		if (!item->IsVisible())
			continue;
		BTwoDimensionalLayout::Dimensions dimensions;
		TwoDimensionalAccess::ItemDimensions(layout, item, &dimensions);
		int32 start = o == B_HORIZONTAL ? dimensions.x : dimensions.y;
		int32 length = o == B_HORIZONTAL ? dimensions.width : dimensions.height;
		if (start < 0 || length < 1 || start >= count)
			continue;
		// An item reaching past the last element is cut to what exists: start 2, length 5 and 4
		// elements leave a length of 2.
		length = std::min(length, count - start);
		ItemExtent extent;
		extent.start = start;
		extent.count = length;
		BSize min = item->MinSize();
		BSize max = item->MaxSize();
		BSize preferred = item->PreferredSize();
		float minimum = o == B_HORIZONTAL ? min.width : min.height;
		float maximum = o == B_HORIZONTAL ? max.width : max.height;
		float wanted = o == B_HORIZONTAL ? preferred.width : preferred.height;
		if (columns != NULL && item->HasHeightForWidth()) {
			// The span is in pixels and GetHeightForWidth() takes an edge distance, hence the 1
			// taken off. Its answers replace the three heights read above.
			float width = SpanWidth(*columns, dimensions.x, dimensions.width);
			item->GetHeightForWidth(width - 1, &minimum, &maximum, &wanted);
		}
		BLayoutUtils::FixSizeConstraints(minimum, maximum, wanted);
		extent.min = fmaxf(minimum + 1, 0);
		extent.max = maximum >= B_SIZE_UNLIMITED ? kUnlimited : fmaxf(maximum + 1, 0);
		extent.preferred = fmaxf(wanted + 1, 0);
		spans.push_back(extent);
	}
	float spacing = TwoDimensionalAccess::Spacing(layout, o);
	SolveConstraints(spans, spacing, out);
}

// Gives the sizes shared by the aligned group, from the cache when it is valid. The reference
// points into the layout's own data, and its contents change when the sizes are worked out again
// after an invalidation.
const AxisConstraints&
TwoDimensionalAccess::Merged(BTwoDimensionalLayout* layout, orientation o)
{
	TwoDimensionalData* data = layout->fData;
	int axis = axis_index(o);
	if (data->valid[axis])
		return data->merged[axis];
	ComputeAxis(layout, o, NULL, &data->own[axis]);
	data->merged[axis] = data->own[axis];
	for (BTwoDimensionalLayout* other : data->aligned[axis]) {
		TwoDimensionalData* theirs = other->fData;
		if (!theirs->valid[axis]) {
			ComputeAxis(other, o, NULL, &theirs->own[axis]);
			// Their merged sizes come when they are asked; only their own are needed here.
		}
		// A partner's own sizes are merged, not its merged ones: those would need this layout's in
		// turn, and the two would ask each other forever.
		MergeConstraints(theirs->own[axis], &data->merged[axis]);
	}
	// Merging may have changed single elements, so the totals are summed afterwards, with the
	// spacing of this layout and not of its partners.
	Totals(TwoDimensionalAccess::Spacing(layout, o), &data->merged[axis]);
	data->valid[axis] = true;
	return data->merged[axis];
}

// Only this layout's rows are worked out for the given columns; the partners contribute their
// cached rows, which take no account of a width.
void
TwoDimensionalAccess::RowsForColumns(
	BTwoDimensionalLayout* layout, const std::vector<Span>& columns, AxisConstraints* rows)
{
	ComputeAxis(layout, B_VERTICAL, &columns, rows);
	for (BTwoDimensionalLayout* other : layout->fData->aligned[1])
		MergeConstraints(Merged(other, B_VERTICAL), rows);
	Totals(Spacing(layout, B_VERTICAL), rows);
}

void
TwoDimensionalAccess::RowsForWidth(
	BTwoDimensionalLayout* layout, float width, AxisConstraints* rows)
{
	const AxisConstraints& columns = Merged(layout, B_HORIZONTAL);
	std::vector<Span> x;
	// Only the widths of the spans matter for the heights, so the columns can start at 0.
	PlaceElements(columns, 0, width, &x);
	RowsForColumns(layout, x, rows);
}

void
TwoDimensionalAccess::Prepare(BTwoDimensionalLayout* layout, orientation o)
{
	layout->PrepareItems(o);
}

int32
TwoDimensionalAccess::CountElements(BTwoDimensionalLayout* layout, orientation o)
{
	return o == B_HORIZONTAL ? layout->InternalCountColumns() : layout->InternalCountRows();
}

void
TwoDimensionalAccess::ElementConstraints(BTwoDimensionalLayout* layout, orientation o, int32 index,
	BTwoDimensionalLayout::ColumnRowConstraints* constraints)
{
	layout->GetColumnRowConstraints(o, index, constraints);
}

void
TwoDimensionalAccess::ItemDimensions(BTwoDimensionalLayout* layout, BLayoutItem* item,
	BTwoDimensionalLayout::Dimensions* dimensions)
{
	// One cell at the top left corner stands for whatever an override of GetItemDimensions()
	// leaves unset.
	dimensions->x = dimensions->y = 0;
	dimensions->width = dimensions->height = 1;
	layout->GetItemDimensions(item, dimensions);
}

float
TwoDimensionalAccess::Spacing(BTwoDimensionalLayout* layout, orientation o)
{
	return o == B_HORIZONTAL ? layout->fHSpacing : layout->fVSpacing;
}

} // namespace vkit
