// The Menu Creator: a list of menu items to add, remove, move and indent.
#include "MenuCreator.h"

#include <Alert.h>
#include <Font.h>
#include <InterfaceDefs.h>
#include <ListItem.h>
#include <ListView.h>
#include <Message.h>
#include <Messenger.h>
#include <PictureButton.h>
#include <ScrollView.h>
#include <StringItem.h>

#include "Icons.h"
#include "InputBoxWindow.h"
#include "MessageCodes.h"
#include "ModalWindow.h"
#include "PictureButtons.h"
#include "Placement.h"
#include "ProjectState.h"
#include "WindowAccess.h"

#include <stdio.h>
#include <string.h>

// One level of indentation, after the item's leading space.
static const char kLevel[] = "...";


MenuCreatorView::MenuCreatorView(BRect frame) :
	BView(frame, "MenuCreatorView", B_FOLLOW_ALL_SIDES, B_WILL_DRAW)
{
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
}


MenuCreatorView::~MenuCreatorView()
{
}


MenuCreator::MenuCreator(BRect frame) :
	BWindow(
		frame, "VILO Simple Menu Creator", B_TITLED_WINDOW, B_NOT_RESIZABLE, B_CURRENT_WORKSPACE)
{
	ptrMenuCreator = this;
	InitWindow();
	CenterWindowOnScreen(this);
	Show();
}


// Runs before BWindow's destructor deletes the child views, so the list can still be used here.
// The cast on 0 picks the RemoveItem that takes an index; a plain 0 could also mean a null item
// pointer.
MenuCreator::~MenuCreator()
{
	// The list's items are this window's, not the list's.
	while (lsvMenuItems->CountItems() > 0)
		delete lsvMenuItems->RemoveItem((int32)0);
}


void
MenuCreator::InitWindow()
{
	BRect bounds = Bounds();

	// A view can record pictures only while it is attached to a window, so the recorder goes in
	// before the first button is made and out after the last.
	BView* recorder = AttachPictureRecorder(this);
	btnAddMenuItem = MakePictureButton(recorder, BRect(120, 3, 144, 26), "Add Menu Item",
		menuplusicon, menuplusiconinverse, 'tbam');
	btnRemoveMenuItem = MakePictureButton(recorder, BRect(148, 3, 172, 26), "Remove Menu Item",
		menuremoveicon, menuremoveiconinverse, 'tbrm');
	btnUpMenuItem = MakePictureButton(recorder, BRect(176, 3, 200, 26), "Up Menu Item",
		menuremoveicon, menuremoveiconinverse, 'tbup');
	btnDownMenuItem = MakePictureButton(recorder, BRect(204, 3, 228, 26), "Down Menu Item",
		menuremoveicon, menuremoveiconinverse, 'tbdn');
	btnLeftMenuItem = MakePictureButton(recorder, BRect(232, 3, 256, 26), "Left Menu Item",
		menuremoveicon, menuremoveiconinverse, 'tblt');
	btnRightMenuItem = MakePictureButton(recorder, BRect(260, 3, 284, 26), "Right Menu Item",
		menuremoveicon, menuremoveiconinverse, 'tbrt');
	RemovePictureRecorder(recorder);

	// The margin on the right leaves room for the vertical scroll bar. In the 290 by 232 window
	// the New Project dialog opens, the list spans 6 to 268 across and 29 to 226 down, just below
	// the buttons, which end at 26. The scroll view made below becomes its parent, so the list is
	// not added anywhere itself.
	lsvMenuItems = new BListView(BRect(6, 29, bounds.right - 22, bounds.bottom - 6),
		"lsvMenuItems", B_SINGLE_SELECTION_LIST, B_FOLLOW_LEFT | B_FOLLOW_TOP,
		B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE);
	lsvMenuItems->SetFont(be_bold_font, B_FONT_ALL);
	lsvMenuItems->SetFontSize(14);
	lsvMenuItems->SetHighColor(0, 0, 0, 0);

	ptrMenuCreatorView = new MenuCreatorView(bounds);
	ScrollViewMenuItems = new BScrollView("ScrollViewMenuItems", lsvMenuItems,
		B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, false, true, B_FANCY_BORDER);

	ptrMenuCreatorView->AddChild(ScrollViewMenuItems);
	ptrMenuCreatorView->AddChild(btnAddMenuItem);
	ptrMenuCreatorView->AddChild(btnRemoveMenuItem);
	ptrMenuCreatorView->AddChild(btnUpMenuItem);
	ptrMenuCreatorView->AddChild(btnDownMenuItem);
	ptrMenuCreatorView->AddChild(btnLeftMenuItem);
	ptrMenuCreatorView->AddChild(btnRightMenuItem);
	AddChild(ptrMenuCreatorView, ChildAt(0));
}


// Stores "File" as " File" at outline level 0. The leading space is what _Indent and _Outdent
// check for before they change an item, so an item added without it could not be indented. The new
// item is selected, ready for the move and indent buttons.
void
MenuCreator::AddMenuItem(BString name)
{
	WindowLock lock(this);
	if (!lock.IsLocked())
		return;
	lsvMenuItems->DeselectAll();
	BString text(" ");
	text << name;
	lsvMenuItems->AddItem(new BStringItem(text.String(), 0, true));
	lsvMenuItems->Select(lsvMenuItems->CountItems() - 1, true);
}


void
MenuCreator::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case 'tbam':
			// A click that came in before the first input box could block it.
			if (!AnyModalWindowOpen())
				_AskForItem();
			break;
		case kMsgInputBoxAnswer:
		{
			// A message without the answer string counts as an empty answer, and an empty answer
			// adds no item. The pointer belongs to the message; AddMenuItem gets its own copy as a
			// BString.
			const char* answer = "";
			if (message->FindString(kInputBoxAnswer, &answer) != B_OK)
				answer = "";
			// Printed by design: part of what the workbench says on standard output.
			printf("IBAnswer = %s\n\n", answer);
			if (answer[0] != '\0')
				AddMenuItem(answer);
			break;
		}
		case 'tbrm':
			_RemoveItem();
			break;
		case 'tbup':
			_MoveItem(-1);
			break;
		case 'tbdn':
			_MoveItem(1);
			break;
		case 'tblt':
			_Outdent();
			break;
		case 'tbrt':
			_Indent();
			break;
		default:
			BWindow::MessageReceived(message);
	}
}


bool
MenuCreator::QuitRequested()
{
	return true;
}


// Does not wait for the answer: the box runs on its own thread, and its text comes back later as
// kMsgInputBoxAnswer in MessageReceived. Pressing Okay unchanged adds the default, "File".
void
MenuCreator::_AskForItem()
{
	// Printed by design, with the two lines below: part of what the workbench
	// says on standard output.
	printf("About to Create InputBoxWindow\n");
	// The box answers this window, whichever Menu Creator was opened last.
	InputBoxWindow* box = new InputBoxWindow(BRect(0, 0, 300, 70), BMessenger(this));
	ptrInputBoxWindow = box;
	printf("Now about to SetTo the InputBoxWindow\n");
	{
		WindowLock lock(box);
		if (lock.IsLocked())
			box->SetTo("Add Menu Item", "Enter the Menu Item Name:", "File");
	}
	printf("After InputBoxWindow\n");
}


void
MenuCreator::_RemoveItem()
{
	int32 selected = lsvMenuItems->CurrentSelection();
	// Printed by design: part of what the workbench says on standard output.
	printf("removing %i\n", (int)selected);
	if (selected >= 0)
		delete lsvMenuItems->RemoveItem(selected);
	// Selects the item above the removed one: after 3 comes 2, after 0 the new first item. With
	// nothing selected (-1), nothing is removed and the first item becomes selected. An emptied
	// list fails the check below and selects nothing.
	int32 next = selected - 1 < 0 ? 0 : selected - 1;
	if (next < lsvMenuItems->CountItems())
		lsvMenuItems->Select(next, true);
}


void
MenuCreator::_MoveItem(int32 offset)
{
	int32 selected = lsvMenuItems->CurrentSelection();
	int32 target = selected + offset;
	// Covers no selection, the first item moving up and the last moving down. The target needs no
	// correction after the removal: of 5 items, moving 2 down takes it out, the old 3 slides to 2,
	// and inserting at 3 lands just after it. The last target, 4, then equals the count, which
	// appends.
	if (selected < 0 || target < 0 || target >= lsvMenuItems->CountItems())
		return;
	BListItem* item = lsvMenuItems->RemoveItem(selected);
	lsvMenuItems->AddItem(item, target);
	lsvMenuItems->Select(target);
	lsvMenuItems->ScrollToSelection();
}


// Puts one more level between the leading space and the rest: " File" becomes " ...File", then "
// ......File". There is no upper limit, and the item above is not consulted.
void
MenuCreator::_Indent()
{
	int32 selected = lsvMenuItems->CurrentSelection();
	if (selected < 0) {
		BAlert* alert = new BAlert("",
			"You have not selected a Menu Item.\n\nPlease select "
			"one from the list first.",
			" Okay ", NULL, NULL, B_WIDTH_FROM_WIDEST, B_WARNING_ALERT);
		alert->Go();
		lsvMenuItems->MakeFocus(true);
		return;
	}

	const char* text = _ItemText(selected);
	int32 length = (int32)strlen(text);
	// The rest: the text without its first character.
	const char* rest = length > 0 ? text + 1 : text;
	// Printed by design, like the indented text below: part of what the
	// workbench says on standard output.
	printf("tmp2 is %s (%i)\n", rest, (int)(length - 1));
	if (text[0] != ' ')
		return;
	// Built as a separate string because text points into the item that _SetItemText deletes.
	BString indented(" ");
	indented << kLevel << rest;
	printf("%s\n", indented.String());
	_SetItemText(selected, indented.String());
}


// Takes off exactly one level: " ......File" becomes " ...File", and " File" stays as it is. Dots
// typed at the start of a name count as a level too. Unlike _Indent, it says nothing when no item
// is selected.
void
MenuCreator::_Outdent()
{
	int32 selected = lsvMenuItems->CurrentSelection();
	if (selected < 0)
		return;
	const char* text = _ItemText(selected);
	size_t level = strlen(kLevel);
	if (text[0] != ' ' || strncmp(text + 1, kLevel, level) != 0)
		return;
	BString outdented(" ");
	outdented << text + 1 + level;
	_SetItemText(selected, outdented.String());
}


// Answers "" for a bad index or an item without text, so callers may look at the first character
// unchecked. The pointer is good only until the item is replaced or deleted.
const char*
MenuCreator::_ItemText(int32 index) const
{
	BStringItem* item = dynamic_cast<BStringItem*>(lsvMenuItems->ItemAt(index));
	if (item == NULL || item->Text() == NULL)
		return "";
	return item->Text();
}


void
MenuCreator::_SetItemText(int32 index, const char* text)
{
	// Fetched before the swap, since ReplaceItem does not delete the item it displaces and the
	// list would no longer lead to it. Both callers pass the current selection as the index.
	BListItem* old = lsvMenuItems->ItemAt(index);
	lsvMenuItems->ReplaceItem(index, new BStringItem(text, 0, true));
	delete old;
	{
		WindowLock lock(this);
		if (lock.IsLocked())
			lsvMenuItems->Invalidate();
	}
	lsvMenuItems->ScrollToSelection();
}
