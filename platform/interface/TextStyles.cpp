/*
 * The runs of fonts and colours of a BTextView's text.
 */
#include "interface/TextStyles.h"

#include <TextView.h>

#include <stdlib.h>

#include <algorithm>
#include <new>

namespace vkit {

namespace {

bool
SameStyle(const StyleRun& a, const StyleRun& b)
{
	return a.font == b.font && a.color.red == b.color.red && a.color.green == b.color.green
		&& a.color.blue == b.color.blue && a.color.alpha == b.color.alpha;
}


void
ApplyFont(BFont* target, const BFont& font, uint32 mode)
{
	// B_FONT_ALL covers several bits, so it is compared whole: a plain test against 0 would be
	// true for a single part such as the size and would then copy the entire font.
	if ((mode & B_FONT_ALL) == B_FONT_ALL) {
		*target = font;
		return;
	}
	if ((mode & B_FONT_FAMILY_AND_STYLE) != 0) {
		font_family family;
		font_style style;
		font.GetFamilyAndStyle(&family, &style);
		target->SetFamilyAndStyle(family, style);
	}
	if ((mode & B_FONT_SIZE) != 0)
		target->SetSize(font.Size());
	if ((mode & B_FONT_SHEAR) != 0)
		target->SetShear(font.Shear());
	if ((mode & B_FONT_ROTATION) != 0)
		target->SetRotation(font.Rotation());
	if ((mode & B_FONT_SPACING) != 0)
		target->SetSpacing(font.Spacing());
	if ((mode & B_FONT_ENCODING) != 0)
		target->SetEncoding(font.Encoding());
	if ((mode & B_FONT_FACE) != 0)
		target->SetFace(font.Face());
	if ((mode & B_FONT_FLAGS) != 0)
		target->SetFlags(font.Flags());
}

} // namespace


TextStyles::TextStyles(const BFont& font, rgb_color color) :
	fLength(0)
{
	Reset(font, color);
}


void
TextStyles::Reset(const BFont& font, rgb_color color, int32 length)
{
	// One run stays even when length is 0, which lets IndexAt() and RunAt() index fRuns without
	// checking for an empty list.
	fRuns.assign(1, StyleRun{0, font, color});
	fLength = length;
}


size_t
TextStyles::IndexAt(int32 offset) const
{
	// Finds the first run that starts past offset and steps back one. With runs at 0, 5 and 9,
	// offset 5 gives index 1 and offset 4 gives 0.
	auto after = std::upper_bound(fRuns.begin(), fRuns.end(), offset,
		[](int32 value, const StyleRun& run) { return value < run.offset; });
	return after == fRuns.begin() ? 0 : (after - fRuns.begin()) - 1;
}


const StyleRun&
TextStyles::RunAt(int32 offset) const
{
	return fRuns[IndexAt(offset)];
}


// With runs at 0 and 5, inserting 3 bytes at 5 looks up offset 4, leaves run 0 alone and moves the
// second run to 8, so bytes 5 to 7 join the first run.
void
TextStyles::Inserted(int32 offset, int32 length)
{
	// Runs that start after the character before the insertion move on.
	for (size_t i = IndexAt(offset > 0 ? offset - 1 : 0) + 1; i < fRuns.size(); i++)
		fRuns[i].offset += length;
	fLength += length;
}


void
TextStyles::Deleted(int32 from, int32 to)
{
	int32 removed = to - from;
	fLength -= removed;
	// Runs that began inside the range collapse onto from. Deleting [2, 9) with runs at 0, 4 and 8
	// gives 0, 2 and 2; the one that came from 8 held byte 9, so it is the one kept at 2.
	for (StyleRun& run : fRuns) {
		if (run.offset >= to)
			run.offset -= removed;
		else if (run.offset > from)
			run.offset = from;
	}
	// Of runs that now start at the same offset, the last holds the text there.
	std::vector<StyleRun> kept;
	for (size_t i = 0; i < fRuns.size(); i++) {
		if (i + 1 < fRuns.size() && fRuns[i + 1].offset == fRuns[i].offset)
			continue;
		kept.push_back(fRuns[i]);
	}
	kept.front().offset = 0;
	fRuns.swap(kept);
	_Merge(0, fRuns.size());
}


// Returns the index of a run that starts exactly at offset, copying the style of the run it cuts.
// Until _Merge() follows, this can leave two neighbours alike.
size_t
TextStyles::_Split(int32 offset)
{
	size_t index = IndexAt(offset);
	if (fRuns[index].offset == offset)
		return index;
	StyleRun copy = fRuns[index];
	copy.offset = offset;
	fRuns.insert(fRuns.begin() + index + 1, copy);
	return index + 1;
}


void
TextStyles::_Merge(size_t low, size_t high)
{
	// Joins alike neighbours among the runs [low, high).
	high = std::min(high, fRuns.size());
	if (high <= low + 1)
		return;
	size_t out = low;
	for (size_t i = low + 1; i < high; i++) {
		if (!SameStyle(fRuns[out], fRuns[i]))
			fRuns[++out] = fRuns[i];
	}
	fRuns.erase(fRuns.begin() + out + 1, fRuns.begin() + high);
}


void
TextStyles::Set(int32 from, int32 to, const BFont* font, uint32 mode, const rgb_color* color)
{
	from = std::max(from, (int32)0);
	to = std::min(to, fLength);
	if (from >= to || (font == NULL && color == NULL))
		return;
	// The start is split first: the second split inserts behind it, so first stays valid. A range
	// that reaches the text's end needs no second split, as a run there would hold no bytes.
	size_t first = _Split(from);
	size_t end = to < fLength ? _Split(to) : fRuns.size();
	for (size_t i = first; i < end; i++) {
		if (font != NULL)
			ApplyFont(&fRuns[i].font, *font, mode);
		if (color != NULL)
			fRuns[i].color = *color;
	}
	// Only the neighbourhood of the change can have become alike.
	_Merge(first > 0 ? first - 1 : 0, end + 1);
}


void
TextStyles::SetRuns(int32 from, int32 to, const text_run_array* runs)
{
	if (runs == NULL || runs->count <= 0)
		return;
	for (int32 i = 0; i < runs->count; i++) {
		int32 start = from + std::max(runs->runs[i].offset, (int32)0);
		// A run lasts until the next one's offset, the last until the end of the range: from 10 to
		// 20 with offsets 0 and 4 sets [10, 14) and then [14, 20).
		int32 end = i + 1 < runs->count ? from + runs->runs[i + 1].offset : to;
		start = std::max(start, from);
		end = std::min(end, to);
		if (i == 0)
			start = from;
		Set(start, end, &runs->runs[i].font, B_FONT_ALL, &runs->runs[i].color);
	}
}


text_run_array*
TextStyles::Copy(int32 from, int32 to, int32* size) const
{
	size_t first = IndexAt(from);
	size_t last = to > from ? IndexAt(to - 1) : first;
	int32 count = (int32)(last - first + 1);
	size_t bytes = sizeof(text_run_array) + sizeof(text_run) * (count - 1);
	text_run_array* array = (text_run_array*)malloc(bytes);
	if (array == NULL)
		return NULL;
	array->count = count;
	for (int32 i = 0; i < count; i++) {
		const StyleRun& run = fRuns[first + i];
		// malloc() gives raw memory, so the run is constructed in place; assigning to a BFont that
		// was not constructed would be undefined.
		new (&array->runs[i]) text_run{std::max(run.offset - from, (int32)0), run.font, run.color};
	}
	if (size != NULL)
		*size = (int32)bytes;
	return array;
}

} // namespace vkit
