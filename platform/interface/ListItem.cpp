/* BListItem and BStringItem: the rows of a list, their state, height and drawing. */

#include <ListItem.h>

#include "interface/ViewArchive.h"
#include <vkit/Instantiation.h>

#include <Font.h>
#include <OutlineListView.h>
#include <View.h>

#include "interface/ControlLook.h"

#include <math.h>
#include <stdlib.h>
#include <string.h>

// Keeps the state of one list row, and for string rows the text and its drawing. Update measures
// the font and has to run before a row is drawn or placed, because height and baseline start at 0.
// The setters only change fields: redrawing and telling anyone is left to the caller. Archiving
// calls the base class first and stops at its error, and the archive constructors read the same
// fields back.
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
	// Rounded up to whole pixels with one more added: 9.3, 2.4 and 0.5 make 12.2, so the row is 14
	// high.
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
// A height set here lasts until the next Update, which works it out from the font again.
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

// The item keeps its own copy of the text, and NULL is stored as an empty string.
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
	// A whole number keeps the text on a pixel row.
	fBaseline = ceilf(height.ascent);
}

void
BStringItem::DrawItem(BView* owner, BRect frame, bool complete)
{
	rgb_color background = IsSelected() ? vkit::kSelectedRow : owner->ViewColor();
	// An unselected row is not filled unless asked, so it counts on the owner's background being
	// there already.
	if (IsSelected() || complete) {
		owner->SetHighColor(background);
		owner->FillRect(frame);
	}
	// Needed even without a fill, since the smoothed edges of the letters blend towards the low
	// color.
	owner->SetLowColor(background);
	owner->SetHighColor(IsEnabled() ? vkit::kBlack : vkit::kDisabledText);
	// Level 2 starts at 24 pixels, but in an outline list the level adds nothing here.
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

// The pointer belongs to the item and ends with the next SetText or the item itself.
const char*
BStringItem::Text() const
{
	return fText;
}

// The comma expression makes the registration run while static objects are set up.
static const bool sBStringItemRegistered =
	(vkit::RegisterInstantiationFunc("BStringItem", BStringItem::Instantiate), true);

BListItem::BListItem(BMessage* archive) :
	BListItem((uint32)vkit::ArchivedInt32(archive, "_li_outline_level", 0),
		archive != NULL ? archive->GetBool("_li_expanded", true) : true)
{
	if (archive == NULL)
		return;
	fSelected = archive->GetBool("_sel", false);
	fEnabled = !archive->GetBool("_disable", false);
}

status_t
BListItem::Archive(BMessage* archive, bool deep) const
{
	status_t status = BArchivable::Archive(archive, deep);
	if (status != B_OK)
		return status;
	archive->AddInt32("_li_outline_level", (int32)fLevel);
	archive->AddBool("_li_expanded", fExpanded);
	// Written only when they differ from what the archive constructor assumes for absent fields.
	if (fSelected)
		archive->AddBool("_sel", true);
	if (!fEnabled)
		archive->AddBool("_disable", true);
	return B_OK;
}

// Height and baseline are not archived; Update has to supply them.
BStringItem::BStringItem(BMessage* archive) :
	BListItem(archive),
	fText(strdup(vkit::ArchivedString(archive, "_label", ""))),
	fBaseline(0)
{
}

status_t
BStringItem::Archive(BMessage* archive, bool deep) const
{
	status_t status = BListItem::Archive(archive, deep);
	if (status == B_OK)
		status = archive->AddString("_label", fText != NULL ? fText : "");
	return status;
}

BArchivable*
BStringItem::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BStringItem"))
		return NULL;
	return new BStringItem(archive);
}
