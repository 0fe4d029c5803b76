/*
 * BListView: a list of items with single or multiple selection, keyboard, invocation and dragging.
 */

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
#include "interface/ViewLayout.h"

#include <LayoutUtils.h>

#include <math.h>
#include <stdlib.h>

#include <utility>

// Shows rows from fItems, whose selection is kept in the items themselves, and finds their places
// by adding up heights from -fScrollY. Clicks, keys and calls change the selection, then redraw,
// call the SelectionChanged hook and send the selection message if something really changed.
// fAnchor (where a range began), fCursor (the row last reached) and fPressed (the row under a held
// button) are indexes, so code that moves rows has to adjust or drop them. Adding and removing
// rows ends in _Changed, which brings the scroll offset back into range.
BListView::BListView(
	BRect frame, const char* name, list_view_type type, uint32 resizingMode, uint32 flags) :
	BView(frame, name, resizingMode, flags),
	fType(type),
	fSelectionMessage(NULL),
	fScrollY(0),
	fAnchor(-1),
	fCursor(-1),
	fPressed(-1),
	fPressedWasSelected(false)
{
	SetViewColor(vkit::kWhite);
	SetLowColor(vkit::kWhite);
}

BListView::BListView(const char* name, list_view_type type, uint32 flags) :
	BListView(vkit::FramelessFrame(), name, type, B_FOLLOW_LEFT | B_FOLLOW_TOP, flags)
{
}

BListView::BListView(list_view_type type) :
	BListView(NULL, type)
{
}

// Three lines of the font wide and two high, for the sides without an explicit minimum.
BSize
BListView::MinSize()
{
	float line = vkit::LineHeight(this);
	return BLayoutUtils::ComposeSize(ExplicitMinSize(), BSize(3 * line, 2 * line));
}

BSize
BListView::PreferredSize()
{
	// A list given a frame leaves its preferred size to BView; only one made without a frame asks
	// for room by lines.
	if (!vkit::MadeWithoutFrame(this))
		return BView::PreferredSize();
	float line = vkit::LineHeight(this);
	return BLayoutUtils::ComposeSize(ExplicitPreferredSize(), BSize(12 * line, 6 * line));
}

BListView::~BListView()
{
	// The rows are not deleted with the list: they stay the caller's.
	delete fSelectionMessage;
}

void
BListView::AttachedToWindow()
{
	BView::AttachedToWindow();
	// A target set before attaching is kept; the window is only the default.
	if (!Messenger().IsValid())
		SetTarget(Window());
	// Rows added earlier were measured with the font and width of that time. They are measured
	// again before _Changed, which relies on their heights.
	BFont font;
	GetFont(&font);
	for (BListItem* item : fItems)
		item->Update(this, &font);
	vkit::FitFrameless(this);
	_Changed();
}

// The frame is in view coordinates, scrolling included: with rows 20 high and an offset of 30, row
// 2 spans 10 to 29. An index past the end gives a frame of no height after the last row.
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
		// Rows wholly above or below the view are skipped, though their heights still count for
		// those after them.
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
		// The top edge belongs to the row and the bottom edge to the next one, so a point never
		// matches two rows.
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
	// These stand when there is no current message or it lacks the fields: a single click without
	// modifiers.
	int32 clicks = 1;
	int32 modifiers = 0;
	BMessage* message = Window()->CurrentMessage();
	if (message != NULL) {
		message->FindInt32("clicks", &clicks);
		message->FindInt32("modifiers", &modifiers);
	}
	if (index < 0)
		return;
	// The first click of a double click has selected the row, so the second invokes and leaves the
	// selection alone.
	if (clicks >= 2 && IsItemSelected(index)) {
		Invoke();
		return;
	}
	// Taken before the click changes anything, because InitiateDrag is told how the row stood
	// before the press.
	bool wasSelected = IsItemSelected(index);
	bool multiple = fType == B_MULTIPLE_SELECTION_LIST;
	if (multiple && (modifiers & B_SHIFT_KEY) != 0) {
		// From where the selection began to here; with Command too, added to the rest.
		int32 anchor = fAnchor >= 0 && fAnchor < CountItems() ? fAnchor : index;
		if (_SelectRange(anchor, index, (modifiers & B_COMMAND_KEY) != 0))
			_SelectionChanged();
		// The anchor stays while the cursor moves, so later ranges pivot on it: with anchor 2,
		// Shift-clicks on 5 and then 0 select 2 to 5 and then 0 to 2.
		fAnchor = anchor;
		fCursor = index;
	} else if (multiple && (modifiers & B_COMMAND_KEY) != 0) {
		if (wasSelected)
			Deselect(index);
		else
			_Select(index, true, true);
		// Deselect leaves both positions alone, so they are set here for either branch.
		fAnchor = fCursor = index;
	} else {
		_Select(index, false, true);
	}
	fPressed = index;
	fPressedWasSelected = wasSelected;
	fPressPoint = where;
	// Keeps pointer events coming when the pointer leaves the view, so the release is seen and
	// fPressed is cleared.
	SetMouseEventMask(B_POINTER_EVENTS);
}

void
BListView::MouseMoved(BPoint where, uint32, const BMessage*)
{
	// Negative when no row was pressed or the drag has already been offered.
	if (fPressed < 0)
		return;
	// A few pixels away from the press, the row is being dragged: the program may take it.
	if (fabsf(where.x - fPressPoint.x) < 4 && fabsf(where.y - fPressPoint.y) < 4)
		return;
	int32 index = fPressed;
	// Cleared before the hook runs, so one press offers at most one drag.
	fPressed = -1;
	// Rows may have gone since the press.
	if (index < CountItems())
		InitiateDrag(fPressPoint, index, fPressedWasSelected);
}

void
BListView::MouseUp(BPoint)
{
	fPressed = -1;
}

// For subclasses to override. MouseMoved does not look at the result.
bool
BListView::InitiateDrag(BPoint, int32, bool)
{
	return false;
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
	int32 modifiers = 0;
	if (Window() != NULL && Window()->CurrentMessage() != NULL)
		Window()->CurrentMessage()->FindInt32("modifiers", &modifiers);
	// Shift has no effect on the keys in a single selection list.
	bool extend = fType == B_MULTIPLE_SELECTION_LIST && (modifiers & B_SHIFT_KEY) != 0;
	// The keyboard goes on from the row it was last at, else from the first selected one.
	int32 at = fCursor >= 0 && fCursor < count && IsItemSelected(fCursor) ? fCursor : current;
	switch (bytes[0]) {
		// The arrows stop at the ends: among 5 rows, Down from 4 stays on 4. Without a selection
		// the position is -1 and either arrow goes to row 0. An empty list swallows the key.
		case B_UP_ARROW:
			if (count > 0)
				_MoveCursor(at <= 0 ? 0 : at - 1, extend);
			return;
		case B_DOWN_ARROW:
			if (count > 0)
				_MoveCursor(at < 0 ? 0 : at + 1 < count ? at + 1 : count - 1, extend);
			return;
		case B_HOME:
			if (count > 0)
				_MoveCursor(0, extend);
			return;
		case B_END:
			if (count > 0)
				_MoveCursor(count - 1, extend);
			return;
		case B_ENTER:
		case B_SPACE:
			// With nothing selected, Enter and Space go on to BView like the keys not handled
			// here.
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
	// A taller view may leave the offset too large, and passing the current one clamps it: with
	// 200 of content, growing from 80 to 150 turns an offset of 120 into 50.
	ScrollToOffset(fScrollY);
	// Called even if the offset stayed, as the visible height itself may have changed.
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
	// An index equal to the count is allowed and appends.
	if (item == NULL || index < 0 || index > CountItems())
		return false;
	fItems.insert(fItems.begin() + index, item);
	// Rows from the index on move down by one, and the remembered positions go with them.
	if (fAnchor >= index)
		fAnchor++;
	if (fCursor >= index)
		fCursor++;
	BFont font;
	GetFont(&font);
	// The row needs its height before _Changed adds up the content.
	item->Update(this, &font);
	_Changed();
	return true;
}

// Hands the row back to the caller, deselected. NULL means the index was out of range.
BListItem*
BListView::RemoveItem(int32 index)
{
	if (index < 0 || index >= CountItems())
		return NULL;
	BListItem* item = fItems[index];
	bool wasSelected = item->IsSelected();
	fItems.erase(fItems.begin() + index);
	// A position on the removed row is lost; one behind it moves up by one.
	if (fAnchor == index)
		fAnchor = -1;
	else if (fAnchor > index)
		fAnchor--;
	if (fCursor == index)
		fCursor = -1;
	else if (fCursor > index)
		fCursor--;
	// A press on this row or a later one is dropped, so no drag starts with the wrong row.
	if (fPressed >= index)
		fPressed = -1;
	item->Deselect();
	_Changed();
	// The hook and the message come last, when list and positions agree again.
	if (wasSelected) {
		SelectionChanged();
		_Notify(fSelectionMessage);
	}
	return item;
}

bool
BListView::RemoveItem(BListItem* item)
{
	// A row not in the list has index -1, which the other form refuses.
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
	// Only after its state was passed on. No notification follows, because the selected indexes
	// are the same as before.
	old->Deselect();
	_Changed();
	return true;
}

void
BListView::MakeEmpty()
{
	// Has to be read before the rows are deselected and dropped.
	bool hadSelection = CurrentSelection() >= 0;
	for (BListItem* item : fItems)
		item->Deselect();
	fItems.clear();
	fAnchor = fCursor = fPressed = -1;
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

// Compares pointers, so another item with the same text is not found.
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

// The single-row path for clicks, keys and Select. An index out of range changes nothing.
void
BListView::_Select(int32 index, bool extend, bool notify)
{
	if (index < 0 || index >= CountItems())
		return;
	// Keeps a single selection list from ever gaining a second selected row this way.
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
	// Moved even when the selection stays the same. Selecting the only selected row again causes
	// no redraw and no message.
	fAnchor = fCursor = index;
	if (!changed)
		return;
	Invalidate();
	if (notify) {
		SelectionChanged();
		_Notify(fSelectionMessage);
	}
}

// Deselecting an unselected row is silent. The cursor may remain on the row, which is why KeyDown
// checks that its row is still selected.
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

void
BListView::Select(int32 from, int32 to, bool extend)
{
	int32 count = CountItems();
	if (count == 0)
		return;
	// Both ends are pulled into the list: with 5 rows, -2 to 9 becomes 0 to 4.
	from = from < 0 ? 0 : from >= count ? count - 1 : from;
	to = to < 0 ? 0 : to >= count ? count - 1 : to;
	// Only the first end counts where one row at most may be selected.
	if (fType == B_SINGLE_SELECTION_LIST) {
		_Select(from, false, true);
		return;
	}
	bool changed = _SelectRange(from, to, extend);
	// Set before the notification, so the hook already meets the new positions. The ends are kept
	// in the order given, even when from is the larger.
	fAnchor = from;
	fCursor = to;
	if (changed)
		_SelectionChanged();
}

// Only takes selection away: unselected rows inside the range stay so. The ends may come in either
// order.
void
BListView::DeselectExcept(int32 exceptFrom, int32 exceptTo)
{
	if (exceptFrom > exceptTo) {
		int32 swap = exceptFrom;
		exceptFrom = exceptTo;
		exceptTo = swap;
	}
	bool changed = false;
	for (int32 i = 0; i < CountItems(); i++) {
		if ((i < exceptFrom || i > exceptTo) && fItems[i]->IsSelected()) {
			fItems[i]->Deselect();
			changed = true;
		}
	}
	if (changed)
		_SelectionChanged();
}

// Changes the items and reports whether any changed, leaving redraw and notification to the
// caller, so a whole range sends one message. With 1 to 3 selected, the range 2 to 4 without
// extend turns 1 off and 4 on.
bool
BListView::_SelectRange(int32 from, int32 to, bool extend)
{
	if (from > to) {
		int32 swap = from;
		from = to;
		to = swap;
	}
	bool changed = false;
	for (int32 i = 0; i < CountItems(); i++) {
		bool inside = i >= from && i <= to;
		if (inside && !fItems[i]->IsSelected()) {
			fItems[i]->Select();
			changed = true;
		} else if (!inside && !extend && fItems[i]->IsSelected()) {
			fItems[i]->Deselect();
			changed = true;
		}
	}
	return changed;
}

void
BListView::_SelectionChanged()
{
	Invalidate();
	SelectionChanged();
	_Notify(fSelectionMessage);
}

void
BListView::_MoveCursor(int32 index, bool extend)
{
	if (extend) {
		// Without a usable anchor the range starts and ends at the row moved to, which then
		// becomes the anchor.
		int32 anchor = fAnchor >= 0 && fAnchor < CountItems() ? fAnchor : index;
		if (_SelectRange(anchor, index, false))
			_SelectionChanged();
		fAnchor = anchor;
		fCursor = index;
	} else {
		_Select(index, false, true);
	}
	ScrollTo(index);
}

bool
BListView::AddList(BList* newItems)
{
	return AddList(newItems, CountItems());
}

bool
BListView::AddList(BList* newItems, int32 index)
{
	if (newItems == NULL || index < 0 || index > CountItems())
		return false;
	// The list is checked for NULL before the first row goes in, so a refused list adds nothing.
	for (int32 i = 0; i < newItems->CountItems(); i++) {
		if (newItems->ItemAt(i) == NULL)
			return false;
	}
	for (int32 i = 0; i < newItems->CountItems(); i++)
		AddItem(static_cast<BListItem*>(newItems->ItemAt(i)), index + i);
	return true;
}

bool
BListView::RemoveItems(int32 index, int32 count)
{
	// Comparing with the rows left after index avoids adding index and count, which could
	// overflow.
	if (index < 0 || count <= 0 || index >= CountItems() || count > CountItems() - index)
		return false;
	bool hadSelection = false;
	for (int32 i = index; i < index + count; i++) {
		hadSelection = hadSelection || fItems[i]->IsSelected();
		fItems[i]->Deselect();
	}
	fItems.erase(fItems.begin() + index, fItems.begin() + index + count);
	// Dropped altogether rather than shifted, unlike when a single row is removed.
	fAnchor = fCursor = fPressed = -1;
	_Changed();
	if (hadSelection) {
		SelectionChanged();
		_Notify(fSelectionMessage);
	}
	return true;
}

bool
BListView::SwapItems(int32 a, int32 b)
{
	if (a < 0 || b < 0 || a >= CountItems() || b >= CountItems())
		return false;
	std::swap(fItems[a], fItems[b]);
	// Anchor and cursor stay with their rows, not with their places.
	auto follow = [a, b](int32* index) {
		if (*index == a)
			*index = b;
		else if (*index == b)
			*index = a;
	};
	follow(&fAnchor);
	follow(&fCursor);
	fPressed = -1;
	Invalidate();
	return true;
}

bool
BListView::MoveItem(int32 from, int32 to)
{
	if (from < 0 || to < 0 || from >= CountItems() || to >= CountItems())
		return false;
	if (from == to)
		return true;
	BListItem* item = fItems[from];
	fItems.erase(fItems.begin() + from);
	// The target counts in the finished list: moving row 0 of A, B, C, D to 2 gives B, C, A, D.
	fItems.insert(fItems.begin() + to, item);
	// The moved row takes its position along, and rows in between shift by one the other way. In a
	// move from 0 to 2, a cursor on 1 goes to 0 and one on 3 stays.
	auto follow = [from, to](int32* index) {
		if (*index == from)
			*index = to;
		else if (from<to&& * index> from && *index <= to)
			(*index)--;
		else if (from > to && *index >= to && *index < from)
			(*index)++;
	};
	follow(&fAnchor);
	follow(&fCursor);
	fPressed = -1;
	Invalidate();
	return true;
}

bool
BListView::HasItem(const BListItem* item) const
{
	return IndexOf(item) >= 0;
}

// The walk stops at the first row for which the function returns true.
void
BListView::DoForEach(bool (*func)(BListItem* item))
{
	if (func == NULL)
		return;
	for (int32 i = 0; i < CountItems(); i++) {
		if (func(fItems[i]))
			break;
	}
}

void
BListView::DoForEach(bool (*func)(BListItem* item, void* data), void* data)
{
	if (func == NULL)
		return;
	for (int32 i = 0; i < CountItems(); i++) {
		if (func(fItems[i], data))
			break;
	}
}

void
BListView::SortItems(int (*compare)(const void* a, const void* b))
{
	if (compare == NULL || fItems.size() < 2)
		return;
	// qsort hands over the addresses of array entries, so the comparison receives pointers to
	// BListItem pointers.
	qsort(fItems.data(), fItems.size(), sizeof(BListItem*), compare);
	// Indexes mean nothing after sorting, while the selection travels in the items.
	fAnchor = fCursor = fPressed = -1;
	Invalidate();
}

// This is the list's own array, so the pointer is good only until rows are added or removed.
const BListItem**
BListView::Items() const
{
	return const_cast<const BListItem**>(fItems.data());
}

bool
BListView::IsItemSelected(int32 index) const
{
	return index >= 0 && index < CountItems() && fItems[index]->IsSelected();
}

// The index counts selected rows, not all rows: with 1 and 4 selected, 0 gives 1, 1 gives 4 and 2
// gives -1. Loops over the selection run until that -1.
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
	// Scrolls no further than needed, and not at all for a row in full view. At offset 40 with 100
	// visible, a row from 90 to 109 lacks 10 pixels, so the offset becomes 50.
	BRect frame = ItemFrame(index);
	float visible = VisibleHeight();
	if (frame.top < 0)
		ScrollToOffset(fScrollY + frame.top);
	else if (frame.bottom + 1 > visible)
		ScrollToOffset(fScrollY + frame.bottom + 1 - visible);
}

// The list owns the message and deletes the one it replaces.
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
	// Without an argument the invocation message is sent; if that is missing too, nothing is.
	if (message == NULL)
		message = Message();
	if (message == NULL)
		return B_BAD_VALUE;
	// The fields go into a copy, otherwise the stored message would collect more of them with each
	// use.
	BMessage copy(*message);
	copy.AddInt64("when", system_time());
	copy.AddPointer("source", this);
	// One entry for each selected row, from the top down, and none without a selection.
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
	// Content shorter than the view makes the limit negative: 60 in a view of 100 gives -40, and
	// the offset becomes 0.
	if (fScrollY > most)
		fScrollY = most > 0 ? most : 0;
	// Called even when the offset stays, as the height of the content may have changed.
	ScrollChanged();
	Invalidate();
}

void
BListView::ScrollToOffset(float offset)
{
	float most = ContentHeight() - VisibleHeight();
	// The upper limit comes first, so that when it is negative the check for zero still has the
	// last word.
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
	// Bounds give a distance, one less than the number of pixels.
	return Bounds().Height() + 1;
}

void
BListView::GetKitState(vkit::ViewState* state) const
{
	BView::GetKitState(state);
	for (BListItem* item : fItems) {
		BStringItem* text = dynamic_cast<BStringItem*>(item);
		// Rows of other kinds add an empty entry, so the selection's indexes still match the
		// entries.
		state->items.push_back(text != NULL ? text->Text() : "");
	}
	for (int32 i = 0; CurrentSelection(i) >= 0; i++)
		state->selection.push_back(CurrentSelection(i));
	state->hasValue = true;
	// The first selected row, or -1 for none.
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
	// Going through AddItem measures each restored row and updates the scrolling.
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
	// The rows are written only for a deep archive.
	return deep ? vkit::ArchiveAll(fItems, archive, "_l_items") : B_OK;
}

BArchivable*
BListView::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BListView"))
		return NULL;
	return new BListView(archive);
}

void
BListView::GetPreferredSize(float* width, float* height)
{
	// At least 50 pixels wide; only string rows can widen it, by their text and 8 pixels. The
	// results are distances, hence one less than the pixels.
	float widest = 50;
	for (BListItem* item : fItems) {
		BStringItem* text = dynamic_cast<BStringItem*>(item);
		if (text != NULL)
			widest = fmaxf(widest, ceilf(StringWidth(text->Text())) + 8);
	}
	float content = ContentHeight();
	// A list without any height asks for room for three lines.
	if (content <= 0)
		content = 3 * (vkit::LineHeight(this) + 1);
	if (width != NULL)
		*width = widest - 1;
	if (height != NULL)
		*height = content - 1;
}

float
BListView::LineStep() const
{
	// The items' height: the first item's, or a line of the font without any.
	if (!fItems.empty() && fItems[0]->Height() > 0)
		return fItems[0]->Height();
	return vkit::LineHeight(this);
}
