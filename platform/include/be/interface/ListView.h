/*
 * BListView: rows of items, one selected at a time (or several in a multiple-selection list).
 * A click selects a row, the arrow keys move the selection; the selection message goes out
 * when the selection changes and the invocation message on a double click or Enter. In a
 * multiple-selection list, Shift with a click or an arrow extends the selection from where it
 * began to the row, and Command (Ctrl) with a click adds a row or takes it out.
 *
 * Pressing on a row and moving the pointer a few pixels asks InitiateDrag(); a list whose
 * program drags rows (to reorder them, say) returns true there, and the press ends.
 */
#ifndef _LIST_VIEW_H
#define _LIST_VIEW_H

#include <BeBuild.h>
#include <Invoker.h>
#include <Message.h>
#include <ListItem.h>
#include <View.h>
#include <vkit/Scrollable.h>
#include <List.h>

#include <vector>

enum list_view_type {
	B_SINGLE_SELECTION_LIST,
	B_MULTIPLE_SELECTION_LIST
};

class BListView : public BView, public BInvoker, public vkit::Scrollable {
public:
	BListView(BRect frame, const char* name, list_view_type type = B_SINGLE_SELECTION_LIST,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE | B_FRAME_EVENTS);
	// Without a frame, for layouts.
	BListView(const char* name, list_view_type type = B_SINGLE_SELECTION_LIST,
		uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE);
	BListView(list_view_type type = B_SINGLE_SELECTION_LIST);
	virtual ~BListView();
	/* The archive holds, beside the view's, "_lv_type", "_msg" and "_2nd_msg" (the selection
	 * and invocation messages) and, archived deep, the items in "_l_items". */
	BListView(BMessage* archive);

	virtual status_t Archive(BMessage* archive, bool deep = true) const;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void AttachedToWindow();
	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void MouseUp(BPoint where);
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);
	virtual void KeyDown(const char* bytes, int32 numBytes);
	virtual void MakeFocus(bool focus = true);
	virtual void FrameResized(float width, float height);
	virtual void SelectionChanged();
	// Called when the user drags a row: index is the row, wasSelected whether it was
	// selected before the press. True when the program started a drag.
	virtual bool InitiateDrag(BPoint where, int32 index, bool wasSelected);
	// At least a few lines of its font; made without a frame, it prefers some more.
	virtual BSize MinSize();
	virtual BSize PreferredSize();

	virtual bool AddItem(BListItem* item);
	virtual bool AddItem(BListItem* item, int32 index);
	virtual bool RemoveItem(BListItem* item);
	virtual BListItem* RemoveItem(int32 index);
	virtual bool ReplaceItem(int32 index, BListItem* item);
	virtual bool AddList(BList* newItems);
	virtual bool AddList(BList* newItems, int32 index);
	virtual bool RemoveItems(int32 index, int32 count);
	virtual void MakeEmpty();
	// Exchanges two rows, or moves one to another place; selections move with the rows.
	bool SwapItems(int32 a, int32 b);
	bool MoveItem(int32 from, int32 to);
	bool HasItem(const BListItem* item) const;
	// Calls the function for each item until it returns true.
	void DoForEach(bool (*func)(BListItem* item));
	void DoForEach(bool (*func)(BListItem* item, void* data), void* data);
	// Sorts the rows; the function compares two pointers to BListItem pointers.
	void SortItems(int (*compare)(const void* a, const void* b));
	const BListItem** Items() const;
	BListItem* ItemAt(int32 index) const;
	BListItem* FirstItem() const;
	BListItem* LastItem() const;
	int32 IndexOf(const BListItem* item) const;
	int32 IndexOf(BPoint point) const;
	int32 CountItems() const;
	bool IsEmpty() const;
	void InvalidateItem(int32 index);
	BRect ItemFrame(int32 index) const;

	void Select(int32 index, bool extend = false);
	void Select(int32 from, int32 to, bool extend = false);
	void Deselect(int32 index);
	void DeselectAll();
	void DeselectExcept(int32 exceptFrom, int32 exceptTo);
	bool IsItemSelected(int32 index) const;
	int32 CurrentSelection(int32 index = 0) const;
	void ScrollToSelection();
	void ScrollTo(int32 index);

	// Wide enough for its widest text and high enough for its items (or three rows).
	virtual void GetPreferredSize(float* width, float* height);

	virtual void SetSelectionMessage(BMessage* message);
	BMessage* SelectionMessage() const;
	virtual void SetInvocationMessage(BMessage* message);
	BMessage* InvocationMessage() const;
	virtual status_t Invoke(BMessage* message = NULL);
	list_view_type ListType() const;

	// vkit::Scrollable
	virtual void ScrollToOffset(float offset);
	virtual float ScrollOffset() const { return fScrollY; }
	virtual float ContentHeight() const;
	virtual float VisibleHeight() const;
	virtual float LineStep() const;

	virtual void GetKitState(vkit::ViewState* state) const;
	virtual const char* KitClassName() const { return "BListView"; }

private:
	void _Changed();
	void _Notify(BMessage* message);
	void _Select(int32 index, bool extend, bool notify);
	// Selects from..to (either way round), keeping the other rows only when extending.
	bool _SelectRange(int32 from, int32 to, bool extend);
	void _SelectionChanged();
	void _MoveCursor(int32 index, bool extend);

	std::vector<BListItem*> fItems;
	list_view_type fType;
	BMessage* fSelectionMessage;
	float fScrollY;
	int32 fAnchor;  // where a range selection starts
	int32 fCursor;  // the row the keyboard is at
	int32 fPressed; // the row pressed on, while the button is held
	bool fPressedWasSelected;
	BPoint fPressPoint;
};

#endif /* _LIST_VIEW_H */
