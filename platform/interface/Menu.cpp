/* BMenu: items, submenus, marks, shortcuts and tracking with the mouse and the keyboard. */

#include <Menu.h>

#include "interface/ViewArchive.h"
#include <vkit/Instantiation.h>

#include <Message.h>
#include <Window.h>
#include <vkit/ViewState.h>

#include "interface/ControlLook.h"
#include "interface/MenuWindow.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

const float kColumnLeft = 16;
const float kColumnRight = 10;
const float kShortcutGap = 20;
const float kRowPadding = 8;
const float kSeparatorHeight = 9;

} // namespace

// #pragma mark - BMenuItem

BMenuItem::BMenuItem(const char* label, BMessage* message, char shortcut, uint32 modifiers) :
	BInvoker(message, NULL, NULL),
	fLabel(strdup(label != NULL ? label : "")),
	fSubmenu(NULL),
	fMenu(NULL),
	fShortcut(shortcut),
	fModifiers(modifiers),
	fEnabled(true),
	fMarked(false)
{
}

BMenuItem::BMenuItem(BMenu* submenu, BMessage* message) :
	BInvoker(message, NULL, NULL),
	fLabel(strdup(submenu != NULL && submenu->Name() != NULL ? submenu->Name() : "")),
	fSubmenu(submenu),
	fMenu(NULL),
	fShortcut(0),
	fModifiers(0),
	fEnabled(true),
	fMarked(false)
{
	if (submenu != NULL)
		submenu->fSuperitem = this;
}

BMenuItem::~BMenuItem()
{
	free(fLabel);
	if (fSubmenu != NULL && fSubmenu->Window() == NULL)
		delete fSubmenu;
}

void
BMenuItem::SetLabel(const char* label)
{
	free(fLabel);
	fLabel = strdup(label != NULL ? label : "");
	if (fMenu != NULL) {
		fMenu->_Layout();
		fMenu->Invalidate();
	}
}

const char*
BMenuItem::Label() const
{
	return fLabel;
}

void
BMenuItem::SetEnabled(bool enabled)
{
	fEnabled = enabled;
	if (fMenu != NULL)
		fMenu->Invalidate();
}

bool
BMenuItem::IsEnabled() const
{
	return fEnabled && (fMenu == NULL || fMenu->IsEnabled());
}

void
BMenuItem::SetMarked(bool marked)
{
	fMarked = marked;
	if (fMenu == NULL)
		return;
	fMenu->Invalidate();
	// A menu field shows the marked item of its menu. Only the thread that holds the
	// field's window draws it: a pop-up window marking its choice leaves that to the field,
	// which redraws once it hears the menu has closed.
	BMenu* super = fMenu->Supermenu();
	BWindow* superWindow = super != NULL ? super->Window() : NULL;
	if (super != NULL && (superWindow == NULL || superWindow->IsLocked()))
		super->Invalidate();
}

bool
BMenuItem::IsMarked() const
{
	return fMarked;
}

void
BMenuItem::SetShortcut(char shortcut, uint32 modifiers)
{
	fShortcut = shortcut;
	fModifiers = modifiers;
	if (fMenu != NULL)
		fMenu->_Layout();
}

char
BMenuItem::Shortcut(uint32* modifiers) const
{
	if (modifiers != NULL)
		*modifiers = fModifiers;
	return fShortcut;
}

BMenu*
BMenuItem::Submenu() const
{
	return fSubmenu;
}

BMenu*
BMenuItem::Menu() const
{
	return fMenu;
}

BRect
BMenuItem::Frame() const
{
	return fFrame;
}

status_t
BMenuItem::Invoke(BMessage* message)
{
	if (!IsEnabled())
		return B_ERROR;
	if (message == NULL)
		message = Message();
	if (message == NULL)
		return B_BAD_VALUE;
	BMessage copy(*message);
	copy.AddInt64("when", system_time());
	copy.AddPointer("source", this);
	if (fMenu != NULL)
		copy.AddInt32("index", fMenu->IndexOf(this));
	if (!Messenger().IsValid()) {
		// The window of the menu bar this item is in.
		BMenu* top = fMenu;
		while (top != NULL && top->Supermenu() != NULL)
			top = top->Supermenu();
		if (top == NULL || top->Window() == NULL)
			return B_BAD_PORT_ID;
		return BMessenger(top->Window()).SendMessage(&copy);
	}
	return BInvoker::Invoke(&copy);
}

void
BMenuItem::_ShortcutText(char* buffer, size_t size) const
{
	if (fShortcut == 0) {
		buffer[0] = '\0';
		return;
	}
	char key = fShortcut >= 'a' && fShortcut <= 'z' ? fShortcut - 'a' + 'A' : fShortcut;
	snprintf(buffer, size, "%s%s%sCtrl+%c", (fModifiers & B_SHIFT_KEY) != 0 ? "Shift+" : "",
		(fModifiers & B_OPTION_KEY) != 0 ? "Alt+" : "",
		(fModifiers & B_CONTROL_KEY) != 0 ? "Ctrl+" : "", key);
}

void
BMenuItem::_Draw(BView* owner, BRect frame, bool highlighted, bool inRow)
{
	rgb_color background =
		highlighted ? tint_color(vkit::kPanelColor, B_DARKEN_2_TINT) : vkit::kPanelColor;
	owner->SetHighColor(background);
	owner->FillRect(frame);
	owner->SetLowColor(background);
	owner->SetHighColor(IsEnabled() ? vkit::kBlack : vkit::kDisabledText);
	float baseline = vkit::CenteredBaseline(owner, frame);
	if (inRow) {
		owner->DrawString(fLabel, BPoint(frame.left + kRowPadding, baseline));
		return;
	}
	owner->DrawString(fLabel, BPoint(frame.left + kColumnLeft, baseline));
	if (fMarked) {
		float y = floorf((frame.top + frame.bottom) / 2);
		owner->StrokeLine(BPoint(frame.left + 4, y), BPoint(frame.left + 6, y + 2));
		owner->StrokeLine(BPoint(frame.left + 6, y + 2), BPoint(frame.left + 10, y - 3));
	}
	char shortcut[32];
	_ShortcutText(shortcut, sizeof(shortcut));
	if (shortcut[0] != '\0') {
		float width = owner->StringWidth(shortcut);
		owner->DrawString(shortcut, BPoint(frame.right - kColumnRight - width, baseline));
	}
	if (fSubmenu != NULL) {
		float x = frame.right - 8, y = floorf((frame.top + frame.bottom) / 2);
		owner->FillTriangle(BPoint(x - 3, y - 3), BPoint(x - 3, y + 3), BPoint(x, y));
	}
}

// #pragma mark - BSeparatorItem

BSeparatorItem::BSeparatorItem() :
	BMenuItem("", NULL)
{
	BMenuItem::SetEnabled(false);
}

BSeparatorItem::~BSeparatorItem()
{
}

void
BSeparatorItem::SetEnabled(bool)
{
}

void
BSeparatorItem::_Draw(BView* owner, BRect frame, bool, bool)
{
	owner->SetHighColor(vkit::kPanelColor);
	owner->FillRect(frame);
	float y = floorf((frame.top + frame.bottom) / 2);
	owner->SetHighColor(vkit::kShadowEdge);
	owner->StrokeLine(BPoint(frame.left + 2, y), BPoint(frame.right - 2, y));
	owner->SetHighColor(vkit::kLightEdge);
	owner->StrokeLine(BPoint(frame.left + 2, y + 1), BPoint(frame.right - 2, y + 1));
}

// #pragma mark - BMenu

BMenu::BMenu(const char* name, menu_layout layout) :
	BView(BRect(0, 0, 10, 10), name, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW),
	fLayout(layout),
	fSuperitem(NULL),
	fHighlight(-1),
	fEnabled(true),
	fTracking(false)
{
	SetViewColor(vkit::kPanelColor);
	SetLowColor(vkit::kPanelColor);
}

BMenu::~BMenu()
{
	for (BMenuItem* item : fItems)
		delete item;
}

void
BMenu::AttachedToWindow()
{
	BView::AttachedToWindow();
	_Layout();
}

bool
BMenu::AddItem(BMenuItem* item)
{
	return AddItem(item, CountItems());
}

bool
BMenu::AddItem(BMenuItem* item, int32 index)
{
	if (item == NULL || index < 0 || index > CountItems() || item->fMenu != NULL)
		return false;
	fItems.insert(fItems.begin() + index, item);
	item->fMenu = this;
	_Layout();
	Invalidate();
	return true;
}

bool
BMenu::AddItem(BMenu* submenu)
{
	return AddItem(submenu, CountItems());
}

bool
BMenu::AddItem(BMenu* submenu, int32 index)
{
	if (submenu == NULL)
		return false;
	BMenuItem* item = new BMenuItem(submenu);
	if (!AddItem(item, index)) {
		item->fSubmenu = NULL;
		delete item;
		return false;
	}
	return true;
}

bool
BMenu::AddSeparatorItem()
{
	return AddItem(new BSeparatorItem());
}

BMenuItem*
BMenu::RemoveItem(int32 index)
{
	if (index < 0 || index >= CountItems())
		return NULL;
	BMenuItem* item = fItems[index];
	fItems.erase(fItems.begin() + index);
	item->fMenu = NULL;
	if (fHighlight >= CountItems())
		fHighlight = -1;
	_Layout();
	Invalidate();
	return item;
}

bool
BMenu::RemoveItem(BMenuItem* item)
{
	BMenuItem* removed = RemoveItem(IndexOf(item));
	delete removed;
	return removed != NULL;
}

BMenuItem*
BMenu::ItemAt(int32 index) const
{
	return index >= 0 && index < CountItems() ? fItems[index] : NULL;
}

BMenu*
BMenu::SubmenuAt(int32 index) const
{
	BMenuItem* item = ItemAt(index);
	return item != NULL ? item->Submenu() : NULL;
}

int32
BMenu::CountItems() const
{
	return (int32)fItems.size();
}

int32
BMenu::IndexOf(BMenuItem* item) const
{
	for (size_t i = 0; i < fItems.size(); i++) {
		if (fItems[i] == item)
			return (int32)i;
	}
	return -1;
}

BMenuItem*
BMenu::FindItem(const char* label) const
{
	for (BMenuItem* item : fItems) {
		if (label != NULL && strcmp(item->Label(), label) == 0)
			return item;
		if (item->Submenu() != NULL) {
			BMenuItem* found = item->Submenu()->FindItem(label);
			if (found != NULL)
				return found;
		}
	}
	return NULL;
}

BMenuItem*
BMenu::FindItem(uint32 command) const
{
	for (BMenuItem* item : fItems) {
		if (item->Message() != NULL && item->Command() == command)
			return item;
		if (item->Submenu() != NULL) {
			BMenuItem* found = item->Submenu()->FindItem(command);
			if (found != NULL)
				return found;
		}
	}
	return NULL;
}

BMenuItem*
BMenu::FindMarked()
{
	for (BMenuItem* item : fItems) {
		if (item->IsMarked())
			return item;
	}
	return NULL;
}

BMenuItem*
BMenu::Superitem() const
{
	return fSuperitem;
}

BMenu*
BMenu::Supermenu() const
{
	return fSuperitem != NULL ? fSuperitem->Menu() : NULL;
}

void
BMenu::SetEnabled(bool enabled)
{
	fEnabled = enabled;
	Invalidate();
}

bool
BMenu::IsEnabled() const
{
	if (!fEnabled)
		return false;
	return fSuperitem == NULL || fSuperitem->IsEnabled();
}

menu_layout
BMenu::Layout() const
{
	return fLayout;
}

void
BMenu::_Layout()
{
	float line = vkit::LineHeight(this);
	if (fLayout == B_ITEMS_IN_ROW) {
		float x = 2;
		float bottom = Bounds().bottom;
		for (BMenuItem* item : fItems) {
			float width = ceilf(StringWidth(item->Label())) + 2 * kRowPadding;
			item->fFrame = BRect(x, 1, x + width - 1, bottom - 1);
			x += width;
		}
		return;
	}
	float width = 0;
	for (BMenuItem* item : fItems) {
		char shortcut[32];
		item->_ShortcutText(shortcut, sizeof(shortcut));
		float itemWidth = kColumnLeft + ceilf(StringWidth(item->Label())) + kColumnRight;
		if (shortcut[0] != '\0')
			itemWidth += kShortcutGap + ceilf(StringWidth(shortcut));
		if (item->Submenu() != NULL)
			itemWidth += 12;
		width = fmaxf(width, itemWidth);
	}
	width = fmaxf(width, 60);
	float y = 2;
	for (BMenuItem* item : fItems) {
		float height = item->_IsSeparator() ? kSeparatorHeight : line + 5;
		item->fFrame = BRect(2, y, 2 + width - 1, y + height - 1);
		y += height;
	}
}

void
BMenu::GetPreferredSize(float* width, float* height)
{
	float preferredWidth, preferredHeight;
	if (fLayout == B_ITEMS_IN_ROW) {
		preferredWidth = 3;
		for (BMenuItem* item : fItems)
			preferredWidth += ceilf(StringWidth(item->Label())) + 2 * kRowPadding;
		preferredHeight = vkit::LineHeight(this) + 7;
	} else {
		BRect bounds = _PreferredBounds();
		preferredWidth = bounds.Width();
		preferredHeight = bounds.Height();
	}
	if (width != NULL)
		*width = preferredWidth;
	if (height != NULL)
		*height = preferredHeight;
}

BRect
BMenu::_PreferredBounds()
{
	_Layout();
	if (fItems.empty())
		return BRect(0, 0, 63, 8);
	BRect last = fItems.back()->fFrame;
	return BRect(0, 0, last.right + 2, last.bottom + 2);
}

int32
BMenu::_ItemAt(BPoint where) const
{
	for (size_t i = 0; i < fItems.size(); i++) {
		if (fItems[i]->fFrame.Contains(where))
			return (int32)i;
	}
	return -1;
}

void
BMenu::_SetHighlight(int32 index)
{
	if (index == fHighlight)
		return;
	fHighlight = index;
	Invalidate();
}

bool
BMenu::_MoveHighlight(int32 direction)
{
	int32 count = (int32)fItems.size();
	int32 index = fHighlight;
	if (index < 0 || index >= count)
		index = direction > 0 ? -1 : count;
	for (int32 step = 0; step < count; step++) {
		index = (index + direction + count) % count;
		BMenuItem* item = fItems[index];
		if (!item->_IsSeparator() && item->IsEnabled()) {
			_SetHighlight(index);
			return true;
		}
	}
	return false;
}

void
BMenu::Draw(BRect)
{
	BRect bounds = Bounds();
	if (fLayout != B_ITEMS_IN_ROW)
		vkit::DrawBevel(this, bounds, true);
	for (size_t i = 0; i < fItems.size(); i++) {
		BMenuItem* item = fItems[i];
		bool highlighted = (int32)i == fHighlight && !item->_IsSeparator()
			&& (fLayout == B_ITEMS_IN_ROW || item->IsEnabled());
		item->_Draw(this, item->fFrame, highlighted, fLayout == B_ITEMS_IN_ROW);
	}
}

void
BMenu::MouseDown(BPoint where)
{
	fTracking = true;
	_SetHighlight(_ItemAt(where));
}

void
BMenu::MouseMoved(BPoint where, uint32 transit, const BMessage*)
{
	if (transit == B_EXITED_VIEW || transit == B_OUTSIDE_VIEW) {
		// On the way into its open submenu, an item stays lit.
		BMenuItem* item = ItemAt(fHighlight);
		if (item == NULL || item->Submenu() == NULL)
			_SetHighlight(-1);
		return;
	}
	int32 index = _ItemAt(where);
	if (index == fHighlight)
		return;
	_SetHighlight(index);
	vkit::MenuWindow* window = dynamic_cast<vkit::MenuWindow*>(Window());
	if (window != NULL)
		window->Hovered(index);
}

void
BMenu::MouseUp(BPoint where)
{
	fTracking = false;
	int32 index = _ItemAt(where);
	BMenuItem* item = ItemAt(index);
	if (item == NULL || item->_IsSeparator() || !item->IsEnabled())
		return;
	vkit::MenuWindow* window = dynamic_cast<vkit::MenuWindow*>(Window());
	if (window != NULL && item->Submenu() != NULL)
		window->Hovered(index); // a click opens the submenu, as the pointer does
	else if (window != NULL)
		window->Chosen(index);
	else
		item->Invoke();
}

void
BMenu::GetKitState(vkit::ViewState* state) const
{
	BView::GetKitState(state);
	state->enabled = IsEnabled();
	for (BMenuItem* item : fItems)
		state->items.push_back(item->_IsSeparator() ? "-" : item->Label());
}

static const bool sBMenuItemRegistered =
	(vkit::RegisterInstantiationFunc("BMenuItem", BMenuItem::Instantiate), true);

static const bool sBSeparatorItemRegistered =
	(vkit::RegisterInstantiationFunc("BSeparatorItem", BSeparatorItem::Instantiate), true);

static const bool sBMenuRegistered =
	(vkit::RegisterInstantiationFunc("BMenu", BMenu::Instantiate), true);

BMenuItem::BMenuItem(BMessage* archive) :
	BMenuItem(archive != NULL ? archive->GetString("_label", "") : "",
		vkit::ArchivedMessage(archive, "_msg"), (char)vkit::ArchivedInt32(archive, "_shortcut", 0),
		(uint32)vkit::ArchivedInt32(archive, "_mods", 0))
{
	if (archive == NULL)
		return;
	fEnabled = !archive->GetBool("_disable", false);
	fMarked = archive->GetBool("_marked", false);
	BMessage submenu;
	if (archive->FindMessage("_submenu", &submenu) == B_OK) {
		fSubmenu = vkit::InstantiateAs<BMenu>(&submenu);
		if (fSubmenu != NULL)
			fSubmenu->fSuperitem = this;
	}
}

status_t
BMenuItem::Archive(BMessage* archive, bool deep) const
{
	status_t status = BArchivable::Archive(archive, deep);
	if (status != B_OK)
		return status;
	archive->AddString("_label", fLabel);
	if (Message() != NULL)
		archive->AddMessage("_msg", Message());
	if (fShortcut != 0) {
		archive->AddInt32("_shortcut", fShortcut);
		archive->AddInt32("_mods", (int32)fModifiers);
	}
	if (!fEnabled)
		archive->AddBool("_disable", true);
	if (fMarked)
		archive->AddBool("_marked", true);
	if (fSubmenu != NULL && deep) {
		BMessage submenu;
		status = fSubmenu->Archive(&submenu, true);
		if (status == B_OK)
			status = archive->AddMessage("_submenu", &submenu);
	}
	return status;
}

BArchivable*
BMenuItem::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BMenuItem"))
		return NULL;
	return new BMenuItem(archive);
}

BSeparatorItem::BSeparatorItem(BMessage*) :
	BSeparatorItem()
{
}

status_t
BSeparatorItem::Archive(BMessage* archive, bool deep) const
{
	return BArchivable::Archive(archive, deep);
}

BArchivable*
BSeparatorItem::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BSeparatorItem"))
		return NULL;
	return new BSeparatorItem(archive);
}

BMenu::BMenu(BMessage* archive) :
	BMenu(vkit::ArchivedName(archive),
		(menu_layout)vkit::ArchivedChoice(archive, "_layout", B_ITEMS_IN_COLUMN,
			{B_ITEMS_IN_ROW, B_ITEMS_IN_COLUMN, B_ITEMS_IN_MATRIX}))
{
	_RestoreFromArchive(archive);
}

void
BMenu::_RestoreFromArchive(BMessage* archive)
{
	if (archive == NULL)
		return;
	vkit::RestoreView(this, archive, false);
	if (archive->GetBool("_disable", false))
		SetEnabled(false);
	vkit::RestoreAll<BMenuItem>(archive, "_items", [this](BMenuItem* item) { AddItem(item); });
}

status_t
BMenu::Archive(BMessage* archive, bool deep) const
{
	// The items are the menu's: archived as items, never as child views.
	status_t status = BView::Archive(archive, false);
	if (status != B_OK)
		return status;
	archive->AddInt32("_layout", (int32)fLayout);
	if (!fEnabled)
		archive->AddBool("_disable", true);
	return deep ? vkit::ArchiveAll(fItems, archive, "_items") : B_OK;
}

BArchivable*
BMenu::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BMenu"))
		return NULL;
	return new BMenu(archive);
}
