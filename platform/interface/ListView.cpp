#include <ListView.h>

#include <ScrollView.h>
#include "interface/ViewArchive.h"
#include <vkit/Instantiation.h>

#include <Font.h>
#include <Message.h>
#include <ScrollBar.h>
#include <Window.h>
#include <vkit/ViewState.h>

#include "interface/ControlLook.h"

#include <math.h>

BListView::BListView(
	BRect frame, const char* name, list_view_type type, uint32 resizingMode, uint32 flags) :
	BView(frame, name, resizingMode, flags),
	fType(type),
	fSelectionMessage(NULL),
	fScrollY(0),
	fAnchor(-1)
{
	SetViewColor(vkit::kWhite);
	SetLowColor(vkit::kWhite);
}

BListView::~BListView()
{
	delete fSelectionMessage;
}

void
BListView::AttachedToWindow()
{
	BView::AttachedToWindow();
	if (!Messenger().IsValid())
		SetTarget(Window());
	BFont font;
	GetFont(&font);
	for (BListItem* item : fItems)
		item->Update(this, &font);
	_Changed();
}

BRect
BListView::ItemFrame(int32 index) const
{
	float top = -fScrollY;
	for (int32 i = 0; i < index && i < (int32)fItems.size(); i++)
		top += fItems[i]->Height();
	float height = index >= 0 && index < (int32)fItems.size() ? fItems[index]->Height() : 0;
	return BRect(0, top, Bounds().right, top + height - 1);
}

void
BListView::Draw(BRect)
{
	float top = -fScrollY;
	float bottom = Bounds().bottom;
	for (BListItem* item : fItems) {
		float height = item->Height();
		if (top + height > 0 && top <= bottom)
			item->DrawItem(this, BRect(0, top, Bounds().right, top + height - 1), false);
		top += height;
	}
}

int32
BListView::IndexOf(BPoint point) const
{
	float top = -fScrollY;
	for (size_t i = 0; i < fItems.size(); i++) {
		float height = fItems[i]->Height();
		if (point.y >= top && point.y < top + height)
			return (int32)i;
		top += height;
	}
	return -1;
}

void
BListView::MouseDown(BPoint where)
{
	MakeFocus(true);
	int32 index = IndexOf(where);
	int32 clicks = 1;
	int32 modifiers = 0;
	BMessage* message = Window()->CurrentMessage();
	if (message != NULL) {
		message->FindInt32("clicks", &clicks);
		message->FindInt32("modifiers", &modifiers);
	}
	if (index < 0)
		return;
	if (clicks >= 2 && IsItemSelected(index)) {
		Invoke();
		return;
	}
	bool extend =
		fType == B_MULTIPLE_SELECTION_LIST && (modifiers & (B_SHIFT_KEY | B_COMMAND_KEY)) != 0;
	if (extend && IsItemSelected(index))
		Deselect(index);
	else
		_Select(index, extend, true);
}

void
BListView::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes != 1) {
		BView::KeyDown(bytes, numBytes);
		return;
	}
	int32 count = CountItems();
	int32 current = CurrentSelection();
	switch (bytes[0]) {
		case B_UP_ARROW:
			if (count > 0)
				_Select(current <= 0 ? 0 : current - 1, false, true);
			ScrollToSelection();
			return;
		case B_DOWN_ARROW:
			if (count > 0)
				_Select(current < 0           ? 0
						: current + 1 < count ? current + 1
											  : count - 1,
					false, true);
			ScrollToSelection();
			return;
		case B_HOME:
			if (count > 0)
				_Select(0, false, true);
			ScrollToSelection();
			return;
		case B_END:
			if (count > 0)
				_Select(count - 1, false, true);
			ScrollToSelection();
			return;
		case B_ENTER:
		case B_SPACE:
			if (current >= 0) {
				Invoke();
				return;
			}
			break;
		default:
			break;
	}
	BView::KeyDown(bytes, numBytes);
}

void
BListView::MakeFocus(bool focus)
{
	BView::MakeFocus(focus);
	Invalidate();
	// A scroll view around it shows the focus on its frame.
	if (Parent() != NULL && dynamic_cast<BScrollView*>(Parent()) != NULL)
		Parent()->Invalidate();
}

void
BListView::FrameResized(float width, float height)
{
	BView::FrameResized(width, height);
	ScrollToOffset(fScrollY);
	ScrollChanged();
}

void
BListView::SelectionChanged()
{
}

bool
BListView::AddItem(BListItem* item)
{
	return AddItem(item, CountItems());
}

bool
BListView::AddItem(BListItem* item, int32 index)
{
	if (item == NULL || index < 0 || index > CountItems())
		return false;
	fItems.insert(fItems.begin() + index, item);
	if (fAnchor >= index)
		fAnchor++;
	BFont font;
	GetFont(&font);
	item->Update(this, &font);
	_Changed();
	return true;
}

BListItem*
BListView::RemoveItem(int32 index)
{
	if (index < 0 || index >= CountItems())
		return NULL;
	BListItem* item = fItems[index];
	bool wasSelected = item->IsSelected();
	fItems.erase(fItems.begin() + index);
	if (fAnchor == index)
		fAnchor = -1;
	else if (fAnchor > index)
		fAnchor--;
	item->Deselect();
	_Changed();
	if (wasSelected) {
		SelectionChanged();
		_Notify(fSelectionMessage);
	}
	return item;
}

bool
BListView::RemoveItem(BListItem* item)
{
	return RemoveItem(IndexOf(item)) != NULL;
}

bool
BListView::ReplaceItem(int32 index, BListItem* item)
{
	if (item == NULL || index < 0 || index >= CountItems())
		return false;
	// The new item takes the old one's place and its selection; the old one is the caller's,
	// as a removed item is.
	BListItem* old = fItems[index];
	if (old->IsSelected())
		item->Select();
	else
		item->Deselect();
	fItems[index] = item;
	BFont font;
	GetFont(&font);
	item->Update(this, &font);
	old->Deselect();
	_Changed();
	return true;
}

void
BListView::MakeEmpty()
{
	bool hadSelection = CurrentSelection() >= 0;
	for (BListItem* item : fItems)
		item->Deselect();
	fItems.clear();
	fAnchor = -1;
	fScrollY = 0;
	_Changed();
	if (hadSelection) {
		SelectionChanged();
		_Notify(fSelectionMessage);
	}
}

BListItem*
BListView::ItemAt(int32 index) const
{
	return index >= 0 && index < CountItems() ? fItems[index] : NULL;
}

BListItem*
BListView::FirstItem() const
{
	return ItemAt(0);
}

BListItem*
BListView::LastItem() const
{
	return ItemAt(CountItems() - 1);
}

int32
BListView::IndexOf(const BListItem* item) const
{
	for (size_t i = 0; i < fItems.size(); i++) {
		if (fItems[i] == item)
			return (int32)i;
	}
	return -1;
}

int32
BListView::CountItems() const
{
	return (int32)fItems.size();
}

bool
BListView::IsEmpty() const
{
	return fItems.empty();
}

void
BListView::InvalidateItem(int32 index)
{
	Invalidate(ItemFrame(index));
}

void
BListView::Select(int32 index, bool extend)
{
	_Select(index, extend, true);
}

void
BListView::_Select(int32 index, bool extend, bool notify)
{
	if (index < 0 || index >= CountItems())
		return;
	if (fType == B_SINGLE_SELECTION_LIST)
		extend = false;
	bool changed = !fItems[index]->IsSelected();
	if (!extend) {
		for (int32 i = 0; i < CountItems(); i++) {
			if (i != index && fItems[i]->IsSelected()) {
				fItems[i]->Deselect();
				changed = true;
			}
		}
	}
	fItems[index]->Select();
	fAnchor = index;
	if (!changed)
		return;
	Invalidate();
	if (notify) {
		SelectionChanged();
		_Notify(fSelectionMessage);
	}
}

void
BListView::Deselect(int32 index)
{
	if (index < 0 || index >= CountItems() || !fItems[index]->IsSelected())
		return;
	fItems[index]->Deselect();
	Invalidate();
	SelectionChanged();
	_Notify(fSelectionMessage);
}

void
BListView::DeselectAll()
{
	bool changed = false;
	for (BListItem* item : fItems) {
		if (item->IsSelected()) {
			item->Deselect();
			changed = true;
		}
	}
	if (!changed)
		return;
	Invalidate();
	SelectionChanged();
	_Notify(fSelectionMessage);
}

bool
BListView::IsItemSelected(int32 index) const
{
	return index >= 0 && index < CountItems() && fItems[index]->IsSelected();
}

int32
BListView::CurrentSelection(int32 index) const
{
	for (int32 i = 0; i < CountItems(); i++) {
		if (fItems[i]->IsSelected() && index-- == 0)
			return i;
	}
	return -1;
}

void
BListView::ScrollToSelection()
{
	int32 index = CurrentSelection();
	if (index >= 0)
		ScrollTo(index);
}

void
BListView::ScrollTo(int32 index)
{
	BRect frame = ItemFrame(index);
	float visible = VisibleHeight();
	if (frame.top < 0)
		ScrollToOffset(fScrollY + frame.top);
	else if (frame.bottom + 1 > visible)
		ScrollToOffset(fScrollY + frame.bottom + 1 - visible);
}

void
BListView::SetSelectionMessage(BMessage* message)
{
	delete fSelectionMessage;
	fSelectionMessage = message;
}

BMessage*
BListView::SelectionMessage() const
{
	return fSelectionMessage;
}

void
BListView::SetInvocationMessage(BMessage* message)
{
	SetMessage(message);
}

BMessage*
BListView::InvocationMessage() const
{
	return Message();
}

list_view_type
BListView::ListType() const
{
	return fType;
}

status_t
BListView::Invoke(BMessage* message)
{
	if (message == NULL)
		message = Message();
	if (message == NULL)
		return B_BAD_VALUE;
	BMessage copy(*message);
	copy.AddInt64("when", system_time());
	copy.AddPointer("source", this);
	for (int32 i = 0; CurrentSelection(i) >= 0; i++)
		copy.AddInt32("index", CurrentSelection(i));
	return BInvoker::Invoke(&copy);
}

void
BListView::_Notify(BMessage* message)
{
	if (message != NULL)
		Invoke(message);
}

void
BListView::_Changed()
{
	float most = ContentHeight() - VisibleHeight();
	if (fScrollY > most)
		fScrollY = most > 0 ? most : 0;
	ScrollChanged();
	Invalidate();
}

void
BListView::ScrollToOffset(float offset)
{
	float most = ContentHeight() - VisibleHeight();
	if (offset > most)
		offset = most;
	if (offset < 0)
		offset = 0;
	if (offset == fScrollY)
		return;
	fScrollY = offset;
	ScrollChanged();
	Invalidate();
}

float
BListView::ContentHeight() const
{
	float height = 0;
	for (BListItem* item : fItems)
		height += item->Height();
	return height;
}

float
BListView::VisibleHeight() const
{
	return Bounds().Height() + 1;
}

void
BListView::GetKitState(vkit::ViewState* state) const
{
	BView::GetKitState(state);
	for (BListItem* item : fItems) {
		BStringItem* text = dynamic_cast<BStringItem*>(item);
		state->items.push_back(text != NULL ? text->Text() : "");
	}
	for (int32 i = 0; CurrentSelection(i) >= 0; i++)
		state->selection.push_back(CurrentSelection(i));
	state->hasValue = true;
	state->value = CurrentSelection();
}

static const bool sBListViewRegistered =
	(vkit::RegisterInstantiationFunc("BListView", BListView::Instantiate), true);

BListView::BListView(BMessage* archive) :
	BListView(vkit::ArchivedFrame(archive), vkit::ArchivedName(archive),
		(list_view_type)vkit::ArchivedChoice(archive, "_lv_type", B_SINGLE_SELECTION_LIST,
			{B_SINGLE_SELECTION_LIST, B_MULTIPLE_SELECTION_LIST}),
		(uint32)vkit::ArchivedInt32(archive, "_resize_mode", B_FOLLOW_LEFT | B_FOLLOW_TOP),
		(uint32)vkit::ArchivedInt32(archive, "_flags", B_WILL_DRAW | B_NAVIGABLE | B_FRAME_EVENTS))
{
	vkit::RestoreView(this, archive, true);
	if (archive == NULL)
		return;
	SetSelectionMessage(vkit::ArchivedMessage(archive, "_msg"));
	SetInvocationMessage(vkit::ArchivedMessage(archive, "_2nd_msg"));
	vkit::RestoreAll<BListItem>(archive, "_l_items", [this](BListItem* item) { AddItem(item); });
}

status_t
BListView::Archive(BMessage* archive, bool deep) const
{
	status_t status = BView::Archive(archive, deep);
	if (status != B_OK)
		return status;
	archive->AddInt32("_lv_type", (int32)fType);
	if (fSelectionMessage != NULL)
		archive->AddMessage("_msg", fSelectionMessage);
	if (InvocationMessage() != NULL)
		archive->AddMessage("_2nd_msg", InvocationMessage());
	return deep ? vkit::ArchiveAll(fItems, archive, "_l_items") : B_OK;
}

BArchivable*
BListView::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BListView"))
		return NULL;
	return new BListView(archive);
}

float
BListView::LineStep() const
{
	// The items' height: the first item's, or a line of the font without any.
	if (!fItems.empty() && fItems[0]->Height() > 0)
		return fItems[0]->Height();
	return vkit::LineHeight(this);
}
