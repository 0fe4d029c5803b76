#include <ListItem.h>

#include <Font.h>
#include <OutlineListView.h>
#include <View.h>

#include "interface/ControlLook.h"

#include <math.h>
#include <stdlib.h>
#include <string.h>

BListItem::BListItem(uint32 outlineLevel, bool expanded) :
	fHeight(0),
	fWidth(0),
	fLevel(outlineLevel),
	fSelected(false),
	fEnabled(true),
	fExpanded(expanded)
{
}

BListItem::~BListItem()
{
}

void
BListItem::Update(BView* owner, const BFont* font)
{
	font_height height;
	font->GetHeight(&height);
	fHeight = ceilf(height.ascent + height.descent + height.leading) + 1;
	fWidth = owner->Bounds().Width();
}

float
BListItem::Height() const
{
	return fHeight;
}
float
BListItem::Width() const
{
	return fWidth;
}
void
BListItem::SetHeight(float height)
{
	fHeight = height;
}
void
BListItem::SetWidth(float width)
{
	fWidth = width;
}
bool
BListItem::IsSelected() const
{
	return fSelected;
}
void
BListItem::Select()
{
	fSelected = true;
}
void
BListItem::Deselect()
{
	fSelected = false;
}
void
BListItem::SetEnabled(bool enabled)
{
	fEnabled = enabled;
}
bool
BListItem::IsEnabled() const
{
	return fEnabled;
}
uint32
BListItem::OutlineLevel() const
{
	return fLevel;
}
void
BListItem::SetOutlineLevel(uint32 level)
{
	fLevel = level;
}
bool
BListItem::IsExpanded() const
{
	return fExpanded;
}
void
BListItem::SetExpanded(bool expanded)
{
	fExpanded = expanded;
}

BStringItem::BStringItem(const char* text, uint32 outlineLevel, bool expanded) :
	BListItem(outlineLevel, expanded),
	fText(strdup(text != NULL ? text : "")),
	fBaseline(0)
{
}

BStringItem::~BStringItem()
{
	free(fText);
}

void
BStringItem::Update(BView* owner, const BFont* font)
{
	BListItem::Update(owner, font);
	font_height height;
	font->GetHeight(&height);
	fBaseline = ceilf(height.ascent);
}

void
BStringItem::DrawItem(BView* owner, BRect frame, bool complete)
{
	rgb_color background = IsSelected() ? vkit::kSelectedRow : owner->ViewColor();
	if (IsSelected() || complete) {
		owner->SetHighColor(background);
		owner->FillRect(frame);
	}
	owner->SetLowColor(background);
	owner->SetHighColor(IsEnabled() ? vkit::kBlack : vkit::kDisabledText);
	float indent = 4;
	if (dynamic_cast<BOutlineListView*>(owner) == NULL)
		indent += OutlineLevel() * 10;
	owner->DrawString(fText, BPoint(frame.left + indent, frame.top + fBaseline));
}

void
BStringItem::SetText(const char* text)
{
	free(fText);
	fText = strdup(text != NULL ? text : "");
}

const char*
BStringItem::Text() const
{
	return fText;
}
