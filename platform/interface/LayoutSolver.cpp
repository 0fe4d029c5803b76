/* How layouts share room along one direction between columns or rows. */

#include "interface/LayoutSolver.h"

#include <math.h>

#include <algorithm>

namespace vkit {

namespace {

float
capped(float value)
{
	return value >= kUnlimited ? kUnlimited : value;
}

// Keeps minimum <= preferred <= maximum; the minimum wins over the maximum.
void
fix(AxisElement* element)
{
	if (element->max < element->min)
		element->max = element->min;
	element->preferred = std::min(std::max(element->preferred, element->min), element->max);
}

// Moves sizes up by amount in all, each at the rate of its weight, none past its room: those
// that reach it stop there and the others share what remains. Returns what nobody could take.
float
waterfill(std::vector<float>& sizes, const std::vector<float>& room,
	const std::vector<float>& weights, float amount)
{
	std::vector<int32> order;
	float total = 0;
	for (size_t i = 0; i < sizes.size(); i++) {
		if (weights[i] > 0 && room[i] > 0) {
			order.push_back((int32)i);
			total += weights[i];
		}
	}
	std::sort(order.begin(), order.end(),
		[&](int32 a, int32 b) { return room[a] / weights[a] < room[b] / weights[b]; });
	for (size_t k = 0; k < order.size() && amount > 0; k++) {
		int32 i = order[k];
		float level = amount / total;
		if (room[i] <= level * weights[i]) {
			sizes[i] += room[i];
			amount -= room[i];
			total -= weights[i];
			continue;
		}
		for (size_t rest = k; rest < order.size(); rest++)
			sizes[order[rest]] += level * weights[order[rest]];
		amount = 0;
	}
	return std::max(amount, 0.0f);
}

// Adds amount (whole pixels) to one of the sizes of the elements from start, shared by their
// weights (evenly where none has weight) and kept below their maximums where it can be, in
// whole pixels.
void
raise(std::vector<AxisElement>& elements, int32 start, int32 count, float amount,
	float AxisElement::*size)
{
	std::vector<float> added(count, 0), room(count), weights(count);
	bool anyWeight = false;
	for (int32 i = 0; i < count; i++)
		anyWeight = anyWeight || elements[start + i].weight > 0;
	for (int32 i = 0; i < count; i++) {
		const AxisElement& element = elements[start + i];
		weights[i] = anyWeight ? element.weight : 1;
		room[i] =
			size == &AxisElement::max ? kUnlimited : std::max(element.max - element.*size, 0.0f);
	}
	float left = waterfill(added, room, weights, amount);
	if (left > 0) {
		// Everything is at its maximum: the maximums give way.
		float total = 0;
		for (float weight : weights)
			total += weight;
		for (int32 i = 0; i < count; i++)
			added[i] += total > 0 ? left * weights[i] / total : left / count;
	}
	// Whole pixels: what the floors leave goes to the largest remainders.
	std::vector<int32> order(count);
	float given = 0;
	for (int32 i = 0; i < count; i++) {
		order[i] = i;
		float whole = floorf(added[i]);
		given += whole;
		room[i] = added[i] - whole;
		added[i] = whole;
	}
	std::stable_sort(
		order.begin(), order.end(), [&](int32 a, int32 b) { return room[a] > room[b]; });
	for (int32 k = 0; given < amount && k < count; k++, given++)
		added[order[k]] += 1;
	for (int32 i = 0; i < count; i++) {
		AxisElement& element = elements[start + i];
		element.*size = capped(element.*size + added[i]);
	}
}

float
covered(const std::vector<AxisElement>& elements, int32 start, int32 count, float spacing,
	float AxisElement::*size)
{
	float sum = spacing * (count - 1);
	for (int32 i = start; i < start + count; i++)
		sum += elements[i].*size;
	return capped(sum);
}

// Moves the used elements' sizes towards their maximums (or, shrinking, their minimums) by
// weight; what could not be used is returned.
float
fill(std::vector<float>& sizes, const std::vector<AxisElement>& elements,
	const std::vector<int32>& used, float amount, bool grow)
{
	std::vector<float> moved(used.size(), 0), room(used.size()), weights(used.size());
	for (size_t k = 0; k < used.size(); k++) {
		const AxisElement& element = elements[used[k]];
		float size = sizes[used[k]];
		room[k] = std::max(grow ? element.max - size : size - element.min, 0.0f);
		weights[k] = element.weight;
	}
	float left = waterfill(moved, room, weights, amount);
	for (size_t k = 0; k < used.size(); k++)
		sizes[used[k]] += grow ? moved[k] : -moved[k];
	return left;
}

} // namespace

void
SolveConstraints(const std::vector<ItemExtent>& items, float spacing, AxisConstraints* axis)
{
	std::vector<AxisElement>& elements = axis->elements;
	int32 count = (int32)elements.size();
	std::vector<const ItemExtent*> spanning;
	for (const ItemExtent& item : items) {
		if (item.start < 0 || item.start >= count || item.count < 1)
			continue;
		float min = ceilf(item.min);
		float max = capped(ceilf(std::max(item.max, item.min)));
		float preferred = std::min(std::max(ceilf(item.preferred), min), max);
		if (item.count > 1) {
			spanning.push_back(&item);
			continue;
		}
		AxisElement& element = elements[item.start];
		if (!element.used) {
			element.min = min;
			element.preferred = preferred;
			element.max = max;
			element.used = true;
		} else {
			// The cell may grow as far as its most limited item: a row of buttons and glue
			// is as high as the buttons.
			element.min = std::max(element.min, min);
			element.preferred = std::max(element.preferred, preferred);
			element.max = std::min(element.max, max);
		}
	}
	for (AxisElement& element : elements) {
		if (!element.used)
			continue;
		element.min = std::max(element.min, element.fixedMin);
		element.max = std::min(element.max, element.fixedMax);
		fix(&element);
	}
	// Items across several elements: the narrowest first, each widening what it covers as
	// far as it needs.
	std::stable_sort(spanning.begin(), spanning.end(),
		[](const ItemExtent* a, const ItemExtent* b) { return a->count < b->count; });
	for (const ItemExtent* item : spanning) {
		int32 length = std::min(item->count, count - item->start);
		for (int32 i = item->start; i < item->start + length; i++) {
			AxisElement& element = elements[i];
			if (!element.used) {
				element.used = true;
				element.min = element.preferred = element.fixedMin;
				element.max = element.fixedMax;
			}
		}
		float min = ceilf(item->min);
		float max = capped(ceilf(std::max(item->max, item->min)));
		float preferred = std::min(std::max(ceilf(item->preferred), min), max);
		float have = covered(elements, item->start, length, spacing, &AxisElement::min);
		if (min > have)
			raise(elements, item->start, length, min - have, &AxisElement::min);
		for (int32 i = item->start; i < item->start + length; i++)
			fix(&elements[i]);
		have = covered(elements, item->start, length, spacing, &AxisElement::preferred);
		if (preferred > have)
			raise(elements, item->start, length, preferred - have, &AxisElement::preferred);
		// A spanning item's maximum limits no cell: it stands in its cells by its alignment.
		for (int32 i = item->start; i < item->start + length; i++)
			fix(&elements[i]);
	}
	Totals(spacing, axis);
}

void
MergeConstraints(const AxisConstraints& other, AxisConstraints* into)
{
	size_t count = std::min(other.elements.size(), into->elements.size());
	for (size_t i = 0; i < count; i++) {
		const AxisElement& theirs = other.elements[i];
		AxisElement& mine = into->elements[i];
		if (!theirs.used)
			continue;
		if (!mine.used) {
			mine.used = true;
			mine.min = theirs.min;
			mine.preferred = theirs.preferred;
			mine.max = theirs.max;
			continue;
		}
		mine.min = std::max(mine.min, theirs.min);
		mine.preferred = std::max(mine.preferred, theirs.preferred);
		mine.max = std::min(mine.max, theirs.max);
		fix(&mine);
	}
}

void
Totals(float spacing, AxisConstraints* axis)
{
	axis->spacing = spacing;
	int32 used = 0;
	float min = 0, preferred = 0, max = 0;
	for (const AxisElement& element : axis->elements) {
		if (!element.used)
			continue;
		used++;
		min += element.min;
		preferred += element.preferred;
		max = capped(max + element.max);
	}
	float gaps = used > 1 ? spacing * (used - 1) : 0;
	axis->minTotal = std::max(min + gaps, 0.0f);
	axis->preferredTotal = std::max(preferred + gaps, 0.0f);
	axis->maxTotal = std::max(capped(max + gaps), axis->minTotal);
}

void
PlaceElements(const AxisConstraints& axis, float start, float length, std::vector<Span>* spans)
{
	const std::vector<AxisElement>& elements = axis.elements;
	int32 count = (int32)elements.size();
	std::vector<float> sizes(count, 0);
	std::vector<int32> used;
	float min = 0, preferred = 0, weights = 0;
	for (int32 i = 0; i < count; i++) {
		if (!elements[i].used)
			continue;
		used.push_back(i);
		sizes[i] = elements[i].preferred;
		min += elements[i].min;
		preferred += elements[i].preferred;
		weights += elements[i].weight;
	}
	float gaps = used.size() > 1 ? axis.spacing * (used.size() - 1) : 0;
	float room = length - gaps;
	if (room >= preferred) {
		float left = fill(sizes, elements, used, room - preferred, true);
		// Everything is at its maximum: the cells grow on by weight (evenly without any),
		// and what is in them stands in them by its alignment.
		for (int32 i : used)
			sizes[i] += weights > 0 ? left * elements[i].weight / weights : left / used.size();
	} else if (room >= min) {
		fill(sizes, elements, used, preferred - room, false);
	} else {
		// Too little room even for the minimums: they overflow at the end.
		for (int32 i : used)
			sizes[i] = elements[i].min;
	}
	float position = start;
	spans->assign(count, Span{0, 0});
	for (int32 i = 0; i < count; i++) {
		float begin = floorf(position + 0.5f);
		if (!elements[i].used) {
			(*spans)[i] = Span{begin, 0};
			continue;
		}
		position += sizes[i];
		float end = floorf(position + 0.5f);
		(*spans)[i] = Span{begin, std::max(end - begin, 0.0f)};
		position += axis.spacing;
	}
}

float
SpanWidth(const std::vector<Span>& spans, int32 start, int32 count)
{
	int32 size = (int32)spans.size();
	if (start < 0 || start >= size || count < 1)
		return 0;
	int32 last = std::min(start + count, size) - 1;
	return std::max(spans[last].position + spans[last].length - spans[start].position, 0.0f);
}

bool
CellFrame(const std::vector<Span>& x, const std::vector<Span>& y, int32 column, int32 row,
	int32 columns, int32 rows, BRect* frame)
{
	if (column < 0 || row < 0 || column >= (int32)x.size() || row >= (int32)y.size())
		return false;
	float width = SpanWidth(x, column, columns);
	float height = SpanWidth(y, row, rows);
	frame->left = x[column].position;
	frame->top = y[row].position;
	frame->right = frame->left + width - 1;
	frame->bottom = frame->top + height - 1;
	return true;
}

} // namespace vkit
