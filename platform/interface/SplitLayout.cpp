/* The layout of a split view: items with splitters between them, dragged and collapsed. */

#include "interface/SplitLayout.h"

#include <LayoutUtils.h>
#include <View.h>

#include "interface/LayoutSolver.h"
#include "interface/ViewLayout.h"

#include <math.h>

#include <algorithm>

namespace vkit {

namespace {

// Lays out items in a row or column with a splitter in each gap. Lengths are handled as pixel
// counts along or across the orientation and turned back into sizes at the edges. _Along()
// collects the constraints of the visible items, from which _Sizes() reports the layout's own
// limits and DoLayout() places items and splitters. Each item carries an ItemData with its last
// start and size, weight and collapsed state. DragSplitter() rewrites the sizes of two neighbours
// and lays out again, so it needs the results of an earlier DoLayout().
float
along(BSize size, orientation o)
{
	return o == B_HORIZONTAL ? size.width : size.height;
}

float
across(BSize size, orientation o)
{
	return o == B_HORIZONTAL ? size.height : size.width;
}

// Turns a BSize dimension into a pixel count: 99 becomes 100 and -1 becomes 0. Unlimited sizes map
// to the solver's own constant, which later comparisons look for.
float
pixels(float size)
{
	return size >= B_SIZE_UNLIMITED ? kUnlimited : fmaxf(ceilf(size + 1), 0);
}

} // namespace

SplitLayout::SplitLayout(orientation orientation, float spacing) :
	fOrientation(orientation),
	fSpacing(ComposeSpacing(spacing)),
	fSplitterSize(6),
	fLeftInset(0),
	fTopInset(0),
	fRightInset(0),
	fBottomInset(0)
{
}

SplitLayout::~SplitLayout()
{
	for (int32 i = 0; i < CountItems(); i++) {
		// The layout owns the ItemData, not the items. Clearing the pointer keeps an item that
		// lives on from holding freed data.
		delete _Data(i);
		ItemAt(i)->SetLayoutData(NULL);
	}
}

void
SplitLayout::SetInsets(float left, float top, float right, float bottom)
{
	fLeftInset = ComposeSpacing(left);
	fTopInset = ComposeSpacing(top);
	fRightInset = ComposeSpacing(right);
	fBottomInset = ComposeSpacing(bottom);
	InvalidateLayout();
}

void
SplitLayout::GetInsets(float* left, float* top, float* right, float* bottom) const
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

void
SplitLayout::SetSpacing(float spacing)
{
	fSpacing = ComposeSpacing(spacing);
	InvalidateLayout();
}

void
SplitLayout::SetOrientation(orientation orientation)
{
	if (orientation == fOrientation)
		return;
	fOrientation = orientation;
	// The stored sizes were measured along the old axis. A size of -1 makes _Along() fall back to
	// the item's preferred size.
	for (int32 i = 0; i < CountItems(); i++)
		_Data(i)->size = -1;
	InvalidateLayout();
}

void
SplitLayout::SetSplitterSize(float size)
{
	fSplitterSize = fmaxf(size, 1);
	InvalidateLayout();
}

float
SplitLayout::ItemWeight(int32 index) const
{
	ItemData* data = _Data(index);
	return data != NULL ? data->weight : 0;
}

void
SplitLayout::SetItemWeight(int32 index, float weight, bool invalidate)
{
	ItemData* data = _Data(index);
	if (data == NULL)
		return;
	data->weight = fmaxf(weight, 0);
	// Passing false lets a caller set several weights and invalidate once at the end.
	if (invalidate)
		InvalidateLayout();
}

bool
SplitLayout::IsCollapsible(int32 index) const
{
	ItemData* data = _Data(index);
	return data != NULL && data->collapsible;
}

void
SplitLayout::SetCollapsible(int32 index, bool collapsible)
{
	ItemData* data = _Data(index);
	if (data == NULL)
		return;
	data->collapsible = collapsible;
	// An item that may no longer be collapsed is opened again, so a collapsed item is also a
	// collapsible one.
	if (!collapsible && data->collapsed)
		SetItemCollapsed(index, false);
}

bool
SplitLayout::IsItemCollapsed(int32 index) const
{
	ItemData* data = _Data(index);
	return data != NULL && data->collapsed;
}

void
SplitLayout::SetItemCollapsed(int32 index, bool collapsed)
{
	ItemData* data = _Data(index);
	// Collapsing needs the collapsible flag but opening does not, which SetCollapsible() relies on
	// after clearing it.
	if (data == NULL || data->collapsed == collapsed || (collapsed && !data->collapsible))
		return;
	data->collapsed = collapsed;
	// Forgets the dragged size, so an item opened from here returns at its preferred size.
	data->size = -1;
	_ShowItem(index);
	InvalidateLayout();
}

BRect
SplitLayout::SplitterFrame(int32 index) const
{
	if (index < 0 || index >= CountSplitters())
		return BRect(0, 0, -1, -1);
	return fSplitters[index];
}

int32
SplitLayout::SplitterAt(BPoint where) const
{
	for (int32 i = 0; i < CountSplitters(); i++) {
		if (fSplitters[i].Contains(where))
			return i;
	}
	return -1;
}

// Moves the end of the item before the splitter to the given position and gives the difference to
// the next visible item. Their combined length stays the same, so the other items are not
// disturbed. With lengths of 100 and 200 starting at 0, a position of 120 gives 120 and 180.
void
SplitLayout::DragSplitter(int32 index, float position)
{
	if (index < 0 || index >= CountSplitters())
		return;
	// The shown items on either side of the splitter.
	int32 first = fSplitterItems[index];
	int32 second = -1;
	for (int32 i = first + 1; i < CountItems() && second < 0; i++) {
		if (ItemAt(i)->IsVisible())
			second = i;
	}
	if (second < 0)
		return;
	ItemData* a = _Data(first);
	ItemData* b = _Data(second);
	BLayoutItem* itemA = ItemAt(first);
	BLayoutItem* itemB = ItemAt(second);
	float gap = _Gap();
	float start = a->start;
	// A collapsed item takes up no room now, whatever size it still has stored.
	float total = (a->collapsed ? 0 : fmaxf(a->size, 0)) + (b->collapsed ? 0 : fmaxf(b->size, 0));
	float minA = pixels(along(itemA->MinSize(), fOrientation));
	float maxA = pixels(along(itemA->MaxSize(), fOrientation));
	float minB = pixels(along(itemB->MinSize(), fOrientation));
	float maxB = pixels(along(itemB->MaxSize(), fOrientation));
	float wanted = floorf(position - start + 0.5f);
	// Going below half the minimum collapses the item, if it may collapse. With a minimum of 50, a
	// wanted 20 closes it, while 30 is held at 50 by the limits below.
	bool collapseA = a->collapsible && wanted < minA / 2;
	bool collapseB = b->collapsible && total - wanted < minB / 2;
	float sizeA;
	if (collapseA) {
		sizeA = 0;
	} else if (collapseB) {
		sizeA = total;
	} else {
		// The first item's range also respects its neighbour: it cannot be so small that the
		// second passes its maximum, nor so large that the second falls under its minimum. If no
		// length suits both, the first keeps its size.
		float low = fmaxf(minA, total - maxB);
		float high = fminf(maxA, total - minB);
		sizeA = high < low ? a->size : fminf(fmaxf(wanted, low), high);
	}
	bool changed = collapseA != a->collapsed || collapseB != b->collapsed;
	a->collapsed = collapseA;
	b->collapsed = collapseB;
	a->size = collapseA ? a->size : sizeA;
	b->size = collapseB ? b->size : total - sizeA;
	// Items are told about their visibility just when a collapse state changed, not at each step
	// of a drag.
	if (changed) {
		_ShowItem(first);
		_ShowItem(second);
	}
	(void)gap;
	Relayout(true);
}

BSize
SplitLayout::BaseMinSize()
{
	BSize min, max, preferred;
	_Sizes(&min, &max, &preferred);
	return min;
}

BSize
SplitLayout::BaseMaxSize()
{
	BSize min, max, preferred;
	_Sizes(&min, &max, &preferred);
	return max;
}

BSize
SplitLayout::BasePreferredSize()
{
	BSize min, max, preferred;
	_Sizes(&min, &max, &preferred);
	return preferred;
}

BAlignment
SplitLayout::BaseAlignment()
{
	return BAlignment(B_ALIGN_USE_FULL_WIDTH, B_ALIGN_USE_FULL_HEIGHT);
}

void
SplitLayout::DoLayout()
{
	BRect area = LayoutArea();
	float left = area.left + fLeftInset;
	float top = area.top + fTopInset;
	// Width() is one less than the number of pixels, so one is added before the insets come off.
	float width = area.Width() + 1 - fLeftInset - fRightInset;
	float height = area.Height() + 1 - fTopInset - fBottomInset;
	bool horizontal = fOrientation == B_HORIZONTAL;

	AxisConstraints axis;
	std::vector<int32> shown;
	// Uses the stored sizes, so what the user dragged survives a new layout as far as the limits
	// allow. The entries of shown and spans match by position.
	_Along(&axis, &shown, true);
	std::vector<Span> spans;
	PlaceElements(axis, horizontal ? left : top, horizontal ? width : height, &spans);

	fSplitters.clear();
	fSplitterItems.clear();
	uint32 generation = _Generation();
	for (size_t k = 0; k < shown.size(); k++) {
		int32 index = shown[k];
		ItemData* data = _Data(index);
		const Span& span = spans[k];
		data->start = span.position;
		// The zero length of a collapsed item is not stored as its size.
		if (!data->collapsed)
			data->size = span.length;
		if (k + 1 < shown.size()) {
			// The splitter fills the whole gap. An item of 100 at 0 followed by one at 106 gives a
			// splitter from 100 to 105.
			float from = span.position + span.length;
			float to = spans[k + 1].position - 1;
			fSplitters.push_back(horizontal ? BRect(from, top, to, top + height - 1)
											: BRect(left, from, left + width - 1, to));
			fSplitterItems.push_back(index);
		}
	}
	for (size_t k = 0; k < shown.size(); k++) {
		int32 index = shown[k];
		if (_Data(index)->collapsed)
			continue;
		const Span& span = spans[k];
		BRect frame = horizontal
			? BRect(span.position, top, span.position + span.length - 1, top + height - 1)
			: BRect(left, span.position, left + width - 1, span.position + span.length - 1);
		ItemAt(index)->AlignInFrame(frame);
		// Placing an item can run code that changes the layout, after which the indices gathered
		// above may no longer fit. The pass then stops and a new one is requested.
		if (_Generation() != generation) {
			Relayout();
			break;
		}
	}
}

bool
SplitLayout::ItemAdded(BLayoutItem* item, int32)
{
	item->SetLayoutData(new ItemData());
	return true;
}

void
SplitLayout::ItemRemoved(BLayoutItem* item, int32)
{
	ItemData* data = (ItemData*)item->LayoutData();
	// A collapsed item leaves shown, as it would anywhere else.
	if (data != NULL && data->collapsed)
		_TellItemShown(item, true);
	delete data;
	item->SetLayoutData(NULL);
}

void
SplitLayout::AncestorVisibilityChanged(bool shown)
{
	BAbstractLayout::AncestorVisibilityChanged(shown);
	// Collapsed items stay hidden, whatever is shown above them.
	for (int32 i = 0; i < CountItems(); i++) {
		// The base class goes first, so that for collapsed items _ShowItem() has the last word.
		if (_Data(i)->collapsed)
			_ShowItem(i);
	}
}

SplitLayout::ItemData*
SplitLayout::_Data(int32 index) const
{
	BLayoutItem* item = ItemAt(index);
	return item != NULL ? (ItemData*)item->LayoutData() : NULL;
}

float
SplitLayout::_Gap() const
{
	// A splitter wider than the spacing widens the gap, so it does not overlap the items.
	return fmaxf(fSpacing, fSplitterSize);
}

void
SplitLayout::_Along(AxisConstraints* axis, std::vector<int32>* shown, bool useSizes)
{
	axis->elements.clear();
	shown->clear();
	for (int32 i = 0; i < CountItems(); i++) {
		BLayoutItem* item = ItemAt(i);
		if (!item->IsVisible())
			continue;
		ItemData* data = _Data(i);
		AxisElement element;
		element.used = true;
		if (data->collapsed) {
			// A collapsed item still gets an entry, with no length. That keeps its splitter in
			// place, so it can be dragged open again.
			element.min = element.preferred = element.max = 0;
			element.weight = 0;
		} else {
			element.min = pixels(along(item->MinSize(), fOrientation));
			element.max = std::max(pixels(along(item->MaxSize(), fOrientation)), element.min);
			float preferred = useSizes && data->size >= 0
				? data->size
				: pixels(along(item->PreferredSize(), fOrientation));
			// The minimum and maximum win over a stored size: one dragged to 40 that now needs at
			// least 50 gets 50.
			element.preferred = std::min(std::max(preferred, element.min), element.max);
			element.weight = data->weight;
		}
		axis->elements.push_back(element);
		shown->push_back(i);
	}
	Totals(_Gap(), axis);
}

// Along the axis the sizes are the solver's totals; across it the largest item decides, and
// collapsed items do not count. The stored sizes are used, so the preferred size follows the
// splitters.
void
SplitLayout::_Sizes(BSize* min, BSize* max, BSize* preferred)
{
	AxisConstraints axis;
	std::vector<int32> shown;
	_Along(&axis, &shown, true);
	float crossMin = 0, crossMax = 0, crossPreferred = 0;
	for (int32 index : shown) {
		if (_Data(index)->collapsed)
			continue;
		BLayoutItem* item = ItemAt(index);
		BSize itemMin = item->MinSize();
		BSize itemMax = item->MaxSize();
		BSize itemPreferred = item->PreferredSize();
		BLayoutUtils::FixSizeConstraints(itemMin, itemMax, itemPreferred);
		crossMin = fmaxf(crossMin, pixels(across(itemMin, fOrientation)));
		crossMax = fmaxf(crossMax, pixels(across(itemMax, fOrientation)));
		crossPreferred = fmaxf(crossPreferred, pixels(across(itemPreferred, fOrientation)));
	}
	if (shown.empty())
		crossMax = kUnlimited;
	float alongInsets =
		fOrientation == B_HORIZONTAL ? fLeftInset + fRightInset : fTopInset + fBottomInset;
	float acrossInsets =
		fOrientation == B_HORIZONTAL ? fTopInset + fBottomInset : fLeftInset + fRightInset;
	// Adds the insets and goes back from pixels to a BSize. 300 pixels with insets of 10 and 10
	// become 319, while an unlimited length stays unlimited.
	auto size = [&](float alongPixels, float acrossPixels) {
		float a = alongPixels >= kUnlimited
			? kUnlimited
			: fminf(alongPixels + alongInsets - 1, B_SIZE_UNLIMITED);
		float c = acrossPixels >= kUnlimited
			? kUnlimited
			: fminf(acrossPixels + acrossInsets - 1, B_SIZE_UNLIMITED);
		return fOrientation == B_HORIZONTAL ? BSize(a, c) : BSize(c, a);
	};
	*min = size(axis.minTotal, crossMin);
	*max = size(axis.maxTotal, crossMax);
	*preferred = size(axis.preferredTotal, crossPreferred);
}

void
SplitLayout::_ShowItem(int32 index)
{
	ItemData* data = _Data(index);
	if (data == NULL)
		return;
	// An item counts as shown when it is open and both the layout and everything above it are
	// visible, so opening an item in a hidden layout does not reveal it.
	_TellItemShown(ItemAt(index), !data->collapsed && AncestorsVisible() && IsVisible());
}

} // namespace vkit
