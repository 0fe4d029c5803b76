/* BSpaceLayoutItem: glue and struts, room between a layout's items. */

#include <SpaceLayoutItem.h>

#include <Message.h>

#include <Layout.h>

#include "interface/ViewLayout.h"

// Stands in a layout as an item with sizes and an alignment but nothing to draw. The factories
// build glue, which stretches both ways, and struts, which are fixed along one axis and stretch
// along the other. Sizes are one less than the pixels they cover, so -1 means no pixels at all.
// The setters change the stored constraints and invalidate the layout, which then reads them back
// and hands the item its place through SetFrame().
BSpaceLayoutItem::BSpaceLayoutItem(
	BSize minSize, BSize maxSize, BSize preferredSize, BAlignment alignment) :
	fFrame(0, 0, -1, -1),
	fMinSize(minSize),
	fMaxSize(maxSize),
	fPreferredSize(preferredSize),
	fAlignment(alignment),
	fVisible(true)
{
}

// Starts from the sizes glue has and then reads the archived ones. The frame and the visibility
// are not archived, so a restored item is visible and has an empty frame until it is laid out.
BSpaceLayoutItem::BSpaceLayoutItem(BMessage* from) :
	BLayoutItem(from),
	fFrame(0, 0, -1, -1),
	fMinSize(-1, -1),
	fMaxSize(B_SIZE_UNLIMITED, B_SIZE_UNLIMITED),
	fPreferredSize(-1, -1),
	fVisible(true)
{
	if (from != NULL) {
		// Index 0 is the width and index 1 the height, the order in which Archive() adds them
		// under one name.
		from->FindFloat("min", 0, &fMinSize.width);
		from->FindFloat("min", 1, &fMinSize.height);
		from->FindFloat("max", 0, &fMaxSize.width);
		from->FindFloat("max", 1, &fMaxSize.height);
		from->FindFloat("preferred", 0, &fPreferredSize.width);
		from->FindFloat("preferred", 1, &fPreferredSize.height);
		int32 horizontal, vertical;
		// The alignment is taken over just when both halves are found, so one half is not applied
		// alone.
		if (from->FindInt32("alignment", 0, &horizontal) == B_OK
			&& from->FindInt32("alignment", 1, &vertical) == B_OK) {
			fAlignment = BAlignment((alignment)horizontal, (vertical_alignment)vertical);
		}
	}
}

BSpaceLayoutItem::~BSpaceLayoutItem()
{
}

BSpaceLayoutItem*
BSpaceLayoutItem::CreateGlue()
{
	return new BSpaceLayoutItem(BSize(-1, -1), BSize(B_SIZE_UNLIMITED, B_SIZE_UNLIMITED),
		BSize(-1, -1), BAlignment(B_ALIGN_HORIZONTAL_CENTER, B_ALIGN_VERTICAL_CENTER));
}

BSpaceLayoutItem*
BSpaceLayoutItem::CreateHorizontalStrut(float width)
{
	// Turns the spacing into pixels and takes one off for a BSize: 10 pixels become 9. The same
	// number as minimum, maximum and preferred width keeps the strut from growing or shrinking,
	// while its height is free from nothing to unlimited.
	width = vkit::ComposeSpacing(width) - 1;
	return new BSpaceLayoutItem(BSize(width, -1), BSize(width, B_SIZE_UNLIMITED), BSize(width, -1),
		BAlignment(B_ALIGN_HORIZONTAL_CENTER, B_ALIGN_VERTICAL_CENTER));
}

BSpaceLayoutItem*
BSpaceLayoutItem::CreateVerticalStrut(float height)
{
	height = vkit::ComposeSpacing(height) - 1;
	return new BSpaceLayoutItem(BSize(-1, height), BSize(B_SIZE_UNLIMITED, height),
		BSize(-1, height), BAlignment(B_ALIGN_HORIZONTAL_CENTER, B_ALIGN_VERTICAL_CENTER));
}

BSize
BSpaceLayoutItem::MinSize()
{
	return fMinSize;
}

BSize
BSpaceLayoutItem::MaxSize()
{
	return fMaxSize;
}

BSize
BSpaceLayoutItem::PreferredSize()
{
	return fPreferredSize;
}

BAlignment
BSpaceLayoutItem::Alignment()
{
	return fAlignment;
}

void
BSpaceLayoutItem::SetExplicitMinSize(BSize size)
{
	// A dimension that is not set leaves the stored one as it is, so width and height can be
	// changed separately. The other explicit setters work the same way.
	if (size.IsWidthSet())
		fMinSize.width = size.width;
	if (size.IsHeightSet())
		fMinSize.height = size.height;
	InvalidateLayout();
}

void
BSpaceLayoutItem::SetExplicitMaxSize(BSize size)
{
	if (size.IsWidthSet())
		fMaxSize.width = size.width;
	if (size.IsHeightSet())
		fMaxSize.height = size.height;
	InvalidateLayout();
}

void
BSpaceLayoutItem::SetExplicitPreferredSize(BSize size)
{
	if (size.IsWidthSet())
		fPreferredSize.width = size.width;
	if (size.IsHeightSet())
		fPreferredSize.height = size.height;
	InvalidateLayout();
}

void
BSpaceLayoutItem::SetExplicitAlignment(BAlignment alignment)
{
	if (alignment.IsHorizontalSet())
		fAlignment.horizontal = alignment.horizontal;
	if (alignment.IsVerticalSet())
		fAlignment.vertical = alignment.vertical;
	InvalidateLayout();
}

bool
BSpaceLayoutItem::IsVisible()
{
	return fVisible;
}

void
BSpaceLayoutItem::SetVisible(bool visible)
{
	// Setting the same state again does not cause a new layout.
	if (fVisible == visible)
		return;
	fVisible = visible;
	InvalidateLayout();
}

BRect
BSpaceLayoutItem::Frame()
{
	return fFrame;
}

void
BSpaceLayoutItem::SetFrame(BRect frame)
{
	// Stores the result of a layout and does not invalidate, which would ask for another layout in
	// answer to this one.
	fFrame = frame;
}

status_t
BSpaceLayoutItem::Archive(BMessage* into, bool deep) const
{
	status_t status = BLayoutItem::Archive(into, deep);
	// After the first failure the remaining fields are skipped and that error is returned. Width
	// goes before height because the archive constructor tells them apart by index.
	if (status == B_OK)
		status = into->AddFloat("min", fMinSize.width);
	if (status == B_OK)
		status = into->AddFloat("min", fMinSize.height);
	if (status == B_OK)
		status = into->AddFloat("max", fMaxSize.width);
	if (status == B_OK)
		status = into->AddFloat("max", fMaxSize.height);
	if (status == B_OK)
		status = into->AddFloat("preferred", fPreferredSize.width);
	if (status == B_OK)
		status = into->AddFloat("preferred", fPreferredSize.height);
	if (status == B_OK)
		status = into->AddInt32("alignment", fAlignment.horizontal);
	if (status == B_OK)
		status = into->AddInt32("alignment", fAlignment.vertical);
	return status;
}

BArchivable*
BSpaceLayoutItem::Instantiate(BMessage* from)
{
	if (!validate_instantiation(from, "BSpaceLayoutItem"))
		return NULL;
	return new BSpaceLayoutItem(from);
}
