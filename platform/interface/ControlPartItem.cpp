/* The label and field of a control as items of their own in a layout. */

#include "interface/ControlPartItem.h"

#include <LayoutUtils.h>
#include <View.h>

namespace vkit {

// Lets a layout place a control's label and field separately while the control remains one view.
// Sizes are asked of the LabelFieldParts, and each SetFrame() reports back to it, whereupon it
// fits the control around the placed parts and sets the divider. Items and parts point at each
// other, and either may be deleted first: the destructor of each clears the other's pointer.
ControlPartItem::ControlPartItem(BView* control, ControlParts* parts, int32 part) :
	fControl(control),
	fParts(parts),
	fPart(part),
	fFrame(0, 0, -1, -1)
{
}

ControlPartItem::~ControlPartItem()
{
	if (fParts != NULL)
		fParts->PartGone(this);
}

BSize
ControlPartItem::MinSize()
{
	// An item that has outlived its control asks for BSize(-1, -1), no pixels at all, unless an
	// explicit size is set.
	return fExplicit.Min(fParts != NULL ? fParts->PartMinSize(fPart) : BSize(-1, -1));
}

BSize
ControlPartItem::MaxSize()
{
	return fExplicit.Max(fParts != NULL ? fParts->PartMaxSize(fPart) : BSize(-1, -1));
}

BSize
ControlPartItem::PreferredSize()
{
	return fExplicit.Preferred(fParts != NULL ? fParts->PartPreferredSize(fPart) : BSize(-1, -1));
}

BAlignment
ControlPartItem::Alignment()
{
	return fExplicit.Aligned(fParts != NULL ? fParts->PartAlignment(fPart) : BAlignment());
}

void
ControlPartItem::SetExplicitMinSize(BSize size)
{
	fExplicit.min = size;
	InvalidateLayout();
}

void
ControlPartItem::SetExplicitMaxSize(BSize size)
{
	fExplicit.max = size;
	InvalidateLayout();
}

void
ControlPartItem::SetExplicitPreferredSize(BSize size)
{
	fExplicit.preferred = size;
	InvalidateLayout();
}

void
ControlPartItem::SetExplicitAlignment(BAlignment alignment)
{
	fExplicit.alignment = alignment;
	InvalidateLayout();
}

bool
ControlPartItem::IsVisible()
{
	// Asked from its own viewpoint, the control reports only its own hiding, not that of a parent.
	return fControl != NULL && !fControl->IsHidden(fControl);
}

void
ControlPartItem::SetVisible(bool visible)
{
	// Hide() and Show() nest in a BView, so a repeated call has to be dropped. Both parts share
	// the control: hiding one hides both.
	if (fControl == NULL || visible == IsVisible())
		return;
	if (visible)
		fControl->Show();
	else
		fControl->Hide();
}

BRect
ControlPartItem::Frame()
{
	return fFrame;
}

void
ControlPartItem::SetFrame(BRect frame)
{
	fFrame = frame;
	if (fParts != NULL)
		fParts->PartPlaced(fPart);
}

BView*
ControlPartItem::View()
{
	return fControl;
}

void
ControlPartItem::ControlGone()
{
	fControl = NULL;
	fParts = NULL;
}

LabelFieldParts::LabelFieldParts(BView* control) :
	fControl(control)
{
}

LabelFieldParts::~LabelFieldParts()
{
	for (ControlPartItem* item : fItems) {
		if (item != NULL)
			item->ControlGone();
	}
}

ControlPartItem*
LabelFieldParts::Create(int32 part)
{
	// One item at a time exists for each part; once PartGone() has cleared the slot, a new one is
	// made. part has to be an index of fItems.
	if (fItems[part] == NULL)
		fItems[part] = new ControlPartItem(fControl, this, part);
	return fItems[part];
}

BAlignment
LabelFieldParts::PartAlignment(int32 part)
{
	return BAlignment(
		part == kLabel ? B_ALIGN_LEFT : B_ALIGN_USE_FULL_WIDTH, B_ALIGN_VERTICAL_CENTER);
}

void
LabelFieldParts::PartPlaced(int32)
{
	// The control covers its parts; its divider is where the field begins.
	BRect frame;
	bool any = false;
	for (ControlPartItem* item : fItems) {
		// Parts not yet placed are left out, or their empty frames would distort the union.
		if (item == NULL || !item->HasFrame())
			continue;
		frame = any ? frame | item->Frame() : item->Frame();
		any = true;
	}
	if (!any)
		return;
	fControl->MoveTo(frame.LeftTop());
	fControl->ResizeTo(frame.Width(), frame.Height());
	ControlPartItem* field = fItems[kField];
	// With the label from 10 to 59 and the field starting at 65, the divider is 65 - 10 = 55.
	// Without a placed field it lies just past the right edge, leaving the whole width to the
	// label.
	DividerPlaced(
		field != NULL && field->HasFrame() ? field->Frame().left - frame.left : frame.Width() + 1);
}

void
LabelFieldParts::PartGone(ControlPartItem* item)
{
	for (ControlPartItem*& mine : fItems) {
		if (mine == item)
			mine = NULL;
	}
}

} // namespace vkit
