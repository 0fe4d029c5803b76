/* BLayoutUtils: sizes and alignments composed, limits settled, frames aligned in cells. */

#include <LayoutUtils.h>

#include <vkit/ExplicitSizes.h>

#include <Layout.h>
#include <View.h>

#include "interface/ViewLayout.h"

#include <math.h>
#include <stdio.h>

// Does a layout's arithmetic on distances, where a distance is one less than the pixels it covers,
// so joining 9 and 9 gives 19: ten pixels and ten make twenty. It also settles conflicting limits,
// fills unset sizes and alignments from defaults, and places rectangles in frames. The view form
// of AlignInFrame gathers the view's limits and hands them to the rectangle form before moving the
// view. The tree dump is a pair of functions calling each other, as views hold layouts and layouts
// hold items that stand for views.
float
BLayoutUtils::AddDistances(float a, float b)
{
	float sum = a + b + 1;
	return sum >= B_SIZE_UNLIMITED ? B_SIZE_UNLIMITED : sum;
}

float
BLayoutUtils::AddDistances(float a, float b, float c)
{
	return AddDistances(AddDistances(a, b), c);
}

float
BLayoutUtils::SubtractDistances(float a, float b)
{
	// A distance of -1 covers no pixels, which is also what equal distances give. Taking 9 from 19
	// leaves 9.
	if (a < b)
		return -1;
	return a - b - 1;
}

void
BLayoutUtils::FixSizeConstraints(float& min, float& max, float& preferred)
{
	// The maximum is raised first, so the preferred size is clamped to a range that is not empty:
	// 50, 30 and 40 for minimum, maximum and preferred all end as 50.
	if (max < min)
		max = min;
	if (preferred < min)
		preferred = min;
	else if (preferred > max)
		preferred = max;
}

void
BLayoutUtils::FixSizeConstraints(BSize& min, BSize& max, BSize& preferred)
{
	FixSizeConstraints(min.width, max.width, preferred.width);
	FixSizeConstraints(min.height, max.height, preferred.height);
}

// Width and height are decided separately, so a size with only its width set still takes the
// layout's height.
BSize
BLayoutUtils::ComposeSize(BSize size, BSize layoutSize)
{
	if (!size.IsWidthSet())
		size.width = layoutSize.width;
	if (!size.IsHeightSet())
		size.height = layoutSize.height;
	return size;
}

BAlignment
BLayoutUtils::ComposeAlignment(BAlignment alignment, BAlignment layoutAlignment)
{
	if (!alignment.IsHorizontalSet())
		alignment.horizontal = layoutAlignment.horizontal;
	if (!alignment.IsVerticalSet())
		alignment.vertical = layoutAlignment.vertical;
	return alignment;
}

BRect
BLayoutUtils::AlignInFrame(BRect frame, BSize maxSize, BAlignment alignment)
{
	// A frame no larger than the maximum is kept as it is. With a width of 100, a maximum of 40
	// and centring, left moves by 30 and right follows 40 after it.
	if (alignment.horizontal != B_ALIGN_USE_FULL_WIDTH && frame.Width() > maxSize.width) {
		float relative = alignment.RelativeHorizontal();
		// A negative fraction would push the edge out of the frame, so the middle is used.
		if (relative < 0)
			relative = 0.5f;
		frame.left += floorf((frame.Width() - maxSize.width) * relative);
		frame.right = frame.left + maxSize.width;
	}
	if (alignment.vertical != B_ALIGN_USE_FULL_HEIGHT && frame.Height() > maxSize.height) {
		float relative = alignment.RelativeVertical();
		if (relative < 0)
			relative = 0.5f;
		frame.top += floorf((frame.Height() - maxSize.height) * relative);
		frame.bottom = frame.top + maxSize.height;
	}
	return frame;
}

void
BLayoutUtils::AlignInFrame(BView* view, BRect frame)
{
	if (view == NULL)
		return;
	BSize maxSize = view->MaxSize();
	BSize minSize = view->MinSize();
	// The minimum wins where the view's two limits contradict each other.
	maxSize.width = fmaxf(maxSize.width, minSize.width);
	maxSize.height = fmaxf(maxSize.height, minSize.height);
	BAlignment alignment = view->LayoutAlignment();
	// The height has to be asked for the width the view will end up with, so the width is capped
	// here by the same test the rectangle form applies below. The answer replaces the maximum
	// height.
	if (view->HasHeightForWidth()) {
		float width = frame.Width();
		if (alignment.horizontal != B_ALIGN_USE_FULL_WIDTH && width > maxSize.width)
			width = maxSize.width;
		view->GetHeightForWidth(width, NULL, &maxSize.height, NULL);
	}
	frame = AlignInFrame(frame, maxSize, alignment);
	view->MoveTo(frame.LeftTop());
	view->ResizeTo(frame.Width(), frame.Height());
}

BRect
BLayoutUtils::AlignOnRect(BRect rect, BSize size, BAlignment alignment)
{
	float horizontal = alignment.RelativeHorizontal();
	float vertical = alignment.RelativeVertical();
	// Taking the whole width leaves no difference to share out, so the offset below becomes zero.
	if (alignment.horizontal == B_ALIGN_USE_FULL_WIDTH)
		size.width = rect.Width();
	if (alignment.vertical == B_ALIGN_USE_FULL_HEIGHT)
		size.height = rect.Height();
	BRect result(0, 0, size.width, size.height);
	// A size larger than the rectangle hangs over its edges: 30 centred on 20 starts 5 to the
	// left.
	result.OffsetTo(
		rect.left + floorf((rect.Width() - size.width) * (horizontal < 0 ? 0.5f : horizontal)),
		rect.top + floorf((rect.Height() - size.height) * (vertical < 0 ? 0.5f : vertical)));
	return result;
}

BRect
BLayoutUtils::MoveIntoFrame(BRect rect, BSize frameSize)
{
	// The far edges come first and the near ones last, so a rectangle too large for the frame ends
	// at 0 and overflows right or down. In a width of 100, 0 to 150 moves to -50 and then back to
	// 0.
	if (rect.right > frameSize.width)
		rect.OffsetBy(frameSize.width - rect.right, 0);
	if (rect.bottom > frameSize.height)
		rect.OffsetBy(0, frameSize.height - rect.bottom);
	if (rect.left < 0)
		rect.OffsetBy(-rect.left, 0);
	if (rect.top < 0)
		rect.OffsetBy(0, -rect.top);
	return rect;
}

namespace {

void dump_item(BString* out, BLayoutItem* item, int depth);

void
indent(BString* out, int depth)
{
	for (int i = 0; i < depth; i++)
		*out << "  ";
}

void
frame_text(BString* out, BRect frame)
{
	char text[96];
	snprintf(
		text, sizeof(text), "(%g, %g, %g, %g)", frame.left, frame.top, frame.right, frame.bottom);
	*out << text;
}

void
dump_view(BString* out, BView* view, int depth)
{
	indent(out, depth);
	*out << "view " << (view->Name() != NULL ? view->Name() : "") << " ";
	frame_text(out, view->Frame());
	*out << (view->IsHidden(view) ? " hidden\n" : "\n");
	// The layout's items lead to the views it arranges; walking the children as well would list
	// those twice.
	BLayout* layout = view->GetLayout();
	if (layout != NULL) {
		dump_item(out, layout, depth + 1);
		return;
	}
	for (int32 i = 0; i < view->CountChildren(); i++)
		dump_view(out, view->ChildAt(i), depth + 1);
}

void
dump_item(BString* out, BLayoutItem* item, int depth)
{
	// Layouts are items too, so they are picked out before the other kinds.
	if (BLayout* layout = dynamic_cast<BLayout*>(item)) {
		indent(out, depth);
		*out << "layout ";
		frame_text(out, layout->Owner() != NULL ? layout->LayoutArea() : layout->Frame());
		*out << "\n";
		for (int32 i = 0; i < layout->CountItems(); i++)
			dump_item(out, layout->ItemAt(i), depth + 1);
		return;
	}
	// An item standing for a view adds no line of its own: the view is written at the item's
	// depth.
	if (dynamic_cast<vkit::ViewLayoutItem*>(item) != NULL && item->View() != NULL) {
		dump_view(out, item->View(), depth);
		return;
	}
	indent(out, depth);
	*out << "item ";
	frame_text(out, item->Frame());
	*out << "\n";
}

} // namespace

BString
BLayoutUtils::GetLayoutTreeDump(BView* view)
{
	BString out;
	if (view != NULL)
		dump_view(&out, view, 0);
	return out;
}

BString
BLayoutUtils::GetLayoutTreeDump(BLayoutItem* item)
{
	BString out;
	if (item != NULL)
		dump_item(&out, item, 0);
	return out;
}

// Sides set explicitly win, and the view's own size fills only the unset ones. The three methods
// below work alike.
BSize
vkit::ExplicitSizes::Min(BSize own) const
{
	return BLayoutUtils::ComposeSize(min, own);
}

BSize
vkit::ExplicitSizes::Max(BSize own) const
{
	return BLayoutUtils::ComposeSize(max, own);
}

BSize
vkit::ExplicitSizes::Preferred(BSize own) const
{
	return BLayoutUtils::ComposeSize(preferred, own);
}

BAlignment
vkit::ExplicitSizes::Aligned(BAlignment own) const
{
	return BLayoutUtils::ComposeAlignment(alignment, own);
}
