/* BDeskbar: no bar runs on a Linux desktop, and it holds no items. */
#include <Deskbar.h>

// Answers every query with a fixed value and reads or stores no state, so calls may come in any
// order and a setter never changes what a getter reports. The setters return B_UNSUPPORTED, while
// a lookup by name or id ends in B_NAME_NOT_FOUND.
BDeskbar::BDeskbar()
{
}

BDeskbar::~BDeskbar()
{
}

bool
BDeskbar::IsRunning() const
{
	return false;
}

BRect
BDeskbar::Frame() const
{
	// A default BRect is invalid, its right and bottom at -1 against 0, so IsValid() tells a
	// caller there is no area.
	return BRect();
}

deskbar_location
BDeskbar::Location(bool* _isExpanded) const
{
	// The flag is optional and has to agree with IsExpanded().
	if (_isExpanded != NULL)
		*_isExpanded = true;
	return B_DESKBAR_RIGHT_TOP;
}

status_t
BDeskbar::SetLocation(deskbar_location, bool)
{
	return B_UNSUPPORTED;
}

bool
BDeskbar::IsExpanded() const
{
	return true;
}

status_t
BDeskbar::Expand(bool)
{
	return B_UNSUPPORTED;
}

bool
BDeskbar::IsAlwaysOnTop() const
{
	return false;
}

status_t
BDeskbar::SetAlwaysOnTop(bool)
{
	return B_UNSUPPORTED;
}

bool
BDeskbar::IsAutoRaise() const
{
	return false;
}

status_t
BDeskbar::SetAutoRaise(bool)
{
	return B_UNSUPPORTED;
}

bool
BDeskbar::IsAutoHide() const
{
	return false;
}

status_t
BDeskbar::SetAutoHide(bool)
{
	return B_UNSUPPORTED;
}

status_t
BDeskbar::GetItemInfo(int32, const char** _name) const
{
	if (_name == NULL)
		return B_BAD_VALUE;
	*_name = NULL;
	return B_NAME_NOT_FOUND;
}

status_t
BDeskbar::GetItemInfo(const char* name, int32* _id) const
{
	// Either pointer being NULL returns before the write, so _id is then left as it was.
	if (name == NULL || _id == NULL)
		return B_BAD_VALUE;
	*_id = -1;
	return B_NAME_NOT_FOUND;
}

bool
BDeskbar::HasItem(int32) const
{
	return false;
}

bool
BDeskbar::HasItem(const char*) const
{
	return false;
}

uint32
BDeskbar::CountItems() const
{
	return 0;
}

float
BDeskbar::MaxItemWidth() const
{
	return 129;
}

float
BDeskbar::MaxItemHeight() const
{
	return 16;
}

status_t
BDeskbar::AddItem(BView* archivableView, int32* _id)
{
	// Set before the view is checked, so _id is -1 on both failures. The view is not deleted here.
	if (_id != NULL)
		*_id = -1;
	if (archivableView == NULL)
		return B_BAD_VALUE;
	return B_UNSUPPORTED;
}

status_t
BDeskbar::AddItem(entry_ref* addOn, int32* _id)
{
	if (_id != NULL)
		*_id = -1;
	if (addOn == NULL)
		return B_BAD_VALUE;
	return B_UNSUPPORTED;
}

status_t
BDeskbar::RemoveItem(int32)
{
	return B_NAME_NOT_FOUND;
}

status_t
BDeskbar::RemoveItem(const char* name)
{
	if (name == NULL)
		return B_BAD_VALUE;
	return B_NAME_NOT_FOUND;
}

status_t
get_deskbar_frame(BRect* frame)
{
	// No Deskbar runs on this desktop.
	if (frame != NULL)
		*frame = BRect();
	// The call fails even though an invalid rectangle was stored.
	return B_ERROR;
}
