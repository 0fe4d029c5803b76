#include "interface/ControlPartItem.h"

#include <LayoutUtils.h>
#include <View.h>

namespace vkit {

ControlPartItem::ControlPartItem(BView* control, ControlParts* parts, int32 part) :
	fControl(control),
	fParts(parts),
	fPart(part),
	fFrame(0, 0, -1, -1),
	fAlignment(B_ALIGN_HORIZONTAL_UNSET, B_ALIGN_VERTICAL_UNSET)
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
	return BLayoutUtils::ComposeSize(
		fMinSize, fParts != NULL ? fParts->PartMinSize(fPart) : BSize(-1, -1));
}

BSize
ControlPartItem::MaxSize()
{
	return BLayoutUtils::ComposeSize(
		fMaxSize, fParts != NULL ? fParts->PartMaxSize(fPart) : BSize(-1, -1));
}

BSize
ControlPartItem::PreferredSize()
{
	return BLayoutUtils::ComposeSize(
		fPreferredSize, fParts != NULL ? fParts->PartPreferredSize(fPart) : BSize(-1, -1));
}

BAlignment
ControlPartItem::Alignment()
{
	return BLayoutUtils::ComposeAlignment(
		fAlignment, fParts != NULL ? fParts->PartAlignment(fPart) : BAlignment());
}

void
ControlPartItem::SetExplicitMinSize(BSize size)
{
	fMinSize = size;
	InvalidateLayout();
}

void
ControlPartItem::SetExplicitMaxSize(BSize size)
{
	fMaxSize = size;
	InvalidateLayout();
}

void
ControlPartItem::SetExplicitPreferredSize(BSize size)
{
	fPreferredSize = size;
	InvalidateLayout();
}

void
ControlPartItem::SetExplicitAlignment(BAlignment alignment)
{
	fAlignment = alignment;
	InvalidateLayout();
}

bool
ControlPartItem::IsVisible()
{
	return fControl != NULL && !fControl->IsHidden(fControl);
}

void
ControlPartItem::SetVisible(bool visible)
{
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

} // namespace vkit
