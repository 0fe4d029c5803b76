/* BMenu: items, submenus, marks, shortcuts and tracking with the mouse and the keyboard. */

#include <Menu.h>

#include "interface/ViewArchive.h"
#include <vkit/Instantiation.h>

#include <MenuBar.h>
#include <Message.h>
#include <String.h>
#include <Window.h>
#include <vkit/ViewState.h>

#include "interface/ControlLook.h"
#include "interface/MenuWindow.h"
#include "interface/PopUpWindow.h"

#include <ctype.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

// Builds the items of a menu, lays them out, draws them and turns mouse input into a choice. A
// menu owns its items; adding one or changing its label runs _Layout, which picks the trigger
// letters and sets the frames that drawing and hit testing then read. Items and menus link both
// ways, through fMenu and fSubmenu downwards and fSuperitem upwards, and these links must be kept
// in step because enabling, relabelling and message delivery climb them. A mouse event becomes an
// item index, which goes to the menu window when there is one; otherwise the item is invoked
// directly. The last part archives and restores menus and items.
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
	fTrigger(0),
	fTriggerOffset(-1),
	fEnabled(true),
	fMarked(false),
	fSelected(false)
{
}

// The label is the submenu's name, or its marked item's label when the submenu takes its label
// from the mark. The item belongs to no menu yet, so SetLabel here just replaces the string and
// lays nothing out.
BMenuItem::BMenuItem(BMenu* submenu, BMessage* message) :
	BInvoker(message, NULL, NULL),
	fLabel(strdup(submenu != NULL && submenu->Name() != NULL ? submenu->Name() : "")),
	fSubmenu(submenu),
	fMenu(NULL),
	fShortcut(0),
	fModifiers(0),
	fTrigger(0),
	fTriggerOffset(-1),
	fEnabled(true),
	fMarked(false),
	fSelected(false)
{
	if (submenu == NULL)
		return;
	// This back link is what Supermenu() and the enabled checks climb. Code that parts a submenu
	// from its item has to clear both directions.
	submenu->fSuperitem = this;
	BMenuItem* marked = submenu->IsLabelFromMarked() ? submenu->FindMarked() : NULL;
	if (marked != NULL)
		SetLabel(marked->Label());
}

BMenuItem::~BMenuItem()
{
	free(fLabel);
	// Only a submenu outside any window goes with its item; one still attached to a window is left
	// alone.
	if (fSubmenu != NULL && fSubmenu->Window() == NULL)
		delete fSubmenu;
}

void
BMenuItem::SetLabel(const char* label)
{
	free(fLabel);
	fLabel = strdup(label != NULL ? label : "");
	// A new text changes the item's width and perhaps its trigger letter, so the whole menu is
	// measured again, not just this item redrawn.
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
	// This and BMenu::IsEnabled call each other up the chain of superitems, so disabling one menu
	// or item disables what hangs below it without touching the flags there.
	return fEnabled && (fMenu == NULL || fMenu->IsEnabled());
}

// Whether this thread may draw the view: it is in no window, or in one this thread has locked.
// A pop-up menu's thread marking the item it closes with leaves the menu field that opened it
// (in its own window) to redraw when it hears the pop-up closed.
static bool
drawable_here(BView* view)
{
	BWindow* window = view->Window();
	return window == NULL || window->IsLocked();
}

void
BMenuItem::SetMarked(bool marked)
{
	fMarked = marked;
	if (fMenu == NULL)
		return;
	// The siblings' flags are cleared directly, as calling SetMarked on each would relabel and
	// redraw again and again. Unmarking in radio mode clears nothing else and can leave the menu
	// with no mark.
	if (marked && fMenu->IsRadioMode()) {
		for (BMenuItem* other : fMenu->fItems) {
			if (other != this)
				other->fMarked = false;
		}
	}
	if (drawable_here(fMenu))
		fMenu->Invalidate();
	// The item that holds the menu shows the marked label (a menu field draws it itself).
	BMenuItem* super = fMenu->Superitem();
	BMenu* holder = super != NULL ? super->Menu() : NULL;
	// A holder shown in a window this thread has not locked is neither relabelled nor redrawn,
	// since both would touch that window's view.
	if (super == NULL || (holder != NULL && !drawable_here(holder)))
		return;
	if (marked && fMenu->IsLabelFromMarked())
		super->SetLabel(fLabel);
	else if (holder != NULL)
		holder->Invalidate();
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

void
BMenuItem::SetTrigger(char trigger)
{
	fTrigger = trigger;
	// The requested letter may free or take one that another item uses, so the triggers of the
	// whole menu are chosen again.
	if (fMenu != NULL) {
		fMenu->_ChooseTriggers();
		fMenu->Invalidate();
	}
}

char
BMenuItem::Trigger() const
{
	// The letter comes back as the label spells it: with 'O' requested for "Close", the offset is
	// 2 and the result is 'o'. The requested letter is returned only while no offset has been
	// found.
	if (fTriggerOffset >= 0)
		return fLabel[fTriggerOffset];
	return fTrigger;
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
	// A disabled item gives B_ERROR, and an item with neither an argument nor a message of its own
	// gives B_BAD_VALUE; nothing is sent in either case.
	if (!IsEnabled())
		return B_ERROR;
	if (message == NULL)
		message = Message();
	if (message == NULL)
		return B_BAD_VALUE;
	// The extra fields go into a copy, so the item's own message does not gather another "when"
	// and "source" with each invocation.
	BMessage copy(*message);
	copy.AddInt64("when", system_time());
	copy.AddPointer("source", this);
	if (fMenu != NULL)
		copy.AddInt32("index", fMenu->IndexOf(this));
	if (!Messenger().IsValid()) {
		// The window of the menu bar this item is in.
		BMenu* top = fMenu;
		// An open submenu can sit in a window of its own, so the search climbs to the topmost menu
		// and uses that one's window. Without such a window there is nowhere to send, and the call
		// fails with B_BAD_PORT_ID.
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
	// Only the shown key is capitalised; fShortcut keeps its case. 's' with B_SHIFT_KEY reads
	// "Ctrl+Shift+S". "Ctrl+" is printed whatever the modifiers, B_OPTION_KEY shows as "Alt+" and
	// B_CONTROL_KEY as "Super+". The longest text, with all three, has 22 characters and fits the
	// callers' 48-byte buffers.
	char key = fShortcut >= 'a' && fShortcut <= 'z' ? fShortcut - 'a' + 'A' : fShortcut;
	snprintf(buffer, size, "Ctrl+%s%s%s%c", (fModifiers & B_OPTION_KEY) != 0 ? "Alt+" : "",
		(fModifiers & B_SHIFT_KEY) != 0 ? "Shift+" : "",
		(fModifiers & B_CONTROL_KEY) != 0 ? "Super+" : "", key);
}

void
BMenuItem::GetContentSize(float* width, float* height)
{
	float labelWidth = 0, labelHeight = 0;
	// The text is measured in the menu's font, so an item in no menu reports a size of 0 by 0.
	// _AddItem sets fMenu before it lays out for this reason.
	if (fMenu != NULL) {
		labelWidth = ceilf(fMenu->StringWidth(fLabel));
		labelHeight = vkit::LineHeight(fMenu);
	}
	if (width != NULL)
		*width = labelWidth;
	if (height != NULL)
		*height = labelHeight;
}

void
BMenuItem::TruncateLabel(float maxWidth, char* newLabel)
{
	BFont font;
	if (fMenu != NULL)
		fMenu->GetFont(&font);
	BString label(fLabel);
	font.TruncateString(&label, B_TRUNCATE_END, maxWidth);
	// Nothing bounds this copy: the caller must supply a buffer that holds the shortened label
	// with its ellipsis and terminator, as DrawContent does.
	strcpy(newLabel, label.String());
}

BPoint
BMenuItem::ContentLocation() const
{
	// Column items start further right to leave room for the mark; row and matrix items draw no
	// mark and need just a small margin.
	if (fMenu != NULL && fMenu->Layout() == B_ITEMS_IN_ROW)
		return BPoint(fFrame.left + kRowPadding, fFrame.top + 2);
	if (fMenu != NULL && fMenu->Layout() == B_ITEMS_IN_MATRIX)
		return BPoint(fFrame.left + 2, fFrame.top + 2);
	return BPoint(fFrame.left + kColumnLeft, fFrame.top + 2);
}

bool
BMenuItem::IsSelected() const
{
	return fSelected;
}

void
BMenuItem::Highlight(bool on)
{
	if (on == fSelected)
		return;
	fSelected = on;
	// Only this item's frame is redrawn, as a highlight changes no sizes.
	if (fMenu != NULL)
		fMenu->Invalidate(fFrame);
}

void
BMenuItem::DrawContent()
{
	BMenu* menu = fMenu;
	if (menu == NULL)
		return;
	// The pen marks the top left of the content, where Draw has put it; DrawString wants a
	// baseline, so the font's ascent is added.
	BPoint pen = menu->PenLocation();
	font_height height;
	menu->GetFontHeight(&height);
	float baseline = pen.y + ceilf(height.ascent);
	const char* label = fLabel;
	char* truncated = NULL;
	float most = menu->MaxContentWidth();
	if (most > 0 && menu->Layout() == B_ITEMS_IN_COLUMN && menu->StringWidth(fLabel) > most) {
		// The four extra bytes are for a three-byte UTF-8 ellipsis and the terminating zero.
		truncated = (char*)malloc(strlen(fLabel) + 4);
		TruncateLabel(most, truncated);
		label = truncated;
	}
	menu->DrawString(label, BPoint(pen.x, baseline));
	// The trigger offset counts bytes in the full label, so a truncated label gets no underline.
	// Closed menus and disabled items get none either.
	if (fTriggerOffset >= 0 && truncated == NULL && menu->AreTriggersEnabled() && menu->_IsOpen()
		&& IsEnabled()) {
		float left = pen.x + menu->StringWidth(fLabel, fTriggerOffset);
		int32 length = 1;
		// Bytes of the form 10xxxxxx continue a UTF-8 character. Counting them in makes the
		// underline span the whole character and keeps StringWidth from measuring part of one.
		while (((uint8)fLabel[fTriggerOffset + length] & 0xc0) == 0x80)
			length++;
		float right = left + menu->StringWidth(fLabel + fTriggerOffset, length) - 1;
		menu->StrokeLine(BPoint(left, baseline + 1), BPoint(right, baseline + 1));
	}
	free(truncated);
}

void
BMenuItem::Draw()
{
	BMenu* menu = fMenu;
	if (menu == NULL)
		return;
	bool inRow = menu->Layout() == B_ITEMS_IN_ROW;
	// In a column or matrix a disabled item is never shown highlighted, while in a row it is.
	bool highlighted = fSelected && (inRow || IsEnabled());
	rgb_color background =
		highlighted ? tint_color(vkit::kPanelColor, B_DARKEN_2_TINT) : vkit::kPanelColor;
	menu->SetHighColor(background);
	menu->FillRect(fFrame);
	menu->SetLowColor(background);
	menu->SetHighColor(IsEnabled() ? vkit::kBlack : vkit::kDisabledText);
	BPoint content = ContentLocation();
	float contentWidth, contentHeight;
	GetContentSize(&contentWidth, &contentHeight);
	// The content stands in the middle of the item's height.
	float room = fFrame.Height() + 1 - 4 - contentHeight;
	// The 4 in the sum above is the margin of 2 at the top, already in ContentLocation, and 2 at
	// the bottom. With a frame 21 pixels high and content of 13, 4 pixels remain and the content
	// moves down 2. Content that is too tall stays at the top margin.
	if (room > 0)
		content.y += floorf(room / 2);
	menu->MovePenTo(content);
	DrawContent();
	// Set again because an overriding DrawContent may have left another colour, and the mark,
	// shortcut and arrow below use it.
	menu->SetHighColor(IsEnabled() ? vkit::kBlack : vkit::kDisabledText);
	// Rows and matrices reserve no space for a mark, shortcut or submenu arrow, so these are drawn
	// in columns only.
	if (inRow || menu->Layout() == B_ITEMS_IN_MATRIX)
		return;
	if (fMarked) {
		float y = floorf((fFrame.top + fFrame.bottom) / 2);
		menu->StrokeLine(BPoint(fFrame.left + 4, y), BPoint(fFrame.left + 6, y + 2));
		menu->StrokeLine(BPoint(fFrame.left + 6, y + 2), BPoint(fFrame.left + 10, y - 3));
	}
	char shortcut[48];
	_ShortcutText(shortcut, sizeof(shortcut));
	if (shortcut[0] != '\0') {
		float width = menu->StringWidth(shortcut);
		float baseline = vkit::CenteredBaseline(menu, fFrame);
		menu->DrawString(shortcut, BPoint(fFrame.right - kColumnRight - width, baseline));
	}
	if (fSubmenu != NULL) {
		float x = fFrame.right - 8, y = floorf((fFrame.top + fFrame.bottom) / 2);
		menu->FillTriangle(BPoint(x - 3, y - 3), BPoint(x - 3, y + 3), BPoint(x, y));
	}
}

// #pragma mark - BSeparatorItem

BSeparatorItem::BSeparatorItem() :
	BMenuItem("", NULL)
{
	// The base class's version is named because the separator's own SetEnabled ignores its
	// argument. The separator therefore stays disabled, and MouseUp and _MoveHighlight pass over
	// it.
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
BSeparatorItem::GetContentSize(float* width, float* height)
{
	if (width != NULL)
		*width = 0;
	// Leaves out the 4 pixels of vertical margin: 9 - 4 = 5. In a column, _Layout uses the full
	// kSeparatorHeight instead of this value.
	if (height != NULL)
		*height = kSeparatorHeight - 4;
}

void
BSeparatorItem::Draw()
{
	BMenu* menu = Menu();
	if (menu == NULL)
		return;
	BRect frame = Frame();
	menu->SetHighColor(vkit::kPanelColor);
	menu->FillRect(frame);
	float y = floorf((frame.top + frame.bottom) / 2);
	menu->SetHighColor(vkit::kShadowEdge);
	menu->StrokeLine(BPoint(frame.left + 2, y), BPoint(frame.right - 2, y));
	menu->SetHighColor(vkit::kLightEdge);
	menu->StrokeLine(BPoint(frame.left + 2, y + 1), BPoint(frame.right - 2, y + 1));
}

// #pragma mark - BMenu

BMenu::BMenu(const char* name, menu_layout layout) :
	BView(BRect(0, 0, 10, 10), name, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW),
	fLayout(layout),
	fSuperitem(NULL),
	fHighlight(-1),
	fMaxContentWidth(0),
	fEnabled(true),
	fTracking(false),
	fRadioMode(false),
	fLabelFromMarked(false),
	fTriggersEnabled(true)
{
	SetViewColor(vkit::kPanelColor);
	SetLowColor(vkit::kPanelColor);
}

BMenu::~BMenu()
{
	// Deleting an item also deletes its submenu when that is in no window, so a closed tree of
	// menus goes down to its leaves.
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
	// A matrix places each item where the program says: by index there is no place for it.
	if (fLayout == B_ITEMS_IN_MATRIX)
		return false;
	return _AddItem(item, index, NULL);
}

bool
BMenu::AddItem(BMenuItem* item, BRect frame)
{
	// The frame is stored as given and _Layout never alters it in a matrix, so an invalid one is
	// refused here.
	if (fLayout != B_ITEMS_IN_MATRIX || !frame.IsValid())
		return false;
	return _AddItem(item, CountItems(), &frame);
}

void
BMenu::_CloseBeforeChange()
{
	BWindow* shown = Window();
	// There is something to close only when this menu is shown in a menu window that another
	// thread runs. Called from that window's own thread, the change goes ahead with the menu open.
	if (dynamic_cast<vkit::MenuWindow*>(shown) == NULL || shown->Thread() == find_thread(NULL))
		return;
	BMenu* top = this;
	while (top->Supermenu() != NULL)
		top = top->Supermenu();
	BMenuBar* bar = dynamic_cast<BMenuBar*>(top);
	// The bar is closed only if this thread holds its window's lock; otherwise the menu stays
	// open.
	if (bar != NULL && bar->Window() != NULL && bar->Window()->IsLocked())
		bar->_Close();
}

bool
BMenu::_AddItem(BMenuItem* item, int32 index, const BRect* frame)
{
	vkit::PopUpChange change(this);
	// An item already in a menu is refused: each menu deletes its items, so one held by two would
	// be deleted twice. An index equal to the count is valid and appends.
	if (item == NULL || index < 0 || index > CountItems() || item->fMenu != NULL)
		return false;
	_CloseBeforeChange();
	fItems.insert(fItems.begin() + index, item);
	item->fMenu = this;
	if (frame != NULL)
		item->fFrame = *frame;
	// The highlight stays on the same item, not the same position: with item 2 lit, inserting at 1
	// moves the index to 3.
	if (fHighlight >= index)
		fHighlight++;
	// Marking it again, now that fMenu is set, clears the mark of whichever item had it, so the
	// newcomer wins in radio mode.
	if (item->fMarked && fRadioMode)
		item->SetMarked(true);
	_Layout();
	InvalidateLayout();
	Invalidate();
	return true;
}

bool
BMenu::AddItem(BMenu* submenu, BRect frame)
{
	if (submenu == NULL || fLayout != B_ITEMS_IN_MATRIX || !frame.IsValid())
		return false;
	BMenuItem* item = new BMenuItem(submenu);
	if (!_AddItem(item, CountItems(), &frame)) {
		// The links are cut before the delete, or the item's destructor would take the submenu
		// with it. After a failure the submenu is still the caller's.
		item->fSubmenu = NULL;
		submenu->fSuperitem = NULL;
		delete item;
		return false;
	}
	return true;
}

bool
BMenu::AddList(BList* list, int32 index)
{
	if (list == NULL || index < 0 || index > CountItems())
		return false;
	// The whole list is checked before anything is added, so a false result means the menu is
	// unchanged.
	for (int32 i = 0; i < list->CountItems(); i++) {
		BMenuItem* item = static_cast<BMenuItem*>(list->ItemAt(i));
		if (item == NULL || item->fMenu != NULL)
			return false;
		// An item listed twice still has no menu in this pass, so the fMenu check alone would let
		// it through and its second insertion would then fail halfway.
		for (int32 j = 0; j < i; j++) {
			if (list->ItemAt(j) == item)
				return false;
		}
	}
	for (int32 i = 0; i < list->CountItems(); i++)
		_AddItem(static_cast<BMenuItem*>(list->ItemAt(i)), index + i, NULL);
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
		// As with the matrix version, a refusal, here for a matrix menu or an index out of range,
		// must leave the caller's submenu alive.
		item->fSubmenu = NULL;
		submenu->fSuperitem = NULL;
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
	vkit::PopUpChange change(this);
	if (index < 0 || index >= CountItems())
		return NULL;
	_CloseBeforeChange();
	BMenuItem* item = fItems[index];
	// Its submenu, open from it, closes with it.
	if (item->fSubmenu != NULL)
		item->fSubmenu->_CloseBeforeChange();
	fItems.erase(fItems.begin() + index);
	// With no menu, the item can be added elsewhere; the caller now owns it and must delete it if
	// it is not.
	item->fMenu = NULL;
	item->fSelected = false;
	// Removing the lit item leaves none lit. Removing one before it shifts the index: with item 3
	// lit, taking out item 1 makes it 2.
	if (fHighlight == index)
		fHighlight = -1;
	else if (fHighlight > index)
		fHighlight--;
	_Layout();
	InvalidateLayout();
	Invalidate();
	return item;
}

bool
BMenu::RemoveItem(BMenuItem* item)
{
	// The item is the caller's again, as the documentation has it; only its submenu, when it
	// has one, stays with it.
	return item != NULL && RemoveItem(IndexOf(item)) != NULL;
}

bool
BMenu::RemoveItem(BMenu* submenu)
{
	// The submenu must hang directly from an item of this menu; one deeper down is refused.
	if (submenu == NULL || submenu->fSuperitem == NULL || submenu->fSuperitem->fMenu != this)
		return false;
	BMenuItem* item = RemoveItem(IndexOf(submenu->fSuperitem));
	if (item == NULL)
		return false;
	// The submenu is the caller's; the item that held it goes.
	item->fSubmenu = NULL;
	submenu->fSuperitem = NULL;
	delete item;
	return true;
}

bool
BMenu::RemoveItems(int32 index, int32 count, bool deleteItems)
{
	if (index < 0 || count < 0 || index > CountItems())
		return false;
	// Comparing with the remaining number avoids adding index and count, which could overflow. An
	// index equal to the item count is accepted and removes nothing.
	if (count > CountItems() - index)
		count = CountItems() - index;
	for (int32 i = 0; i < count; i++) {
		// The index stays put because later items move down one place after each removal. When
		// deleteItems is false the items are not returned, so the caller needs its own pointers to
		// them.
		BMenuItem* item = RemoveItem(index);
		if (deleteItems)
			delete item;
	}
	return true;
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
	// The search goes depth first: an item is tested before its submenu, and that submenu before
	// the next item. A NULL label matches nothing.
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
		// An item without a message is passed over, so it cannot match any command, zero included.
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
	// With no mark the index is -1, which ItemAt turns into NULL.
	return ItemAt(FindMarkedIndex());
}

int32
BMenu::FindMarkedIndex()
{
	for (size_t i = 0; i < fItems.size(); i++) {
		if (fItems[i]->IsMarked())
			return (int32)i;
	}
	return -1;
}

namespace {

// Every item's target, the first failure stopping it.
template<typename Target>
status_t
set_targets(const std::vector<BMenuItem*>& items, const Target& target)
{
	// After a failure the earlier items keep their new target and the later ones keep their old
	// one.
	for (BMenuItem* item : items) {
		status_t status = item->SetTarget(target);
		if (status != B_OK)
			return status;
	}
	return B_OK;
}

} // namespace

status_t
BMenu::SetTargetForItems(BHandler* target)
{
	return set_targets(fItems, target);
}

status_t
BMenu::SetTargetForItems(BMessenger messenger)
{
	return set_targets(fItems, messenger);
}

void
BMenu::SetRadioMode(bool on)
{
	fRadioMode = on;
	// Out of radio mode the label is the menu's own again.
	if (!on)
		fLabelFromMarked = false;
	// In it, one item at most stays marked: the first.
	bool seen = false;
	for (BMenuItem* item : fItems) {
		if (on && item->fMarked && seen)
			item->fMarked = false;
		seen = seen || item->fMarked;
	}
	Invalidate();
}

bool
BMenu::IsRadioMode() const
{
	return fRadioMode;
}

void
BMenu::SetLabelFromMarked(bool on)
{
	fLabelFromMarked = on;
	if (on) {
		// Taking the label from the mark needs a single mark, so this turns radio mode on as well.
		// Switching the label off again leaves radio mode on and the superitem's label as it is.
		SetRadioMode(true);
		BMenuItem* marked = FindMarked();
		if (marked != NULL && fSuperitem != NULL)
			fSuperitem->SetLabel(marked->Label());
	}
}

bool
BMenu::IsLabelFromMarked() const
{
	return fLabelFromMarked;
}

void
BMenu::_MarkChosen(BMenuItem* item, bool relabel)
{
	if (!fRadioMode || item == NULL || item->fMenu != this)
		return;
	if (relabel) {
		// With relabel set, the full SetMarked runs, which may also change the superitem's label.
		item->SetMarked(true);
		return;
	}
	// Only this menu's marks: the superitem belongs to another window's thread.
	for (BMenuItem* other : fItems)
		other->fMarked = other == item;
	Invalidate();
}

void
BMenu::SetTriggersEnabled(bool enabled)
{
	fTriggersEnabled = enabled;
	Invalidate();
}

bool
BMenu::AreTriggersEnabled() const
{
	return fTriggersEnabled;
}

void
BMenu::SetMaxContentWidth(float width)
{
	// Zero stands for no limit, and a negative width is stored as zero.
	fMaxContentWidth = width > 0 ? width : 0;
	_Layout();
	Invalidate();
}

float
BMenu::MaxContentWidth() const
{
	return fMaxContentWidth;
}

bool
BMenu::_IsOpen() const
{
	return dynamic_cast<vkit::MenuWindow*>(Window()) != NULL
		|| dynamic_cast<vkit::PopUpWindow*>(Window()) != NULL;
}

namespace {

uint32
lower_key(uint32 c)
{
	// Only ASCII capitals are changed; other codes pass through unchanged.
	return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

bool
is_trigger_char(char c)
{
	// The cast matters because isalnum is undefined for negative values, which a signed char gives
	// for bytes above 127.
	return isalnum((uint8)c) != 0;
}

} // namespace

void
BMenu::_ChooseTriggers()
{
	// One letter per item: the program's when its label holds it, else the first letter of
	// the label not yet taken, else none.
	bool taken[128] = {};
	// "Cut", "Copy" and "Clear", in that order, get 'c', 'o' and 'l': 'c' is taken after the first
	// item. Earlier items have first pick, so reordering the menu can change the letters.
	for (BMenuItem* item : fItems) {
		item->fTriggerOffset = -1;
		if (item->_IsSeparator())
			continue;
		const char* label = item->fLabel;
		// The program's own letter is accepted even if an earlier item has taken it, so two items
		// can share one; _TriggerItem then finds the first that is enabled.
		if (item->fTrigger != 0) {
			for (int32 i = 0; label[i] != '\0'; i++) {
				if (lower_key((uint8)label[i]) == lower_key((uint8)item->fTrigger)) {
					item->fTriggerOffset = i;
					break;
				}
			}
		}
		for (int32 i = 0; item->fTriggerOffset < 0 && label[i] != '\0'; i++) {
			if (is_trigger_char(label[i]) && !taken[lower_key((uint8)label[i])])
				item->fTriggerOffset = i;
		}
		// A letter set by the program can be a byte above 127, which would index past the end of
		// taken, so it is not recorded.
		if (item->fTriggerOffset >= 0 && (uint8)label[item->fTriggerOffset] < 128)
			taken[lower_key((uint8)label[item->fTriggerOffset])] = true;
	}
}

int32
BMenu::_TriggerItem(uint32 key) const
{
	// Key 0 means no key, and triggers are looked up for ASCII keys only.
	if (!fTriggersEnabled || key == 0 || key >= 128)
		return -1;
	for (size_t i = 0; i < fItems.size(); i++) {
		const BMenuItem* item = fItems[i];
		if (item->fTriggerOffset >= 0 && item->IsEnabled()
			&& lower_key((uint8)item->fLabel[item->fTriggerOffset]) == lower_key(key)) {
			return (int32)i;
		}
	}
	return -1;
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
	_ChooseTriggers();
	// Matrix items keep the frames they were added with; only their triggers are chosen anew.
	if (fLayout == B_ITEMS_IN_MATRIX)
		return;
	float line = vkit::LineHeight(this);
	if (fLayout == B_ITEMS_IN_ROW) {
		float x = 2;
		float bottom = Bounds().bottom;
		for (BMenuItem* item : fItems) {
			float contentWidth, contentHeight;
			item->GetContentSize(&contentWidth, &contentHeight);
			// Content 30 wide makes an item of 30 + 2 * 8 = 46. The first item then covers x from
			// 2 to 47, as BRect edges are inclusive, and the next starts at 48.
			float width = ceilf(contentWidth) + 2 * kRowPadding;
			item->fFrame = BRect(x, 1, x + width - 1, bottom - 1);
			x += width;
		}
		return;
	}
	// Two passes are needed: the first finds the widest item, the second gives that width to each
	// frame, so that highlights line up and shortcuts end at the same edge.
	float width = 0;
	for (BMenuItem* item : fItems) {
		char shortcut[48];
		item->_ShortcutText(shortcut, sizeof(shortcut));
		float contentWidth, contentHeight;
		item->GetContentSize(&contentWidth, &contentHeight);
		if (fMaxContentWidth > 0 && contentWidth > fMaxContentWidth)
			contentWidth = fMaxContentWidth;
		// A label 50 wide with a shortcut 40 wide needs 16 + 50 + 10, then 20 + 40 more, 136 in
		// total. A submenu adds 12 for its arrow.
		float itemWidth = kColumnLeft + ceilf(contentWidth) + kColumnRight;
		if (shortcut[0] != '\0')
			itemWidth += kShortcutGap + ceilf(StringWidth(shortcut));
		if (item->Submenu() != NULL)
			itemWidth += 12;
		width = fmaxf(width, itemWidth);
	}
	width = fmaxf(width, 60);
	float y = 2;
	for (BMenuItem* item : fItems) {
		float contentWidth, contentHeight;
		item->GetContentSize(&contentWidth, &contentHeight);
		// With a line height of 15 an item is 20 high, so the first covers y from 2 to 21 and the
		// second starts at 22. An item whose content is taller than a line grows to fit it.
		float height = item->_IsSeparator() ? kSeparatorHeight : fmaxf(line, contentHeight) + 5;
		item->fFrame = BRect(2, y, 2 + width - 1, y + ceilf(height) - 1);
		y += ceilf(height);
	}
}

void
BMenu::GetPreferredSize(float* width, float* height)
{
	float preferredWidth, preferredHeight;
	if (fLayout == B_ITEMS_IN_ROW) {
		_Layout();
		preferredWidth = fItems.empty() ? 3 : fItems.back()->fFrame.right + 1;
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
	// The width matches a column of the least item width: 60 pixels from x = 2 end at 61, and 2
	// more make 63.
	if (fItems.empty())
		return BRect(0, 0, 63, 8);
	if (fLayout == B_ITEMS_IN_MATRIX) {
		BRect all = fItems.front()->fFrame;
		// Matrix items may be added in any order, so the last one need not be the outermost and
		// the frames are joined.
		for (BMenuItem* item : fItems)
			all = all | item->fFrame;
		return BRect(0, 0, all.right + 2, all.bottom + 2);
	}
	// Column items share one width and follow each other downwards, so the last frame alone gives
	// the right and bottom edges.
	BRect last = fItems.back()->fFrame;
	return BRect(0, 0, last.right + 2, last.bottom + 2);
}

int32
BMenu::_ItemAt(BPoint where) const
{
	for (size_t i = 0; i < fItems.size(); i++) {
		// If matrix frames overlap, the item added first gets the point, although later items are
		// drawn over it.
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
	// The old item is looked up before fHighlight changes, or there would be no way to find which
	// one to turn off.
	BMenuItem* old = ItemAt(fHighlight);
	fHighlight = index;
	if (old != NULL)
		old->Highlight(false);
	BMenuItem* item = ItemAt(index);
	// A separator can hold the highlight index without being lit, so fHighlight alone does not
	// prove that an item shows as selected.
	if (item != NULL && !item->_IsSeparator())
		item->Highlight(true);
}

bool
BMenu::_MoveHighlight(int32 direction)
{
	int32 count = (int32)fItems.size();
	int32 index = fHighlight;
	// With nothing highlighted, the start lies just outside the list: moving down from -1 reaches
	// item 0, moving up from count reaches the last.
	if (index < 0 || index >= count)
		index = direction > 0 ? -1 : count;
	for (int32 step = 0; step < count; step++) {
		// Adding count keeps the sum from going negative: up from item 0 of 5 gives (0 - 1 + 5) %
		// 5 = 4. An empty menu never enters the loop, so there is no division by zero. The step
		// limit ends the search when no item can be highlighted.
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
		// The flag is set again from fHighlight on each draw, so the index is what decides which
		// item shows as lit.
		item->fSelected = (int32)i == fHighlight && !item->_IsSeparator();
		// Saving the state around each item keeps the colours and pen position it sets from
		// reaching the next one.
		PushState();
		item->Draw();
		PopState();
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
	// Movement within one item stops here, so the window hears of a hover once per change and not
	// for every mouse event.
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
	// The item under the pointer at release counts, not the one pressed, so the user can press,
	// drag to another item and let go. Releasing over a gap, a separator or a disabled item does
	// nothing.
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
	// Records the effective state, so a menu under a disabled superitem is reported as disabled
	// although its own flag is set.
	state->enabled = IsEnabled();
	for (BMenuItem* item : fItems)
		state->items.push_back(item->_IsSeparator() ? "-" : item->Label());
}

// The comma expression runs the registration while static objects are initialised and then yields
// true; the variable exists just to make that happen.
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
	// The fields are set directly since there is no menu to update yet. Conflicting marks are
	// settled later, when the menu restores its radio mode.
	fEnabled = !archive->GetBool("_disable", false);
	fMarked = archive->GetBool("_marked", false);
	fTrigger = (char)vkit::ArchivedInt32(archive, "_user_trig", 0);
	BMessage submenu;
	if (archive->FindMessage("_submenu", &submenu) == B_OK) {
		fSubmenu = vkit::InstantiateAs<BMenu>(&submenu);
		// A restored submenu needs the back link set by hand, as this path does not go through the
		// constructor that takes a submenu.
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
	// Fields with their default value are left out, and the archive constructor fills the same
	// defaults in again. Modifiers are stored only along with a shortcut.
	if (fShortcut != 0) {
		archive->AddInt32("_shortcut", fShortcut);
		archive->AddInt32("_mods", (int32)fModifiers);
	}
	if (!fEnabled)
		archive->AddBool("_disable", true);
	if (fMarked)
		archive->AddBool("_marked", true);
	if (fTrigger != 0)
		archive->AddInt32("_user_trig", (uint8)fTrigger);
	// A shallow archive drops the submenu, so the item it restores is a plain one with the same
	// label.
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
	// Goes past BMenuItem::Archive, since a separator's label, mark and disabled state are fixed
	// by its constructor and none of them is read back.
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
	// After the items, so that radio mode keeps the one they marked.
	SetRadioMode(archive->GetBool("_radio", false));
	// This has to follow SetRadioMode, which clears the label flag when given false. When the flag
	// is true it turns radio mode on itself.
	SetLabelFromMarked(archive->GetBool("_dyn_label", false));
	SetTriggersEnabled(!archive->GetBool("_trig_disabled", false));
	float width;
	// The upper bound also keeps out infinity, and NaN fails both comparisons, so a broken value
	// leaves the width unlimited.
	if (archive->FindFloat("_maxwidth", &width) == B_OK && width > 0 && width < 1e6f)
		SetMaxContentWidth(width);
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
	if (fRadioMode)
		archive->AddBool("_radio", true);
	if (fLabelFromMarked)
		archive->AddBool("_dyn_label", true);
	if (!fTriggersEnabled)
		archive->AddBool("_trig_disabled", true);
	if (fMaxContentWidth > 0)
		archive->AddFloat("_maxwidth", fMaxContentWidth);
	// A shallow archive keeps the menu's own settings but none of its items.
	return deep ? vkit::ArchiveAll(fItems, archive, "_items") : B_OK;
}

BArchivable*
BMenu::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BMenu"))
		return NULL;
	return new BMenu(archive);
}

status_t
get_menu_info(menu_info* info)
{
	if (info == NULL)
		return B_BAD_VALUE;
	// Clearing the structure first gives defined values to any field not set below.
	memset(info, 0, sizeof(*info));
	info->font_size = be_plain_font->Size();
	be_plain_font->GetFamilyAndStyle(&info->f_family, &info->f_style);
	info->background_color = ui_color(B_MENU_BACKGROUND_COLOR);
	info->separator = 0;
	// A click opens a menu and leaves it open; the triggers are underlined in every open menu.
	info->click_to_open = true;
	info->triggers_always_shown = true;
	return B_OK;
}

status_t
set_menu_info(menu_info* info)
{
	if (info == NULL)
		return B_BAD_VALUE;
	// The settings cannot be changed: writing back exactly what get_menu_info reports succeeds,
	// while any difference gives B_UNSUPPORTED.
	menu_info current;
	get_menu_info(&current);
	bool same = info->font_size == current.font_size
		&& strcmp(info->f_family, current.f_family) == 0
		&& strcmp(info->f_style, current.f_style) == 0
		&& memcmp(&info->background_color, &current.background_color, sizeof(rgb_color)) == 0
		&& info->separator == current.separator && info->click_to_open == current.click_to_open
		&& info->triggers_always_shown == current.triggers_always_shown;
	return same ? (status_t)B_OK : (status_t)B_UNSUPPORTED;
}
